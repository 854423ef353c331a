#pragma once
// One update of the folder from its first read to its commit: the update
// lock held, and, before the update reads anything, whatever a cut update
// left finished by the store, so that an update a killed process decided is
// carried out before another builds on the files.  Every change of users'
// files is made through one (records/user_update.h takes it as the proof
// that the lock is held).
#include <optional>

#include "records/change_count.h"
#include "records/folder_locks.h"
#include "records/lock_waiting.h"
#include "records/store.h"

namespace records {

class Transaction {
 public:
  // What a cut left is finished as the lock is taken; Later, only by the
  // holder's own call of RecoverUnderLock (records/user_update.h), for the
  // one update that must come before it: setting aside a log whose replay
  // would stop (records/redo_log_aside.h).
  enum class Recovery { First, Later };
  // Waits for the lock as `waiting` says, or as the store's run does.
  explicit Transaction(Store& store, const UpdateWaiting& waiting = {}, Recovery recovery = Recovery::First);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // False when the person gave the update up while it waited: then nothing
  // may be read or changed through it.
  bool Held() const { return lock_.Held(); }
  Store& Folder() const { return store_; }
  ChangeCount& Count() { return lock_.Count(); }

 private:
  Store& store_;
  UpdateLock lock_;
};

// The read lock into `lock`, with whatever a killed process left finished
// first by a transaction (the lock let go meanwhile): an update decided, or
// one cut short in place in a folder this process may change (in one it
// may not, the log is laid over what is read).  A decided one in a folder
// this process may not change stops the program with its report.
void LockForReading(Store& store, std::optional<ReadLock>& lock);

}  // namespace records
