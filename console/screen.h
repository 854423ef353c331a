#pragma once
// Layer console: the console toolkit (screen, windows, fields, menus, pick lists); includes platform/ and base/ only.
// Direct screen operations: they write video memory and leave the cursor
// where it is.  Columns run 1..80 and rows 1..25; whatever falls outside the
// screen is cut off, never wrapped.
#include <cstdint>
#include <string_view>

#include "console/console_state.h"
#include "platform/device.h"
#include "platform/video.h"

namespace console {

// Decided once at start-up: colour adapter or monochrome.
extern bool ColourDisplay;

// Puts the toolkit on a device (the terminal, or a test's script), with the
// state of the run, which the caller owns for as long as the console works.
void StartConsole(platform::Device& device, bool colour_display, ConsoleState& state);

// The colour-display value or the monochrome value of a colour choice.
inline int ByDisplay(int colour, int monochrome) { return ColourDisplay ? colour : monochrome; }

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
void CursorNormal();
void CursorInsert();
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
