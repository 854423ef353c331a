#pragma once
// A copy of a diary folder as one moment: the data files copied while the
// update lock keeps every change off; the copies and their folder flushed
// once the lock is let go.
#include <chrono>
#include <cstdint>
#include <string>
#include "records/store.h"

namespace tools {

struct BackupResult {
  int files = 0;
  std::chrono::microseconds locked{0};  // how long changes were held off
  // The folder's change count while the copy was made: it holds every
  // change decided up to it and none after it.
  std::uint64_t change_count = 0;
};

// Copies the data files of the current folder (the password file, every
// user's master file and history; nothing else: no printer file, no lock
// file, no kept password) into `destination`, which must be missing or an
// empty folder and is made 0700.  It waits for the update lock as the run
// does (records/lock_waiting.h).  A failure is an error report that names the file.
BackupResult BackUpFolder(records::Store& store, const std::string& destination);

}  // namespace tools
