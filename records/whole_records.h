#pragma once
// Whether a user's files are whole: the master file one record and the
// history a whole number of records, each reading back as stored.  Files
// that are not hold what an update would drop or write over unseen (a
// record cut short at the end, bytes that no field keeps), so no update is
// made of such a user until diary-check --repair has set the damage aside.
#include <cstdint>
#include <optional>
#include <span>

#include "records/master_record.h"
#include "records/record_file.h"
#include "records/store.h"

namespace records {

bool MasterBytesWhole(std::span<const std::uint8_t> bytes);
bool HistoryBytesWhole(std::span<const std::uint8_t> bytes);

// The files as an update opened them, read whole.
bool MasterFileWhole(const RecordFile& master);
// The master record as the file holds it, read once; nothing when it is
// not whole.
std::optional<MasterRecord> WholeMasterRecord(const RecordFile& master);
bool HistoryFileWhole(const RecordFile& history);
// Only the history's length, without reading it: no record cut short at
// its end, which an entry appended would write over.  What the update of a
// logged entry checks; every record is judged when a screen opens the user.
bool HistoryLengthWhole(const RecordFile& history);

// For a screen that opens the user: both files as one update left them
// (with what the log lays over them), read between two looks at the change
// count.  A file that is not there is no damage.
bool UserLooksWhole(Store& store, int user_id);

}  // namespace records
