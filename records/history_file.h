#pragma once
// A user's history file histNNN.dat: record 0 the header, then the entries
// in ascending order of their dates (compared as text).  Changes are made
// through a UserUpdate (user_update.h) only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "records/history_entry.h"
#include "records/record_file.h"

namespace records {

// Far more than a club logs in a lifetime (26 million entries): a history
// larger than this is damage, never read whole.
inline constexpr std::uint64_t kLargestHistoryBytes = std::uint64_t{1} << 30;

std::optional<RecordFile> OpenHistoryFile(int user_id);
// For what only reads: the reports and the export.
std::optional<RecordFile> OpenHistoryFileForReading(int user_id);

HistoryEntry ReadEntry(const RecordFile& file, std::size_t record);

// The functions below take the file as long as it was when opened: an
// update opens it under the update lock, so nobody else changes it since.
//
// The record number a new entry takes: after every entry of the same or an
// earlier date, before every later one (searched from the end, where new
// entries usually go).
std::size_t InsertPlace(const RecordFile& history, const HistoryEntry& entry);

enum class RebuildHeader { Copied, Fresh };
using KeepEntry = std::function<bool(std::size_t record, const HistoryEntry&)>;

// Writes into `out` (empty) a history: the header (copied from `history` or
// fresh), the entries of `history` for which keep holds (all of them when
// keep is empty) in their order, and `inserted` placed before record
// `place` of `history`.  No history (nullptr) counts as one of no entries.
void WriteHistoryCopy(const RecordFile* history, RecordFile& out, RebuildHeader header, const KeepEntry& keep,
                      std::span<const HistoryEntry> inserted, std::size_t place);
// The same history's bytes, in memory.
std::vector<std::uint8_t> HistoryCopyBytes(const RecordFile* history, RebuildHeader header, const KeepEntry& keep,
                                           std::span<const HistoryEntry> inserted, std::size_t place);

}  // namespace records
