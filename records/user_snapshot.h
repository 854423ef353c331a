#pragma once
// A user's master file and history file as one update left them, for what
// only reads (the history screen, the reports, the export), without
// holding updates off for longer than the two opens.
//
// Why the opens are enough: an update never rewrites what a file held when
// a reader opened it.  It renames new files over the old ones (the reader
// keeps the old, complete version) or appends a record after the end, past
// the length the reader took at its open.  The change count tells whether
// an update made a change between the two opens.
#include <cstdint>
#include <optional>

#include "records/change_count.h"
#include "records/record_file.h"

namespace records {

struct UserSnapshot {
  std::optional<RecordFile> history;  // nothing: no history file
  std::optional<RecordFile> master;   // nothing: no master file, or no history file (not opened then)
  // The change count the files were opened at: a view of them is out of
  // date once SnapshotReader::Changes differs.
  std::optional<std::uint64_t> as_of;
};

class SnapshotReader {
 public:
  // Both files of the user opened for reading, as one update left them:
  // tried again while an update changes them, and after three tries opened
  // under a read lock (records/folder_locks.h).
  UserSnapshot Open(int user_id);
  // The change count now (records/change_count.h).
  std::optional<std::uint64_t> Changes() { return watch_.Now(); }

 private:
  ChangeWatch watch_;
};

}  // namespace records
