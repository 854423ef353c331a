#include "program/hidden_input.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace program {

namespace {

// Echo stays off only while a password is typed, whatever ends the program:
// the terminal and the modes to put back, global for the signal handler.
struct HiddenTyping {
  termios saved_modes{};
  volatile std::sig_atomic_t tty = -1;
};
HiddenTyping typing;

void RestoreEcho() {
  if (typing.tty >= 0) ::tcsetattr(typing.tty, TCSAFLUSH, &typing.saved_modes);
}

void RestoreEchoAndEnd(int sig) {
  RestoreEcho();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace

std::optional<std::string> ReadHiddenLine(const char* prompt) {
  const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (tty < 0) return std::nullopt;
  if (::tcgetattr(tty, &typing.saved_modes) != 0) {
    ::close(tty);
    return std::nullopt;
  }
  typing.tty = tty;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, RestoreEchoAndEnd);
  termios quiet = typing.saved_modes;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  quiet.c_lflag |= ECHONL;
  ::tcsetattr(tty, TCSAFLUSH, &quiet);
  std::string line;
  if (::write(tty, prompt, std::strlen(prompt)) >= 0) {
    char c = 0;
    while (::read(tty, &c, 1) == 1 && c != '\n') line += c;
  }
  RestoreEcho();
  typing.tty = -1;
  ::close(tty);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace program
