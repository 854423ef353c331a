#include "tools/history_faults.h"

#include <algorithm>

#include "records/master_record.h"

namespace tools {

namespace {

using records::HistoryEntry;

bool ReadsBack(std::span<const std::uint8_t> at, HistoryEntry::Bytes& bytes) {
  std::copy_n(at.begin(), bytes.size(), bytes.begin());
  return HistoryEntry::Decode(bytes).Encode() == bytes;
}

// What is wrong with entry record r, given the date of the last sound one;
// empty when nothing is.
HistoryFault EntryFault(long r, std::span<const std::uint8_t> at, const std::string& previous) {
  HistoryEntry::Bytes record{};
  const bool read_back = ReadsBack(at, record);
  const HistoryEntry e = HistoryEntry::Decode(record);
  const std::string date = e.EntryDate.Str();
  const bool digits =
      date.size() == 6 && std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int day = digits ? std::stoi(date.substr(4, 2)) : 0;
  if (!read_back) return {r, "the entry does not read back as stored", "", ""};
  if (!digits || e.Month() == 0 || day < 1 || day > 31) return {r, "the date is no date YYMMDD", "", date};
  if (!records::ValidExerciseCode(e.ExerciseCode)) {
    return {r, "no exercise code from 1 to 50", "", std::to_string(e.ExerciseCode)};
  }
  // As stored text: a year 00 comes after 99, as the diary orders them.
  if (date < previous) return {r, "not in date order", previous + " or later", date};
  return {};
}

}  // namespace

JudgedHistory JudgeHistory(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kSize = HistoryEntry::kSize;
  JudgedHistory j;
  j.cut_short = bytes.size() % kSize;
  if (j.cut_short != 0) {
    j.faults.push_back({-1, "not a whole number of records", "a multiple of " + std::to_string(kSize) + " bytes",
                        std::to_string(bytes.size()) + " bytes"});
  }
  const std::size_t count = bytes.size() / kSize;
  if (count == 0) {
    j.faults.push_back({-1, "no header record", "", ""});
    return j;
  }
  HistoryEntry::Bytes header{};
  if (!ReadsBack(bytes.first(kSize), header) || HistoryEntry::Decode(header).HeaderMark != 1) {
    j.faults.push_back({0, "the header record is not one", "", ""});
    j.damaged.push_back(0);
  }
  std::string previous;
  for (std::size_t r = 1; r < count; ++r) {
    const std::span<const std::uint8_t> at = bytes.subspan(r * kSize, kSize);
    HistoryFault fault = EntryFault(static_cast<long>(r), at, previous);
    if (!fault.what.empty()) {
      j.faults.push_back(std::move(fault));
      j.damaged.push_back(r);
      continue;
    }
    HistoryEntry::Bytes record{};
    std::copy_n(at.begin(), kSize, record.begin());
    j.entries.push_back(HistoryEntry::Decode(record));
    previous = j.entries.back().EntryDate.Str();
  }
  return j;
}

}  // namespace tools
