/*
 * Writes text at the cursor kept in video memory, using the attribute byte in the console, and
 * moves the cursor as it goes. The colour calls change only that byte, so they affect later writes
 * and not what is on the screen. WriteText handles control characters, wrapping and scrolling, and
 * the line, position and table calls are built on it.
 */
#include "console/text_writer.h"

#include <algorithm>

#include "console/screen.h"
#include "platform/device.h"
#include "platform/video.h"

namespace console {

namespace {

void ScrollUp(Console& con) {
  auto& frame = platform::Video().frame;
  // Each cell takes the one a full row further on. Copying forwards is right here because the
  // target lies before the source.
  std::copy(frame.cells.begin() + platform::kColumns, frame.cells.end(), frame.cells.begin());
  for (int column = 1; column <= platform::kColumns; ++column) {
    frame.At(column, platform::kRows) = {' ', con.text_attribute};
  }
}

// On the last row the cursor stays and the screen moves up instead. The column is left alone, so a
// new line needs CR as well.
void LineFeed(Console& con, platform::CursorState& cursor) {
  if (cursor.row < platform::kRows) {
    ++cursor.row;
  } else {
    ScrollUp(con);
  }
}

}  // namespace

void ClearScreen(Console& con) {
  platform::Video().frame.cells.fill({' ', con.text_attribute});
  MoveCursor(1, 1);
}

void ClearToLineEnd(Console& con) {
  const auto& cursor = platform::Video().cursor;
  for (int column = cursor.column; column <= platform::kColumns; ++column) {
    PutCell(column, cursor.row, ' ', con.text_attribute);
  }
  ScreenWritten();
}

// The background bits stay and the blink bit is set anew: on 0x1F, colour 14 gives 0x1E and colour
// 143 gives 0x9F.
void SetTextColour(Console& con, int colour) {
  int fg = colour & 0x0F;
  if (colour > 15) fg |= 0x80;
  con.text_attribute = static_cast<std::uint8_t>((con.text_attribute & 0x70) | fg);
}

void SetBackground(Console& con, int colour) {
  // The mask 0x8F keeps the foreground and blinking: 0x1E with background 4 becomes 0x4E.
  con.text_attribute = static_cast<std::uint8_t>((con.text_attribute & 0x8F) | ((colour & 0x07) << 4));
}

void SetScreenBackground(Console& con) { SetBackground(con, ByDisplay(con, 1, 0)); }

void HighIntensity(Console& con) { con.text_attribute = static_cast<std::uint8_t>(con.text_attribute | 0x08); }
void LowIntensity(Console& con) { con.text_attribute = static_cast<std::uint8_t>(con.text_attribute & ~0x08); }

void WriteText(Console& con, std::string_view text) {
  auto& cursor = platform::Video().cursor;
  for (const char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    switch (ch) {
      case '\r':
        cursor.column = 1;
        break;
      case '\n':
        LineFeed(con, cursor);
        break;
      case 7:
        platform::CurrentDevice().Beep();
        break;
      case 8:
        // Backspace only moves the cursor; the character stays, and column 1 is the limit.
        if (cursor.column > 1) --cursor.column;
        break;
      default:
        PutCell(cursor.column, cursor.row, ch, con.text_attribute);
        // The wrap comes right after column 80 is written, not before the next character, so a
        // character at column 80 of the last row scrolls the screen.
        if (++cursor.column > platform::kColumns) {
          cursor.column = 1;
          LineFeed(con, cursor);
        }
        break;
    }
  }
  ScreenWritten();
}

void WriteLine(Console& con, std::string_view text) {
  WriteText(con, text);
  WriteText(con, "\r\n");
}

}  // namespace console

namespace console {

void WriteTextAt(Console& con, int column, int row, std::string_view text) {
  MoveCursor(column, row);
  WriteText(con, text);
}

void WriteTexts(Console& con, std::span<const ScreenText> texts) {
  for (const ScreenText& t : texts) WriteTextAt(con, t.column, t.row, t.text);
}

void DrawScreenTexts(Console& con, std::span<const ScreenText> texts) {
  // Clearing comes first, so the blanks take the attribute in force before the intensity changes.
  ClearScreen(con);
  LowIntensity(con);
  WriteTexts(con, texts);
  HighIntensity(con);
}

}  // namespace console
