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
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "records/change_count.h"
#include "records/record_file.h"
#include "records/redo_log.h"

namespace records {

inline constexpr std::size_t kRedoLogHeaderBytes = 4096;
inline constexpr std::size_t kRedoLogBytes = std::size_t{4} << 20;

// Whether an update's writes fit in an empty log; those that do not take
// the copy path.
bool FitsTheLog(std::span<const LoggedWrite> writes);
// Writes the bytes in place into the file they name, open (as it was when
// opened: its size then counts), without a flush.
void ApplyWrite(const LoggedWrite& w, RecordFile& file);

// The folder's log as one process has it open: once, for the whole run, as
// every update appends to it.  Checked against the name at each use, so
// that a log that was removed or replaced is opened again.  Only the header
// page is mapped, read only, and records are read with calls: a page of the
// file that is mapped makes each flush of it slower.
class RedoLog {
 public:
  RedoLog() = default;
  ~RedoLog();
  RedoLog(const RedoLog&) = delete;
  RedoLog& operator=(const RedoLog&) = delete;

  // Makes the log where the folder has none (or has one of the wrong size
  // or a header that is not whole, which holds no record either): made
  // whole under a name of its own, flushed, renamed, its name flushed.
  // `count`, where given, is that of the update lock held, for the hint.
  void Make(ChangeCount* count = nullptr);

  // What follows is for the process that holds the update lock, whose
  // change count keeps the hint of where the next record goes.

  // Appends the record of the writes (after a checkpoint when the log is
  // full) and flushes it; `written` is called between the write and the
  // flush, from when a failure no longer takes the update back.  Once it
  // returns the update is decided.
  void Append(std::span<const LoggedWrite> writes, ChangeCount& count, const std::function<void()>& written);
  // Every whole record of the log written in place again, after the log
  // itself is flushed.  The writes of a record to a file that is no longer
  // there are passed over: the file was removed by a later update, after a
  // checkpoint.  A record that cannot be applied (records/log_write_check.h)
  // stops the program with its report (error 100 on vexa.log) before
  // anything is written; so do the checkpoint below and the overlay of a
  // reader, so that they never differ.
  void Replay();
  // For setting the log aside (records/redo_log_aside.h): the same with such
  // records passed over, and every file written flushed, so that the log
  // holds nothing the files lack.
  void ReplayAllButUnfitRecords();
  // Flushes every data file the log's records changed, then empties the
  // log; its new header is flushed when `durable` (before a rename), else
  // it goes with the next record's flush: a cut before that replays records
  // whose bytes the files hold already.
  void Checkpoint(bool durable, ChangeCount& count);

  // Whether the log holds a whole record: a look of the header and the
  // first record only.  False with no log.
  bool HoldsRecords();
  // What is wrong with the folder's log, for the folder check: empty when
  // it is whole or there is none (an older folder: the first change makes it).
  // A record that cannot be applied is named, and nothing stops.
  std::string Problem();

  // Which records the log holds now, for a reader's overlay: the header's
  // salt and first sequence; nothing without a whole header.
  struct Generation {
    std::uint64_t salt = 0, first = 0;
    bool operator==(const Generation&) const = default;
  };
  std::optional<Generation> Now();
  // The writes of every whole record, in order.
  std::vector<LoggedWrite> Writes();

 private:
  struct Header {
    std::uint64_t salt = 0;
    std::uint64_t first = 0;
  };
  // Where the next record goes, the number it takes, and where the record
  // before it begins (at the end too when there is none).
  struct Position {
    Header header;
    std::size_t end = kRedoLogHeaderBytes;
    std::uint64_t next = 0;
    std::size_t last = kRedoLogHeaderBytes;
  };
  // What becomes of a record that cannot be applied: the replay and the
  // overlay stop before they use any, so that they never differ; setting
  // the log aside passes over it.
  enum class Unfit { Stops, PassedOver };

  bool Open(bool writable);
  void Close();
  // The log for an update: made when the folder has none.
  void ForUpdate(ChangeCount& count);
  std::optional<Header> ReadHeader() const;
  std::vector<LogRecord> RecordsFrom(std::size_t at, const Header& h, std::uint64_t next, std::size_t* end,
                                     std::size_t limit = SIZE_MAX) const;
  // Every whole record of the log, in order, also past one spoiled since
  // it was written, which `gap` then names (empty: none).
  // Also where they end, the number the next takes and where the last begins.
  struct Chain {
    std::vector<LogRecord> records;
    std::string gap;
    std::size_t end = kRedoLogHeaderBytes;
    std::uint64_t next = 0;
    std::size_t last = kRedoLogHeaderBytes;
  };
  Chain ChainOf(const Header& h) const;
  // The whole records of the log that can be applied; a spoiled record
  // with whole ones after it stops as one that cannot be applied does.
  std::vector<LogRecord> ApplicableRecords(const Header& h, Unfit unfit) const;
  bool HintHolds(const Header& h, const ChangeCount::LogHint& hint) const;
  std::optional<Position> Where(const ChangeCount& count) const;
  void Know(ChangeCount* count, const Position& p);
  void Apply(const std::vector<LogRecord>& records);
  Position Restart(std::uint64_t first, bool durable, ChangeCount* count);
  void CheckpointOpen(bool durable, ChangeCount& count);

  std::optional<RecordFile> file_;
  const std::uint8_t* header_ = nullptr;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  bool writable_ = false;
  // The hint this store left last, and the even count it left it at.
  std::optional<ChangeCount::LogHint> left_;
  std::uint64_t left_at_ = 0;
};

// For a process that may not change the folder: the writes of every whole
// record laid over the bytes a reader reads of a file, read again whenever
// the log's records or the change count moved since they were read, so
// that such a reader follows the files as every other does.
class LogOverlay {
 public:
  // Brings the writes up to the log as it is at change count `count`.
  void Follow(RedoLog& log, std::optional<std::uint64_t> count);
  void Lay(std::string_view file, std::vector<std::uint8_t>& bytes) const;
  // Whether the overlay holds writes of the file.
  bool Holds(std::string_view file) const;
  // Which records of the log it holds: nothing for a folder without a log.
  std::optional<RedoLog::Generation> Of() const { return generation_; }

 private:
  std::vector<LoggedWrite> writes_;
  bool read_ = false;
  std::optional<RedoLog::Generation> generation_;
  std::optional<std::uint64_t> count_;
};

}  // namespace records
