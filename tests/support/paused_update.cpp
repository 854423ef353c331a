/*
 * Runs an update in a forked child and holds it before each file step by means of two pipes. The
 * child's step recorder sends a byte and waits for the answer, which RunTo or RunToTheEnd gives
 * before AwaitStop waits again.
 */
#include "support/paused_update.h"

#include <sys/wait.h>
#include <unistd.h>

#include "records/file_steps.h"

namespace testing_support {

namespace {

constexpr char kStopped = 's';
constexpr char kOneStep = '1';
constexpr char kNoMoreStops = 'e';

}  // namespace

PausedUpdate::PausedUpdate(void (*update)()) {
  int stops[2];
  int goes[2];
  if (::pipe(stops) != 0 || ::pipe(goes) != 0) {
    ended_ = true;
    status_ = -1;  // no update at all
    return;
  }
  child_ = ::fork();
  if (child_ == 0) {
    ::close(stops[0]);
    ::close(goes[1]);
    bool stopping = true;
    records::SetStepRecorder([&stopping, stop = stops[1], go = goes[0]](const records::FileStep&) {
      if (!stopping) return;
      char next = kNoMoreStops;
      // If the other end of a pipe is gone, the child exits with 90 before taking the step.
      if (::write(stop, &kStopped, 1) != 1 || ::read(go, &next, 1) != 1) ::_exit(90);
      stopping = next == kOneStep;
    });
    update();
    ::_exit(0);
  }
  ::close(stops[1]);
  ::close(goes[0]);
  stops_ = stops[0];
  goes_ = goes[1];
  AwaitStop();
}

PausedUpdate::~PausedUpdate() {
  RunToTheEnd();
  if (stops_ >= 0) ::close(stops_);
  if (goes_ >= 0) ::close(goes_);
}

void PausedUpdate::AwaitStop() {
  char stopped = 0;
  // No byte means the child has ended. This needs the parent's own copy of the write end closed
  // after the fork, or the read would never return.
  if (::read(stops_, &stopped, 1) == 1) return;
  ended_ = true;
  ::waitpid(child_, &status_, 0);
}

void PausedUpdate::RunTo(std::size_t steps) {
  while (!ended_ && taken_ < steps) {
    if (::write(goes_, &kOneStep, 1) != 1) break;
    ++taken_;
    AwaitStop();
  }
}

bool PausedUpdate::RunToTheEnd() {
  if (!ended_ && ::write(goes_, &kNoMoreStops, 1) == 1) AwaitStop();
  return WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
}

}  // namespace testing_support
