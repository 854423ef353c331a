#pragma once
// The locks of a diary folder: the folder itself for a whole run, and its
// updates one at a time.
namespace records {

// Makes sure that only one diary works on the data files of the current
// directory: an exclusive lock on the password file, held until the program
// ends.  A second diary stops with the run-time I/O error report (5), a
// missing password file with its own report (2).
void LockDataDirectory();

// Held for the whole of one update: from before the first file it reads
// until its commit record is gone.  Every update takes it before it opens
// the files it changes, so that what it reads is what it changes; recovery
// takes it too, so that it never takes a live update's files for leftovers.
class UpdateLock {
 public:
  UpdateLock();
  ~UpdateLock();
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace records
