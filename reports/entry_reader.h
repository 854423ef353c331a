#pragma once
// The entries of a history as a reader read it whole (records/user_snapshot.h),
// decoded one at a time as the reports go through them.
#include <algorithm>
#include <cstddef>
#include <span>

#include "records/history_entry.h"

namespace reports {

class EntryReader {
 public:
  explicit EntryReader(std::span<const std::uint8_t> history) : bytes_(history) {}
  std::size_t Count() const { return bytes_.size() / records::HistoryEntry::kSize; }
  records::HistoryEntry At(std::size_t record) const {
    records::HistoryEntry::Bytes bytes{};
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(record * records::HistoryEntry::kSize),
                records::HistoryEntry::kSize, bytes.begin());
    return records::HistoryEntry::Decode(bytes);
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace reports
