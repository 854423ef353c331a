/*
 * Moves the screen from video memory to the terminal and turns the bytes the terminal sends back
 * into key and mouse events. Output runs from Video() through the presenter into out_ and leaves
 * in Send; input runs from read through the decoder into decoded_ and on to the input queue. Both
 * happen only inside calls such as Poll, KeyWaiting or WaitForInput, so long work has to call in
 * now and then to keep the picture current. A resize just leaves a request, which the next Present
 * takes up before it draws.
 */
#include "platform/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/signals.h"
#include "platform/terminal_capabilities.h"
#include "platform/video.h"

namespace platform {

namespace {

constexpr std::uint8_t kCtrlC = 3;

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;
// The shortest gap between paints made from Poll: with calls 10 ms apart, about one in five
// paints. Direct calls of Present ignore it.
constexpr auto kPresentInterval = std::chrono::milliseconds(50);

// Matches parts of the name, so the endings are tested first: "xterm-256color" passes, while
// "xterm-mono" is refused although it contains "xterm".
bool NamesColourTerminal(std::string_view term) {
  if (term.empty() || term == "dumb") return false;
  if (term.ends_with("-m") || term.ends_with("-mono")) return false;
  constexpr std::string_view kColourTerms[] = {"color",   "xterm", "screen",  "tmux",      "rxvt", "linux",
                                               "konsole", "vte",   "kitty",   "alacritty", "foot", "putty",
                                               "cygwin",  "ansi",  "wezterm", "ghostty",   "st-"};
  for (std::string_view t : kColourTerms) {
    if (term.find(t) != std::string_view::npos) return true;
  }
  return false;
}

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

}  // namespace

// from_chars stops at the first character that is no digit, so the end is checked too: "50" gives
// 50, but "50ms", "-5" and "10001" give the default.
int EscapeDelayFrom(std::string_view setting) {
  constexpr int kLongest = 10000;
  int ms = 0;
  const auto [end, error] = std::from_chars(setting.data(), setting.data() + setting.size(), ms);
  if (setting.empty() || error != std::errc() || end != setting.data() + setting.size() || ms < 0 || ms > kLongest) {
    return KeyDecoder::kShortWaitMs;
  }
  return ms;
}

TerminalSettings TerminalSettings::FromEnvironment() {
  TerminalSettings s;
  // nl_langinfo answers for the locale in force, which is plain "C" until this call takes the one
  // from the environment.
  std::setlocale(LC_CTYPE, "");
  s.utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  const TerminalCapabilities caps = ReadCapabilities(Env("TERM"));
  // A TERM without a terminfo entry is judged by its name.
  const bool colours = caps.known ? caps.colours >= 8 : NamesColourTerminal(Env("TERM"));
  // A non-empty NO_COLOR wins over everything; COLORTERM can only add colour that the capabilities
  // did not promise.
  s.colour = *Env("NO_COLOR") == '\0' && (colours || *Env("COLORTERM") != '\0');
  s.back_colour_erase = caps.known && caps.back_colour_erase;
  s.erase_characters = caps.known && caps.erase_characters;
  s.repeat = caps.known && caps.repeat && std::string_view(Env("DIARY_REPEAT")) != "off";
  s.addressable = caps.known ? caps.addressable : NamesColourTerminal(Env("TERM"));
  const std::string_view mouse = Env("DIARY_MOUSE");
  if (mouse == "off") s.mouse = MouseMode::Off;
  if (mouse == "motion") s.mouse = MouseMode::Motion;
  s.escape_delay_ms = EscapeDelayFrom(Env("ESCDELAY"));
  return s;
}

Terminal::Terminal(const TerminalSettings& settings)
    : settings_(settings),
      decoder_(settings.utf8),
      presenter_(DisplayMode{settings.colour, settings.utf8, settings.back_colour_erase, settings.erase_characters,
                             settings.repeat}),
      input_(settings.mouse) {
  if (!settings.addressable) {
    std::fprintf(stderr,
                 "%s: the terminal '%s' cannot place its cursor; start the program in a terminal such as "
                 "xterm, or set TERM to what your terminal is\n",
                 program_invocation_short_name, Env("TERM"));
    std::exit(1);
  }
  // EnterTerminalModes is tried last, so a redirected input or output is refused before any mode
  // has changed.
  if (!::isatty(kInput) || !::isatty(kOutput) || !EnterTerminalModes(kInput, kOutput, settings.mouse)) {
    std::fprintf(stderr, "%s: standard input and output must be a terminal\n", program_invocation_short_name);
    std::exit(1);
  }
  // The handlers restore the saved modes, so they go in after those have been saved.
  InstallSignalHandlers();
  CheckSize();
  last_present_ = Clock::now();
}

Terminal::~Terminal() { RestoreTerminal(); }

int WindowTop(const Frame& frame, const CursorState& cursor, int height) {
  if (height >= kRows) return 1;
  if (cursor.row >= kRows) return 2;
  if (cursor.row == kRows - 1) {
    // Only characters count: a row 25 of coloured blanks does not move the window.
    for (int column = 1; column <= kColumns; ++column) {
      if (frame.At(column, kRows).ch != ' ') return 2;
    }
  }
  return 1;
}

// When the size cannot be read or comes back as zero, the last known one stays, 80 x 25 at first.
void Terminal::CheckSize() {
  winsize ws{};
  if (::ioctl(kOutput, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    width_ = ws.ws_col;
    height_ = ws.ws_row;
  }
  const bool small = width_ < kColumns || height_ < kLeastRows;
  // Crossing the limit in either direction forgets the notice, so it is painted anew the next time
  // the terminal gets too small.
  if (small != too_small_) small_shown_ = false;
  too_small_ = small;
}

void Terminal::Send(const std::string& bytes) {
  SignalHold hold;
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(kOutput, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // A non-blocking terminal with a full buffer: wait up to 100 ms for room, then try the rest
      // again.
      if (errno == EAGAIN) {
        pollfd pfd{kOutput, POLLOUT, 0};
        ::poll(&pfd, 1, 100);
        continue;
      }
      return;  // the terminal is gone; the hang-up signal ends the program
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

void Terminal::Present() {
  if (TakeRedrawRequest()) {
    CheckSize();
    presenter_.Invalidate();
    small_shown_ = false;
  }
  out_.clear();
  if (too_small_) {
    if (!small_shown_) presenter_.RenderTooSmall(width_, height_, out_);
    small_shown_ = true;
  } else {
    const VideoMemory& video = Video();
    // On 24 rows with the cursor on row 3, bottom_row_wanted still gives 2, so rows 2 to 25 show.
    // ReadMouse needs the same value to place clicks.
    window_top_ = video.bottom_row_wanted && height_ < kRows ? 2 : WindowTop(video.frame, video.cursor, height_);
    presenter_.SetWindow(window_top_, std::min(kRows, height_));
    presenter_.Render(video.frame, video.cursor, out_);
  }
  if (!out_.empty()) Send(out_);
  last_present_ = Clock::now();
}

void Terminal::Poll() {
  if (Clock::now() - last_present_ >= kPresentInterval) Present();
}

// Raw mode delivers Ctrl-Z as byte 26 instead of a signal, so it is acted on here and never
// reaches the input queue.
void Terminal::Queue(const InputEvent& e) {
  if (e.kind == InputEvent::Kind::Key && e.ch == 26) {
    SuspendProgram();  // Ctrl-Z
    return;
  }
  input_.Push(e);
}

// An unfinished sequence shortens the wait. With a delay of 100 ms and the last byte 30 ms ago, 70
// remain: a timeout of -1 or 500 becomes 70, and silence until then expires the sequence. A
// timeout of 20 stays 20 and leaves it pending.
void Terminal::Pump(int timeout_ms) {
  int wait = timeout_ms;
  const KeyDecoder::Wait pending = decoder_.Pending();
  int remaining = 0;
  if (pending != KeyDecoder::Wait::None) {
    const auto limit = std::chrono::milliseconds(pending == KeyDecoder::Wait::Short ? settings_.escape_delay_ms
                                                                                    : KeyDecoder::kLongWaitMs);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(last_byte_ + limit - Clock::now());
    remaining = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    if (wait < 0 || wait > remaining) wait = remaining;
  }
  pollfd pfd{kInput, POLLIN, 0};
  const int ready = ::poll(&pfd, 1, wait);
  decoded_.clear();
  if (ready > 0) {
    std::uint8_t buffer[512];
    const ssize_t n = ::read(kInput, buffer, sizeof buffer);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
      // Back to the normal screen first, or the message would vanish with the alternate one.
      RestoreTerminal();
      std::fprintf(stderr, "%s: the terminal was closed\n", program_invocation_short_name);
      std::exit(1);
    }
    if (n > 0) {
      // The limit counts from the latest bytes, so each successful read starts it again.
      last_byte_ = Clock::now();
      decoder_.Feed(buffer, static_cast<std::size_t>(n), decoded_);
    }
  } else if (ready == 0 && pending != KeyDecoder::Wait::None && wait == remaining) {
    decoder_.Expire(decoded_);
  }
  for (const InputEvent& e : decoded_) {
    if (too_small_ && e.kind == InputEvent::Kind::Key && e.ch == kCtrlC) EndWhileTooSmall();
    Queue(e);
  }
  if (too_small_) input_.Clear();  // nobody can see what the keys would do
}

// Ctrl-C at the notice ends the program as EXIT TO DOS does.  Keys are read
// only between updates; should one be under way all the same (its signals
// held), the ending waits for it as a SIGTERM would.
void Terminal::EndWhileTooSmall() {
  // With no new set this only reads the mask; SIGTERM is among the signals a SignalHold blocks.
  sigset_t held;
  ::sigprocmask(SIG_BLOCK, nullptr, &held);
  if (sigismember(&held, SIGTERM)) {
    ::raise(SIGTERM);  // taken when the hold ends
    return;
  }
  RestoreTerminal();
  std::exit(0);
}

bool Terminal::KeyWaiting() {
  if (input_.Empty()) Pump(0);
  return input_.KeyWaiting();
}

// Does not wait: without a key the caller gets a default BiosKey.
BiosKey Terminal::ReadKey() { return KeyWaiting() ? input_.ReadKey() : BiosKey{}; }

void Terminal::SetMousePosition(int x, int y) { input_.SetMousePosition(x, y); }

MouseReading Terminal::ReadMouse() {
  if (input_.Empty()) Pump(0);
  MouseReading m = input_.ReadMouse();
  // With the window at row 2, a click on terminal row 5 is one on screen row 6.
  if (m.click_row > 0) m.click_row += window_top_ - 1;  // a terminal row, as a screen row
  return m;
}

void Terminal::WaitForInput() {
  Present();
  while (input_.Empty()) {
    // Can return with nothing queued, after a signal, a partial sequence or Ctrl-Z, hence the
    // loop.
    Pump(-1);
    if (input_.Empty()) Present();  // a resize or resume may have asked for a repaint
  }
  // What the key sets off gets a full interval before it is shown, so a
  // screen drawn in response appears whole.
  last_present_ = Clock::now();
}

bool Terminal::WaitForInputFor(int milliseconds) {
  Present();
  if (input_.Empty()) Pump(milliseconds);
  return !input_.Empty();
}

void Terminal::Delay(int milliseconds) {
  Present();
  const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (auto now = Clock::now(); now < until; now = Clock::now()) {
    // The cast drops fractions: 0.4 ms left would become 0 and poll would spin, so one is added.
    Pump(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()) + 1);
  }
}

void Terminal::Beep() { Send("\a"); }

}  // namespace platform
