#pragma once
// The console of a run: everything the toolkit keeps from one call to the
// next.  The program (or a test) makes one and passes it to every screen and
// every call of the toolkit that needs it; none of it lives anywhere else.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/video.h"

namespace console {

inline constexpr int kScreenSlots = 10;

// What a window covered, to be put back when it closes.
struct SavedWindow {
  int left, top, right, bottom;  // including the shadow
  std::vector<platform::Cell> cells;
  platform::CursorState cursor;
};

// A numbered copy of the whole screen and its cursor.
struct SavedScreen {
  platform::Frame frame;
  int rows = platform::kRows;
  platform::CursorState cursor;
};

// By rank: a line of a higher kind hides one of a lower kind until it is cleared.
enum class StatusKind {
  kPrinted,        // until the key after it was seen
  kPrinterReason,  // until cleared
  kWaiting,        // shown at once, until cleared: the wait for another user's change
};

// Row 25's line: the texts of each kind and what the row shows of them.
struct StatusLine {
  std::array<std::string, 3> texts;  // by StatusKind
  std::string shown;                 // the text drawn on row 25, empty: none
  bool printed_seen = false;
};

struct Console {
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // A colour adapter; else monochrome, and colours become their black and
  // white equivalents (ByDisplay).
  bool colour_display = true;
  // The attribute the text writer writes in.
  std::uint8_t text_attribute = 0x07;
  // Columns the pointer must move sideways before it counts; menus raise it to 2.
  int mouse_sensitivity = 1;
  // Where the cursor starts in a field re-entered with text in it: just
  // after the text until a screen that wants it at position 1 says so
  // (logging an exercise, editing a user, the system password), and at
  // position 1 from then on, for the rest of the run.
  bool cursor_at_start = false;
  // The last window or screen operation's failure (window_error.h); 0: none.
  int window_error = 0;
  std::vector<SavedWindow> windows;
  std::array<std::unique_ptr<SavedScreen>, kScreenSlots> screens;
  StatusLine status;
  // What the run tells once the terminal is the shell's again (where a
  // print job went), line by line.
  std::vector<std::string> notes_after_the_run;
};

}  // namespace console
