/*
 * Switches the terminal to raw mode and back through file-level state that signal handlers share
 * with ordinary code. EnterTerminalModes has to succeed first, since it records the modes and
 * descriptors the other calls use; active tells whether there is anything to undo.
 */
#include "platform/terminal_modes.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

termios saved{};
termios raw{};
int input_fd = -1;
int output_fd = -1;
volatile std::sig_atomic_t active = 0;
bool exit_hook_installed = false;

// Fixed strings, so that the signal handlers need no allocation.
constexpr char kEnterScreen[] = "\x1b[?1049h\x1b[?7l\x1b[?25l";
constexpr char kMouseClicks[] = "\x1b[?1000h\x1b[?1006h";
constexpr char kMouseMotion[] = "\x1b[?1003h\x1b[?1006h";
// Switches off both kinds of mouse report, so it fits whichever mouse_sequence was sent.
constexpr char kLeave[] = "\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[?1049l";
const char* mouse_sequence = "";

void WriteAll(const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(output_fd, text, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    text += n;
    left -= static_cast<std::size_t>(n);
  }
}

void Apply() {
  ::tcsetattr(input_fd, TCSAFLUSH, &raw);
  WriteAll(kEnterScreen);
  WriteAll(mouse_sequence);
  active = 1;
}

}  // namespace

bool EnterTerminalModes(int in_fd, int out_fd, MouseMode mouse) {
  if (::tcgetattr(in_fd, &saved) != 0) return false;
  input_fd = in_fd;
  output_fd = out_fd;
  raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // Without ISIG, Ctrl-C and Ctrl-Z arrive as bytes; without ICANON, keys arrive before Enter.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  // A blocking read returns as soon as one byte is there, with no timer.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  mouse_sequence = mouse == MouseMode::Clicks ? kMouseClicks : mouse == MouseMode::Motion ? kMouseMotion : "";
  if (!exit_hook_installed) {
    // Covers the paths that leave through std::exit; registered once however often the modes are
    // entered.
    std::atexit(RestoreTerminal);
    exit_hook_installed = true;
  }
  Apply();
  return true;
}

void ReenterTerminalModes() {
  // Still -1 until the modes have been entered once.
  if (input_fd >= 0) Apply();
}

bool TerminalModesActive() { return active != 0; }

void RestoreTerminal() {
  if (!active) return;
  active = 0;
  WriteAll(kLeave);
  ::tcsetattr(input_fd, TCSAFLUSH, &saved);
}

}  // namespace platform
