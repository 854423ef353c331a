#pragma once
// Layer console: the console toolkit (screen, windows, fields, menus, pick lists); includes platform/ and base/ only.
// Direct screen operations: they write video memory and leave the cursor
// where it is.  Columns run 1..80 and rows 1..25; whatever falls outside the
// screen is cut off, never wrapped.
#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "platform/device.h"
#include "platform/video.h"

namespace console {

// Puts the toolkit on a device (the terminal, or a test's script), and
// gives the run's console the kind of display, decided once at start-up:
// colour adapter or monochrome.
void StartConsole(platform::Device& device, bool colour_display, Console& con);

// The colour-display value or the monochrome value of a colour choice.
inline int ByDisplay(const Console& con, int colour, int monochrome) {
  return con.colour_display ? colour : monochrome;
}

// background x 16 + foreground; a foreground above 15 means that colour
// blinking (143 is blinking white).
std::uint8_t TextAttribute(int foreground, int background);

void WriteAt(int column, int row, int foreground, int background, std::string_view text);
void FillArea(int left, int top, int right, int bottom, int foreground, int background, std::uint8_t ch);
void ClearArea(int left, int top, int right, int bottom, int foreground, int background);
// Styles 0 spaces, 1 single, 2 double, 3 double sides, 4 double top and
// bottom; any other value draws that character all round.
void DrawFrame(int left, int top, int right, int bottom, int foreground, int background, int style);

void MoveCursor(int column, int row);
void CursorNormal(Console& con);
void CursorInsert(Console& con);
void CursorHidden();

// Cursor position and shape, as saved and restored by slots and windows.
platform::CursorState SavedCursor();
void RestoreCursor(const platform::CursorState& state);

// Writes one cell; outside the screen nothing happens.
void PutCell(int column, int row, std::uint8_t ch, std::uint8_t attr);
platform::Cell CellAt(int column, int row);

// Tells the terminal that video memory changed.
void ScreenWritten();

}  // namespace console
