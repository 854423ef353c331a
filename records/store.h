#pragma once
// The diary folder in the current directory, as one program works on it:
// its folder lock, the view of its change count, its redo log and, for a
// program that may not change the folder, what the log lays over what it
// reads.  A program makes one and hands it to everything that reads or
// changes the folder; nothing of it lives anywhere else.
#include <optional>

#include "records/change_count.h"
#include "records/lock_waiting.h"
#include "records/redo_log_file.h"

namespace records {

class Store {
 public:
  // Nothing is opened or locked yet: the program's frame takes the folder
  // lock (LockFolder) and recovers (Recover) where the person can see it wait.
  Store() = default;
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The folder lock: a shared lock on the password file, held by every
  // program that works on the folder (diary, labels, diary-export,
  // diary-import) until the store goes, so that any number of them may work
  // at once.  While a year-end holds the folder alone, a program that
  // starts waits as its run does (records/lock_waiting.h); a give-up ends
  // it.  A missing password file stops the program with its report (2).
  void LockFolder();
  // Year-end needs the folder to itself: true when the folder lock could be
  // made exclusive at once; false, with the shared lock held again, when
  // other programs work in the folder.  ShareFolder makes it shared again.
  bool TakeFolderAlone();
  void ShareFolder();
  // At the end of a program: true when no other program worked in the
  // folder (the lock could be made exclusive at once; it is shared again).
  bool LeavingLast();

  // Writes the log's records in again (a power cut may have lost what
  // they wrote in place, whoever else is in the folder), finishes an update
  // whose commit record is complete and removes every leftover of one that
  // never got so far: looks without writing anything and takes the update
  // lock only when there is something to do; the first program alone in
  // the folder then checkpoints.  In a
  // folder this process may not change, leftovers stay, the log is laid
  // over what is read, and a decided update not carried out stops the
  // program with its report.
  void Recover();
  // At the end of a program that changes the folder: when it is the last in
  // the folder, the log is checkpointed, so that the files stand alone.  A
  // program killed leaves the log to the next one.
  void CheckpointAtLeaving();

  // How the waits no caller waits for itself (recovery, a reader behind an
  // update, the folder lock at start) wait: a full-screen program puts the
  // line of its screens here while they run; before, a line on standard
  // error.  The previous waiting is returned.
  UpdateWaiting SetRunWaiting(UpdateWaiting waiting);
  // `waiting` where it waits itself, else the run's.
  const UpdateWaiting& Waiting(const UpdateWaiting& waiting) const { return waiting.wait ? waiting : run_waiting_; }

  RedoLog& Log() { return log_; }
  KeptCountView& CountView() { return count_view_; }
  // For a reader: what the log lays over the files at change count `count`
  // (nothing in a folder this process may change, whose files the log's
  // replay made whole).
  const LogOverlay* OverlayAt(std::optional<std::uint64_t> count);
  // From now on what the log holds is laid over every read, as for a
  // program that may not change the folder (which Recover finds itself):
  // for a test that compares such a reader with a writer.
  void LayLogOverReads() { overlaid_ = true; }

 private:
  int folder_fd_ = -1;
  UpdateWaiting run_waiting_ = LineOnStandardError();
  KeptCountView count_view_;
  RedoLog log_;
  bool overlaid_ = false;
  LogOverlay overlay_;
};

// A run's waiting while a scope lasts, the one before it put back after.
class RunWaitingScope {
 public:
  RunWaitingScope(Store& store, UpdateWaiting waiting)
      : store_(store), saved_(store.SetRunWaiting(std::move(waiting))) {}
  ~RunWaitingScope() { store_.SetRunWaiting(std::move(saved_)); }
  RunWaitingScope(const RunWaitingScope&) = delete;
  RunWaitingScope& operator=(const RunWaitingScope&) = delete;

 private:
  Store& store_;
  UpdateWaiting saved_;
};

}  // namespace records
