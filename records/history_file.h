#pragma once
// A user's history file histNNN.dat: record 0 the header, then the entries
// in ascending order of their dates (compared as text).
#include <cstddef>
#include <functional>
#include <optional>

#include "records/history_entry.h"
#include "records/record_file.h"

namespace records {

std::optional<RecordFile> OpenHistoryFile(int user_id);
// A new file holding only the header record.
RecordFile CreateHistoryFile(int user_id);
void EraseHistoryFile(int user_id);

HistoryEntry ReadEntry(const RecordFile& file, std::size_t record);
void WriteEntry(RecordFile& file, std::size_t record, const HistoryEntry& entry);

// Places the entry after every entry of the same or an earlier date and
// before every later one; the file grows by one record.
void InsertHistoryEntry(RecordFile& file, const HistoryEntry& entry);

enum class RebuildHeader { Copied, Fresh };

// Writes tempNNN.dat with the header (copied from the history file or
// fresh) and the entries for which keep(record number, entry) holds, in
// their order, and makes it durable.  The history file is not touched.
void WriteTemporaryCopy(int user_id, const RecordFile& history, RebuildHeader header,
                        const std::function<bool(std::size_t, const HistoryEntry&)>& keep);
// Puts tempNNN.dat in the place of histNNN.dat in one step.
void ReplaceHistoryWithCopy(int user_id);

// The whole rebuild: closes the history file, which is then replaced, so that
// at every moment either the old or the new file is complete.
void RebuildHistory(int user_id, RecordFile&& history, RebuildHeader header,
                    const std::function<bool(std::size_t, const HistoryEntry&)>& keep);

}  // namespace records
