#pragma once
// The folder's redo log vexa.log, through which an update that changes
// files in place commits with one flush.
//
//   bytes 0..4095   the header: the mark "VXREDOLG", the salt of the
//                   records now in the log, the sequence number of the
//                   first of them, and a CRC-32C of those (28 bytes; the
//                   rest of the page is zeros)
//   bytes 4096..    the records (records/redo_log.h), one after the other
//
// The file has its full size from the start, written once with zeros, so
// that a record's flush is one of data only.  An update appends its record
// and flushes the log: that is its decision; then it writes its bytes in
// place without a flush.  A checkpoint flushes every data file the records
// changed and then gives the header a new salt, which makes every record
// in the log stale.  A replay writes every whole record's bytes again, in
// order; it may be repeated, since each record sets whole ranges and
// lengths.  Every user's file a record names existed when it was written,
// and no file is replaced by a rename while records that name it are in
// the log: an update that renames checkpoints first.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "records/record_file.h"
#include "records/redo_log.h"

namespace records {

inline constexpr std::size_t kRedoLogHeaderBytes = 4096;
inline constexpr std::size_t kRedoLogBytes = std::size_t{4} << 20;

// Makes the log where the folder has none (or has one of the wrong size or
// a header that is not whole, which holds no record either): written with
// zeros, flushed, its name flushed.
void MakeRedoLog();

// What follows is for the process that holds the update lock.

// Whether an update's writes fit in an empty log; those that do not take
// the copy path.
bool FitsTheLog(std::span<const LoggedWrite> writes);
// Appends the record of the writes (after a checkpoint when the log is
// full) and flushes it; `written` is called between the write and the
// flush, from when a failure no longer takes the update back.  Once it
// returns the update is decided.
void AppendToLog(std::span<const LoggedWrite> writes, const std::function<void()>& written);
// Writes the bytes in place into the file they name, open (as it was when
// opened: its size then counts), without a flush.
void ApplyWrite(const LoggedWrite& w, RecordFile& file);
// Every whole record of the log written in place again.  The writes of a
// record to a file that is no longer there are passed over: the file was
// removed by a later update, after a checkpoint.  A record that cannot be
// applied (records/log_write_check.h) stops the program with its report
// (error 100 on vexa.log) before anything is written; so does it the
// checkpoint below and the overlay of a reader, so that they never differ.
void ReplayLog();
// For setting the log aside (records/redo_log_aside.h): the same with such
// records passed over, and every file written flushed, so that the log
// holds nothing the files lack.
void ReplayAllButUnfitRecords();
// Flushes every data file the log's records changed, then empties the log;
// its new header is flushed when `durable` (before a rename), else it goes
// with the next record's flush: a cut before that replays records whose
// bytes the files hold already.
void CheckpointLog(bool durable);
// Whether the log holds a whole record: a look of the header and the first
// record only.  False with no log.
bool LogHoldsRecords();

// What is wrong with the folder's log, for the folder check: empty when it
// is whole or there is none (an older folder: the first change makes it).
// A record that cannot be applied is named, and nothing stops.
std::string RedoLogProblem();

// For a process that may not change the folder: the writes of every whole
// record, read once, laid over the bytes a reader reads of a file.
void LoadLogOverlay();
void OverlayLoggedWrites(std::string_view file, std::vector<std::uint8_t>& bytes);
// Whether the overlay holds writes of the file.
bool HasLoggedWrites(std::string_view file);

}  // namespace records
