#pragma once
// The real machine: video memory presented on the terminal, keys and mouse
// reports decoded from it, the bell as the speaker.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device.h"
#include "platform/input_queue.h"
#include "platform/key_decoder.h"
#include "platform/presenter.h"
#include "platform/terminal_modes.h"

namespace platform {

// Settings of the terminal layer, all from the environment.
struct TerminalSettings {
  bool colour = true;              // NO_COLOR unset or empty, and terminfo gives TERM colours (or COLORTERM is set)
  bool back_colour_erase = false;  // terminfo's bce: erasing fills with the current background
  bool erase_characters = false;   // terminfo's ech: a count of cells erased in place
  bool repeat = false;             // terminfo's rep: the last character repeated; DIARY_REPEAT=off turns it off
  bool addressable = true;         // the terminal can place its cursor (not dumb, not hardcopy)
  bool utf8 = true;                // the locale's character set is UTF-8
  MouseMode mouse = MouseMode::Clicks;  // DIARY_MOUSE=off / motion
  // How long a lone Esc is waited on before it counts as the Esc key:
  // ESCDELAY in milliseconds, as ncurses reads it.
  int escape_delay_ms = KeyDecoder::kShortWaitMs;

  static TerminalSettings FromEnvironment();
};

// ESCDELAY's milliseconds: a whole number up to 10 s; anything else gives the default.
int EscapeDelayFrom(std::string_view setting);

// The least rows the diary works in: with 24, the terminal shows a window
// onto the 25 rows of the screen.
inline constexpr int kLeastRows = 24;

// The first row of the screen a terminal of `height` rows shows: row 2
// while the cursor is on row 25 or, with the cursor on row 24, row 25 holds
// something (a field's message); row 1 otherwise.
int WindowTop(const Frame& frame, const CursorState& cursor, int height);

class Terminal final : public Device {
 public:
  // Takes over standard input and output; ends the program with a message
  // when they are not a terminal.
  explicit Terminal(const TerminalSettings& settings);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool Colour() const { return settings_.colour; }

  bool KeyWaiting() override;
  BiosKey ReadKey() override;
  bool MousePresent() override { return input_.MousePresent(); }
  void SetMousePosition(int x, int y) override;
  MouseReading ReadMouse() override;
  int ButtonPresses(MouseButton) override { return 0; }
  void WaitForInput() override;
  bool WaitForInputFor(int milliseconds) override;
  void Delay(int milliseconds) override;
  void Beep() override;
  void Poll() override;
  int VisibleRows() const override { return height_ >= kRows ? kRows : kRows - 1; }
  void Show() override { Present(); }

 private:
  using Clock = std::chrono::steady_clock;

  void Present();
  // Reads what the terminal sent, waiting at most timeout_ms (-1: no limit).
  void Pump(int timeout_ms);
  void Queue(const InputEvent& event);
  void EndWhileTooSmall();
  void CheckSize();
  void Send(const std::string& bytes);

  TerminalSettings settings_;
  KeyDecoder decoder_;
  Presenter presenter_;
  InputQueue input_;
  std::vector<InputEvent> decoded_;
  std::string out_;
  Clock::time_point last_present_{};
  Clock::time_point last_byte_{};
  int width_ = 80;
  int height_ = 25;
  int window_top_ = 1;  // the screen row on the terminal's first row
  bool too_small_ = false;
  bool small_shown_ = false;
};

}  // namespace platform
