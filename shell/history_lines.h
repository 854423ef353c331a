#pragma once
// The text lines of the history screen: one per entry, newest first, and
// one per exercise code with a month's totals.
#include <string>
#include <vector>

#include "records/history_entry.h"
#include "records/master_record.h"
#include "records/record_file.h"

namespace shell {

inline constexpr int kMaxListedEntries = 255;
inline constexpr int kEntryLineWidth = 74;

// The line of one entry, 74 characters.
std::string EntryLine(const records::HistoryEntry& entry);
// Lines of the newest entries of an open history file: line k is record N - k.
std::vector<std::string> EntryLines(const records::RecordFile& history);
// The totals of code 1..50 in month 1..12.
std::string MonthTotalsLine(const records::MasterRecord& master, int code, int month);

}  // namespace shell
