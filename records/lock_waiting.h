#pragma once
// How a process waits for a lock of the folder that another process holds.
// A holder may be stopped (Ctrl-Z, SIGSTOP) or hung for good, so no wait is
// ever silent: every one says whose process holds the lock, and the person
// may give up.
#include <functional>
#include <string_view>

namespace records {

// `wait` is called about ten times a second while another process holds
// the lock file named, and gives the wait up by returning false; `ended`
// is called once when a wait is over, taken or given up.
struct UpdateWaiting {
  std::function<bool(std::string_view lock_file)> wait;
  std::function<void()> ended;
};

// The waiting of a program's run, for the waits that no caller waits for
// itself (recovery, a reader behind an update, the folder lock at start):
// a full-screen program puts the line of its screens here while they run.
// Without one, a line on standard error after half a second, which
// Ctrl-C ends.  The scope puts the waiting before it back.
class RunWaitingScope {
 public:
  explicit RunWaitingScope(UpdateWaiting waiting);
  ~RunWaitingScope();
  RunWaitingScope(const RunWaitingScope&) = delete;
  RunWaitingScope& operator=(const RunWaitingScope&) = delete;

 private:
  UpdateWaiting saved_;
};

// Calls take_now until it takes the lock, waiting as `waiting` says (or as
// the run does when it has no wait); false when the person gave up.
bool WaitForLock(std::string_view lock_file, const UpdateWaiting& waiting, const std::function<bool()>& take_now);

// The same for a wait that has no way back: a give-up ends the program,
// the terminal restored and nothing changed.
void WaitForLockOrStop(std::string_view lock_file, const std::function<bool()>& take_now);

}  // namespace records
