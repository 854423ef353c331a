#pragma once
// One user's history of many entries and a master record, for the
// benchmarks that update a long history: the dates rise through ten years,
// three entries a day.
#include <cstdio>
#include <vector>

#include "records/history_entry.h"
#include "records/master_record.h"

// The long history's size and its user.
inline constexpr int kEntries = 10000;
inline constexpr int kUser = 1;

inline std::vector<std::uint8_t> LongHistoryBytes(int entries) {
  const records::HistoryEntry::Bytes header = records::HistoryEntry::Header().Encode();
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  char date[16];
  for (int i = 0; i < entries; ++i) {
    records::HistoryEntry e;
    std::snprintf(date, sizeof date, "%02d%02d%02d", 90 + i / 1000, 1 + (i / 84) % 12, 1 + (i / 3) % 28);
    e.EntryDate = date;
    e.ExerciseCode = static_cast<std::int16_t>(1 + i % 50);
    const auto b = e.Encode();
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  return bytes;
}

inline std::vector<std::uint8_t> MasterBytes(int user_id, int weight) {
  records::MasterRecord m;
  m.UserId = static_cast<std::int16_t>(user_id);
  m.Weight = static_cast<std::int16_t>(weight);
  const records::MasterRecord::Bytes b = m.Encode();
  return {b.begin(), b.end()};
}
