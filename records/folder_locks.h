#pragma once
// The locks of a diary folder: the folder itself for a whole run, and its
// updates one at a time.
#include <optional>
#include <string>

#include "records/change_count.h"
#include "records/lock_waiting.h"

namespace records {

// The folder lock: a shared lock on the password file, held by every
// program that works on the folder (diary, labels, diary-export,
// diary-import) until it ends, so that any number of them may work at
// once.  While a year-end holds the folder alone, a program that starts
// waits as its run does (records/lock_waiting.h); a give-up ends it.  A
// missing password file stops the program with its report (2).
void LockDataDirectory();

// Year-end needs the folder to itself: true when the folder lock could be
// made exclusive at once; false, with the shared lock held again, when
// other programs work in the folder.  ShareDataDirectory makes it shared
// again afterwards.
bool TakeDataDirectoryAlone();
void ShareDataDirectory();
// At the end of a program: true when no other program worked in the folder
// (the folder lock could be made exclusive at once; it is shared again).
bool LeavingLast();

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
// until its commit record is gone.  Every update takes it before it opens
// the files it changes, so that what it reads is what it changes; recovery
// takes it too, so that it never takes a live update's files for leftovers.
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
  // What a cut left is finished as the lock is taken; Later, only by the
  // holder's own call of RecoverUnderLock (records/user_update.h), for the
  // one update that must come before it: setting aside a log whose replay
  // would stop (records/redo_log_aside.h).
  enum class Recovery { First, Later };
  explicit UpdateLock(const UpdateWaiting& waiting = {}, Recovery recovery = Recovery::First);
  ~UpdateLock();
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

  // False when the person gave the update up while it waited.
  bool Held() const { return held_; }

 private:
  bool Take(const UpdateWaiting& waiting, const std::string& name);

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
// anything).  A decided update that a killed process left
// is finished first, or, in a folder this process may not change, stops
// the program with its report.
class ReadLock {
 public:
  // Never: a decided update is left as it is (a folder check reports it).
  enum class Finish { Decided, Never };
  explicit ReadLock(Finish finish = Finish::Decided);

 private:
  LockDescriptor fd_;
};

// The change count of the update lock this process holds; nullptr while it
// holds none (only a folder being made is changed so).
ChangeCount* HeldChangeCount();

}  // namespace records
