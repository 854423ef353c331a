#pragma once
// A history file read a block of records at a time instead of record by
// record, as the reports go through it from the first entry to the last.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "records/history_entry.h"
#include "records/record_file.h"

namespace reports {

class EntryReader {
 public:
  // The records there when the file was opened.
  explicit EntryReader(const records::RecordFile& file) : file_(file), count_(file.CountWhenOpened()) {}
  std::size_t Count() const { return count_; }
  records::HistoryEntry At(std::size_t record) {
    if (record < first_ || record >= first_ + block_.size() / records::HistoryEntry::kSize) {
      first_ = record;
      block_.resize(std::min(kBlockRecords, count_ - record) * records::HistoryEntry::kSize);
      file_.Read(first_, block_);
    }
    records::HistoryEntry::Bytes bytes{};
    const auto at = block_.begin() + static_cast<std::ptrdiff_t>((record - first_) * records::HistoryEntry::kSize);
    std::copy(at, at + static_cast<std::ptrdiff_t>(records::HistoryEntry::kSize), bytes.begin());
    return records::HistoryEntry::Decode(bytes);
  }

 private:
  static constexpr std::size_t kBlockRecords = 1024;
  const records::RecordFile& file_;
  std::size_t count_;
  std::size_t first_ = 0;
  std::vector<std::uint8_t> block_;
};

}  // namespace reports
