#pragma once
// The console text writer: text written at the cursor in the current text
// attribute, advancing the cursor, wrapping at column 80 and scrolling at the
// bottom of the screen.
#include <cstdint>
#include <span>
#include <string_view>

namespace console {

// The current text attribute (background x 16 + foreground, bit 7 blink).
extern std::uint8_t CurrentTextAttribute;

void ClearScreen();              // all rows to spaces in the current attribute, cursor to 1,1
void ClearToLineEnd();           // from the cursor to column 80
void SetTextColour(int colour);  // 0..15; above 15 that colour blinking
void SetBackground(int colour);  // 0..7
// The screen background of the system: blue on a colour display, else black.
void SetScreenBackground();
void HighIntensity();
void LowIntensity();

// Writes text at the cursor: CR, LF, backspace and bell act as on a teletype.
void WriteText(std::string_view text);
void WriteLine(std::string_view text = {});
// Moves the cursor to column,row and writes the text there.
void WriteTextAt(int column, int row, std::string_view text);

// A fixed text of a screen at its place; a screen's texts are a table of these.
struct ScreenText {
  int column;
  int row;
  std::string_view text;
};
void WriteTexts(std::span<const ScreenText> texts);
// A screen started afresh: cleared, its texts in low intensity, then high
// intensity for what the person types and the program writes back.
void DrawScreenTexts(std::span<const ScreenText> texts);

}  // namespace console
