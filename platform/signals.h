#pragma once
#include <csignal>

// The program's signal handling while it owns the terminal.
namespace platform {

// SIGTERM, SIGHUP, SIGINT, SIGQUIT, every other signal that ends a process
// (SIGUSR1, SIGALRM, ...) and the fatal signals restore the terminal and
// then end the program as the signal would; SIGTSTP suspends with the
// terminal restored and comes back in raw mode; SIGWINCH notes a resize.
void InstallSignalHandlers();

// Stops the program the way Ctrl-Z does in a shell, and comes back.
void SuspendProgram();

// True once after the terminal must be painted again (resumed, resized).
bool TakeRedrawRequest();

// While one of these lives, the signals that end, stop or redraw the program
// wait: an escape sequence or a record update is never cut in half.
class SignalHold {
 public:
  SignalHold();
  ~SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace platform
