#pragma once
// The console text writer: text written at the cursor in the current text
// attribute, advancing the cursor, wrapping at column 80 and scrolling at the
// bottom of the screen.
#include <cstdint>
#include <span>
#include <string_view>
#include "console/console.h"

namespace console {

void ClearScreen(Console& con);                // all rows to spaces in the current attribute, cursor to 1,1
void ClearToLineEnd(Console& con);             // from the cursor to column 80
void SetTextColour(Console& con, int colour);  // 0..15; above 15 that colour blinking
void SetBackground(Console& con, int colour);  // 0..7
// The screen background of the system: blue on a colour display, else black.
void SetScreenBackground(Console& con);
void HighIntensity(Console& con);
void LowIntensity(Console& con);

// Writes text at the cursor: CR, LF, backspace and bell act as on a teletype.
void WriteText(Console& con, std::string_view text);
void WriteLine(Console& con, std::string_view text = {});
// Moves the cursor to column,row and writes the text there.
void WriteTextAt(Console& con, int column, int row, std::string_view text);

// A fixed text of a screen at its place; a screen's texts are a table of these.
struct ScreenText {
  int column;
  int row;
  std::string_view text;
};
void WriteTexts(Console& con, std::span<const ScreenText> texts);
// A screen started afresh: cleared, its texts in low intensity, then high
// intensity for what the person types and the program writes back.
void DrawScreenTexts(Console& con, std::span<const ScreenText> texts);

}  // namespace console
