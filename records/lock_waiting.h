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

// The waiting of a program without screens: a line on standard error
// after half a second, which Ctrl-C ends.
UpdateWaiting LineOnStandardError();

// Calls take_now until it takes the lock, waiting as `waiting` says; false
// when the person gave up.
bool WaitForLock(std::string_view lock_file, const UpdateWaiting& waiting, const std::function<bool()>& take_now);

// The same for a wait that has no way back: a give-up ends the program,
// the terminal restored and nothing changed.
void WaitForLockOrStop(std::string_view lock_file, const UpdateWaiting& waiting, const std::function<bool()>& take_now);

}  // namespace records
