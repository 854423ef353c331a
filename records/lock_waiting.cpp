/*
 * Polls for a lock until it is taken or the wait is given up. WaitForLock tries once without
 * waiting, then alternates the wait callback with further tries; when the caller supplies no
 * callback, the line on standard error stands in. WaitForLockOrStop builds on it and turns a
 * give-up into the end of the run.
 */
#include "records/lock_waiting.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/io_error.h"
#include "records/lock_holder.h"

namespace records {

namespace {

constexpr auto kLookAgain = std::chrono::milliseconds(100);
// A lock taken and let go within this is no wait worth a line.
constexpr auto kSayAfter = std::chrono::milliseconds(500);
constexpr int kGaveUpCode = 1;

}  // namespace

UpdateWaiting LineOnStandardError() {
  struct State {
    std::optional<std::chrono::steady_clock::time_point> since;
    bool said = false;
  };
  // Shared by both callbacks and by copies of them, so that ended can clear the start time and the
  // flag, and the next wait gets its own half second and its own line.
  auto state = std::make_shared<State>();
  return {[state](std::string_view lock_file) {
            const auto now = std::chrono::steady_clock::now();
            if (!state->since) state->since = now;
            if (!state->said && now - *state->since >= kSayAfter) {
              std::string line =
                  std::string(program_invocation_short_name) + ": waiting for another user...  (Ctrl-C gives up)";
              if (const std::string who = LockHolderText(lock_file); !who.empty()) line += "  " + who;
              std::fprintf(stderr, "%s\n", line.c_str());
              state->said = true;
            }
            ::usleep(static_cast<useconds_t>(std::chrono::microseconds(kLookAgain).count()));
            return true;
          },
          [state] { *state = {}; }};
}

bool WaitForLock(std::string_view lock_file, const UpdateWaiting& waiting, const std::function<bool()>& take_now) {
  if (take_now()) return true;
  // A copy: the run's waiting may be put back while this one waits.
  const UpdateWaiting how = waiting.wait ? waiting : LineOnStandardError();
  // A wait that returns false ends the loop without another try, so the result is then false.
  bool taken = false;
  while (!taken && how.wait(lock_file)) taken = take_now();
  if (how.ended) how.ended();
  return taken;
}

void WaitForLockOrStop(std::string_view lock_file, const UpdateWaiting& waiting,
                       const std::function<bool()>& take_now) {
  if (WaitForLock(lock_file, waiting, take_now)) return;
  std::string line = std::string(program_invocation_short_name) + ": gave up waiting for another user";
  // Looked up afresh, since the holder may have changed or gone during the wait; then no name is
  // added.
  if (const std::string who = LockHolderText(lock_file); !who.empty()) line += " (" + who + ")";
  platform::StopRun(line + "; nothing was changed\n", kGaveUpCode);
}

}  // namespace records
