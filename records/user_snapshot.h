#pragma once
// A user's master file and history file as one update left them, for what
// only reads (the history screen, the reports, the export), without
// holding updates off for longer than the reads.
//
// Both files are read whole between two looks at the change count, which
// every update keeps odd while it changes files in place or renames them:
// the same even count before and after means no update touched them in
// between.  After three tries they are read under a read lock
// (records/folder_locks.h).  In a folder this process may not change, what
// the redo log holds at the count read at is laid over what is read.
#include <cstdint>
#include <optional>
#include <vector>

#include "records/change_count.h"
#include "records/master_record.h"
#include "records/store.h"

namespace records {

struct UserSnapshot {
  // Its whole records (or its first record and its newest, see OpenNewest);
  // nothing: no history file.
  std::optional<std::vector<std::uint8_t>> history;
  std::optional<MasterRecord> master;  // nothing: no master file, or no history (not read then)
  // The change count the files were read at: a view of them is out of
  // date once SnapshotReader::Changes differs.
  std::optional<std::uint64_t> as_of;
  // In a folder this process may not change: the records of the log laid
  // over the files (its salt and first sequence); nothing otherwise.
  std::optional<RedoLog::Generation> log;
};

class SnapshotReader {
 public:
  explicit SnapshotReader(Store& store) : store_(store) {}

  // What of the history is read: its records, or only whether it is there
  // (the history then empty), for a reader that prints from the master
  // record alone; and how much of the master record is decoded.
  enum class History { Records, ThereOnly };
  UserSnapshot Open(int user_id, History history = History::Records,
                    MasterRecord::Part part = MasterRecord::Part::Whole);
  // The same with only the history's first record and its `newest` last
  // records (all of them when it has no more), for a list of the newest
  // entries: a long history is not read whole for it.
  UserSnapshot OpenNewest(int user_id, std::size_t newest);
  // The user's master record alone, read the same way (decoded whole or
  // without its totals); nothing when the user has no master file.
  std::optional<MasterRecord> Master(int user_id, MasterRecord::Part part = MasterRecord::Part::Whole);
  // The change count now (records/change_count.h).
  std::optional<std::uint64_t> Changes() { return watch_.Now(); }

 private:
  template <typename Read>
  auto Consistent(const Read& read);
  Store& store_;
  ChangeWatch watch_;
};

// The master record of a user as one update left it (a reader of its own).
std::optional<MasterRecord> ReadUsersMaster(Store& store, int user_id);

}  // namespace records
