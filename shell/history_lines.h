#pragma once
// The text lines of the history screen: one per entry, newest first, and
// one per exercise code with a month's totals.
#include <string>
#include <vector>

#include <span>
#include "records/history_entry.h"
#include "records/master_record.h"

namespace shell {

inline constexpr int kMaxListedEntries = 255;
inline constexpr int kEntryLineWidth = 74;

// The line of one entry, 74 characters.
std::string EntryLine(const records::HistoryEntry& entry);
// The newest entries of a history file as it was when it was opened,
// newest first (item k is record N - k), with the bytes of each, so that
// what the list shows is what a delete looks for.  Their lines are made
// only as the list shows them.
struct ListedEntries {
  std::vector<records::HistoryEntry::Bytes> entries;
  int Count() const { return static_cast<int>(entries.size()); }
  // The line of item `index`, from 1.
  std::string Line(int index) const;
};
ListedEntries NewestEntries(std::span<const std::uint8_t> history);
// The totals of code 1..50 in month 1..12.
std::string MonthTotalsLine(const records::MasterRecord& master, int code, int month);

}  // namespace shell
