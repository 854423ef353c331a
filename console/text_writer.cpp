#include "console/text_writer.h"

#include <algorithm>

#include "console/screen.h"
#include "platform/device.h"
#include "platform/video.h"

namespace console {

std::uint8_t CurrentTextAttribute = 0x07;

namespace {

void ScrollUp() {
  auto& frame = platform::Video().frame;
  std::copy(frame.cells.begin() + platform::kColumns, frame.cells.end(), frame.cells.begin());
  for (int column = 1; column <= platform::kColumns; ++column) {
    frame.At(column, platform::kRows) = {' ', CurrentTextAttribute};
  }
}

void LineFeed(platform::CursorState& cursor) {
  if (cursor.row < platform::kRows) {
    ++cursor.row;
  } else {
    ScrollUp();
  }
}

}  // namespace

void ClearScreen() {
  platform::Video().frame.cells.fill({' ', CurrentTextAttribute});
  MoveCursor(1, 1);
}

void ClearToLineEnd() {
  const auto& cursor = platform::Video().cursor;
  for (int column = cursor.column; column <= platform::kColumns; ++column) {
    PutCell(column, cursor.row, ' ', CurrentTextAttribute);
  }
  ScreenWritten();
}

void SetTextColour(int colour) {
  int fg = colour & 0x0F;
  if (colour > 15) fg |= 0x80;
  CurrentTextAttribute = static_cast<std::uint8_t>((CurrentTextAttribute & 0x70) | fg);
}

void SetBackground(int colour) {
  CurrentTextAttribute = static_cast<std::uint8_t>((CurrentTextAttribute & 0x8F) | ((colour & 0x07) << 4));
}

void SetScreenBackground() { SetBackground(ByDisplay(1, 0)); }

void HighIntensity() { CurrentTextAttribute = static_cast<std::uint8_t>(CurrentTextAttribute | 0x08); }
void LowIntensity() { CurrentTextAttribute = static_cast<std::uint8_t>(CurrentTextAttribute & ~0x08); }

void WriteText(std::string_view text) {
  auto& cursor = platform::Video().cursor;
  for (const char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    switch (ch) {
      case '\r':
        cursor.column = 1;
        break;
      case '\n':
        LineFeed(cursor);
        break;
      case 7:
        platform::CurrentDevice().Beep();
        break;
      case 8:
        if (cursor.column > 1) --cursor.column;
        break;
      default:
        PutCell(cursor.column, cursor.row, ch, CurrentTextAttribute);
        if (++cursor.column > platform::kColumns) {
          cursor.column = 1;
          LineFeed(cursor);
        }
        break;
    }
  }
  ScreenWritten();
}

void WriteLine(std::string_view text) {
  WriteText(text);
  WriteText("\r\n");
}

}  // namespace console

namespace console {

void WriteTextAt(int column, int row, std::string_view text) {
  MoveCursor(column, row);
  WriteText(text);
}

void WriteTexts(std::span<const ScreenText> texts) {
  for (const ScreenText& t : texts) WriteTextAt(t.column, t.row, t.text);
}

void DrawScreenTexts(std::span<const ScreenText> texts) {
  ClearScreen();
  LowIntensity();
  WriteTexts(texts);
  HighIntensity();
}

}  // namespace console
