#include "platform/signals.h"

#include <csignal>
#include <cstring>

#include "platform/terminal_modes.h"

namespace platform {

namespace {

volatile std::sig_atomic_t redraw_requested = 0;

// Every signal whose default action ends the process, so that none leaves
// the terminal in raw mode.
constexpr int kEnding[] = {SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                           SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGXCPU, SIGSYS,  SIGTRAP};
constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kHeld[] = {SIGTERM, SIGHUP,  SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                         SIGPROF, SIGPOLL, SIGPWR, SIGXCPU, SIGTSTP, SIGCONT, SIGWINCH};

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  ::sigaction(sig, &action, nullptr);
}

void EndingHandler(int sig) {
  RestoreTerminal();
  Install(sig, SIG_DFL, 0);
  ::raise(sig);
}

void FatalHandler(int sig) {
  RestoreTerminal();
  ::raise(sig);  // the handler was reset on entry
}

void StopHandler(int) { SuspendProgram(); }

// A plain SIGSTOP left the terminal to the shell, which may have changed its
// modes; after Ctrl-Z the suspending code puts them back itself.
void ContinueHandler(int) {
  if (TerminalModesActive()) ReenterTerminalModes();
  redraw_requested = 1;
}

void ResizeHandler(int) { redraw_requested = 1; }

}  // namespace

void InstallSignalHandlers() {
  for (int sig : kEnding) Install(sig, EndingHandler, 0);
  for (int sig : kFatal) Install(sig, FatalHandler, static_cast<int>(SA_RESETHAND | SA_NODEFER));
  Install(SIGTSTP, StopHandler, SA_RESTART);
  Install(SIGCONT, ContinueHandler, SA_RESTART);
  Install(SIGWINCH, ResizeHandler, SA_RESTART);
  Install(SIGPIPE, SIG_IGN, 0);
  // A file grown past the size limit is a write error, reported as one.
  Install(SIGXFSZ, SIG_IGN, 0);
}

void SuspendProgram() {
  RestoreTerminal();
  Install(SIGTSTP, SIG_DFL, 0);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigset_t old;
  ::sigprocmask(SIG_UNBLOCK, &stop, &old);
  ::raise(SIGTSTP);
  // Here again after SIGCONT.
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  Install(SIGTSTP, StopHandler, SA_RESTART);
  ReenterTerminalModes();
  redraw_requested = 1;
}

bool TakeRedrawRequest() {
  if (!redraw_requested) return false;
  redraw_requested = 0;
  return true;
}

SignalHold::SignalHold() {
  sigset_t held;
  sigemptyset(&held);
  for (int sig : kHeld) sigaddset(&held, sig);
  ::sigprocmask(SIG_BLOCK, &held, &saved_);
}

SignalHold::~SignalHold() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace platform
