#pragma once
// The locks of a diary folder's updates, one at a time, and of a reader
// that must see none under way (the folder lock is the store's,
// records/store.h).
#include <optional>
#include <string>

#include "records/change_count.h"
#include "records/lock_waiting.h"
#include "records/store.h"

namespace records {

// The lock file open for one of the locks below, closed however its
// constructor ends, also when it stops by an exception.
struct LockDescriptor {
  int fd = -1;
  LockDescriptor() = default;
  ~LockDescriptor();
  LockDescriptor(const LockDescriptor&) = delete;
  LockDescriptor& operator=(const LockDescriptor&) = delete;
};

// Held for the whole of one update: from before the first file it reads
// until its commit record is gone.  Every update takes it (through its
// transaction, records/transaction.h) before it opens the files it changes,
// so that what it reads is what it changes; recovery takes it too, so that
// it never takes a live update's files for leftovers.  It only locks.
//
// The lock file may hold anything: a count out of range starts again, a
// ticket that another process holds is passed over, and a lock file that
// was replaced while this process waited is taken again by its name.
//
// While another update holds it, a person's update waits as its waiting
// says (the diary shows a line and lets Esc give up), and Held() is false
// when the person gave up; without one it waits as the run does, and a
// give-up ends the program (recovery, a year-end, a tool cannot go back).
class UpdateLock {
 public:
  UpdateLock(Store& store, const UpdateWaiting& waiting);
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

  // False when the person gave the update up while it waited.
  bool Held() const { return held_; }
  // The folder's change count; only while Held().
  ChangeCount& Count() { return *count_; }

 private:
  bool Take(const Store& store, const UpdateWaiting& waiting, const std::string& name);

  LockDescriptor fd_;
  bool held_ = false;
  std::optional<ChangeCount> count_;
};

// Whether this process may change the folder: write it, and the lock file
// where there is one.  A folder on a read-only mount, or of another account
// that gave only the right to read, may still be viewed.
bool MayChangeFolder();

// For a reader that must see no update under way: waits while one changes
// the files (as the run waits; a give-up ends the program) and keeps
// updates off while it is held (a shared lock, taken without writing
// anything).  It only locks: what a killed process left is finished by
// LockForReading (records/transaction.h), or left to be reported (a folder
// check).
class ReadLock {
 public:
  explicit ReadLock(Store& store);

  // Whether the change count is odd while the lock is held: no update is
  // under way, so one was cut short in place.
  bool CutShort() const;

 private:
  LockDescriptor fd_;
};

}  // namespace records
