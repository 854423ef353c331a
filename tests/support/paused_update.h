#pragma once
// An update in a process of its own that stops before each of its file
// steps until told to go on, so that a test can do what another program
// would (read, say) at every point of it.
#include <sys/types.h>

#include <cstddef>

namespace testing_support {

class PausedUpdate {
 public:
  // Starts the update; it stops before its first step.
  explicit PausedUpdate(void (*update)());
  // Lets it run to its end.
  ~PausedUpdate();
  PausedUpdate(const PausedUpdate&) = delete;
  PausedUpdate& operator=(const PausedUpdate&) = delete;

  // Lets it take steps until it has taken `steps` (and stopped before the
  // next) or has ended.
  void RunTo(std::size_t steps);
  // Lets it run to its end without stopping, and waits for it: true when
  // it ended well.
  bool RunToTheEnd();
  std::size_t Taken() const { return taken_; }

 private:
  // Waits until it stops before a step or ends.
  void AwaitStop();

  pid_t child_ = -1;
  int stops_ = -1;  // a byte from it at each stop; closed when it ends
  int goes_ = -1;   // a byte to it: one step more, or no more stops
  std::size_t taken_ = 0;
  bool ended_ = false;
  int status_ = 0;
};

}  // namespace testing_support
