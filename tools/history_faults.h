#pragma once
// What is wrong with the bytes of a history file, record by record: what
// diary-check reports as damage and what its --repair sets aside, judged
// once for both.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "records/history_entry.h"

namespace tools {

struct HistoryFault {
  long record = -1;  // -1: the file as a whole
  std::string what;
  std::string expected;  // may be empty
  std::string found;
};

struct JudgedHistory {
  std::vector<HistoryFault> faults;  // in the order of the file
  // The entries that are sound, in their order: records that read back
  // as stored, with a date YYMMDD and an exercise code, in date order.
  std::vector<records::HistoryEntry> entries;
  std::vector<std::size_t> damaged;  // the numbers of the other records (0: a header that is none)
  std::size_t cut_short = 0;         // the bytes of a record cut short at the end
};

JudgedHistory JudgeHistory(std::span<const std::uint8_t> bytes);

}  // namespace tools
