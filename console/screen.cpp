/*
 * Writes characters, colours and the cursor into the memory that platform::Video() gives. Text,
 * areas and frames all go through PutCell, which drops cells off the screen. Each drawing call
 * works out one attribute byte, writes its cells and then calls ScreenWritten once. That polls the
 * current device, so StartConsole has to come first. PutCell does not poll, so code that uses it
 * directly has to end with ScreenWritten or a call that includes it.
 */
#include "console/screen.h"

#include <algorithm>

#include "platform/device.h"

namespace console {

namespace {

struct FrameChars {
  std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

// Indexed by style 0 to 4, so the order of the rows is part of what callers rely on.
constexpr FrameChars kFrames[] = {{' ', ' ', ' ', ' ', ' ', ' '},
                                  {218, 191, 192, 217, 196, 179},
                                  {201, 187, 200, 188, 205, 186},
                                  {214, 183, 211, 189, 196, 186},
                                  {213, 184, 212, 190, 205, 179}};

// A style outside the table is cut to one byte and used for all six parts: style 42 draws a frame
// of '*'.
FrameChars FrameFor(int style) {
  if (style >= 0 && style <= 4) return kFrames[style];
  const auto c = static_cast<std::uint8_t>(style);
  return {c, c, c, c, c, c};
}

// Cursor shapes (start and end scan line) of the two adapters.
struct Shape {
  std::uint8_t start, end;
};
constexpr Shape kNormalColour{6, 7}, kNormalMono{12, 13};
constexpr Shape kInsertColour{4, 7}, kInsertMono{8, 13};
constexpr Shape kHidden{14, 0};

void SetShape(Shape s) {
  auto& cursor = platform::Video().cursor;
  cursor.start = s.start;
  cursor.end = s.end;
  ScreenWritten();
}

}  // namespace

// The device is passed by address and must outlive its use; RunOnTheTerminal sets a null device
// before its terminal goes.
void StartConsole(platform::Device& device, bool colour_display, Console& con) {
  platform::SetDevice(&device);
  con.colour_display = colour_display;
}

// Bits 0 to 3 hold the foreground, 4 to 6 the background, and 7 the blinking. Foreground 143 on
// background 1 gives 15, then 0x8F with the blink bit, then 0x9F.
std::uint8_t TextAttribute(int foreground, int background) {
  int fg = foreground & 0x0F;
  if (foreground > 15) fg |= 0x80;
  return static_cast<std::uint8_t>(fg | ((background & 0x07) << 4));
}

void ScreenWritten() { platform::CurrentDevice().Poll(); }

void PutCell(int column, int row, std::uint8_t ch, std::uint8_t attr) {
  if (!platform::OnScreen(column, row)) return;
  platform::Video().frame.At(column, row) = {ch, attr};
}

platform::Cell CellAt(int column, int row) {
  // Off the screen the answer is a default cell, so callers may read without checking the
  // position.
  if (!platform::OnScreen(column, row)) return {};
  return platform::Video().frame.At(column, row);
}

void WriteAt(int column, int row, int foreground, int background, std::string_view text) {
  const std::uint8_t attr = TextAttribute(foreground, background);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Each character is checked by itself: "abcd" from column 79 shows "ab", and from column -1 it
    // shows "cd" at columns 1 and 2.
    PutCell(column + static_cast<int>(i), row, static_cast<std::uint8_t>(text[i]), attr);
  }
  ScreenWritten();
}

void FillArea(int left, int top, int right, int bottom, int foreground, int background, std::uint8_t ch) {
  const std::uint8_t attr = TextAttribute(foreground, background);
  // The bounds are cut to the screen before the loops, so a huge area costs no more than a full
  // screen, and a reversed one writes nothing.
  for (int row = std::max(top, 1); row <= std::min(bottom, platform::kRows); ++row) {
    for (int column = std::max(left, 1); column <= std::min(right, platform::kColumns); ++column) {
      PutCell(column, row, ch, attr);
    }
  }
  ScreenWritten();
}

void ClearArea(int left, int top, int right, int bottom, int foreground, int background) {
  FillArea(left, top, right, bottom, foreground, background, ' ');
}

void DrawFrame(int left, int top, int right, int bottom, int foreground, int background, int style) {
  const FrameChars f = FrameFor(style);
  const std::uint8_t attr = TextAttribute(foreground, background);
  PutCell(left, top, f.top_left, attr);
  PutCell(right, top, f.top_right, attr);
  PutCell(left, bottom, f.bottom_left, attr);
  PutCell(right, bottom, f.bottom_right, attr);
  // The edges run strictly between the corners, so they never overwrite them.
  for (int column = left + 1; column < right; ++column) {
    PutCell(column, top, f.horizontal, attr);
    PutCell(column, bottom, f.horizontal, attr);
  }
  for (int row = top + 1; row < bottom; ++row) {
    PutCell(left, row, f.vertical, attr);
    PutCell(right, row, f.vertical, attr);
  }
  ScreenWritten();
}

void MoveCursor(int column, int row) {
  auto& cursor = platform::Video().cursor;
  // Unlike a cell, a cursor position off the screen is moved to the nearest edge: column 90
  // becomes 80.
  cursor.column = std::clamp(column, 1, platform::kColumns);
  cursor.row = std::clamp(row, 1, platform::kRows);
  ScreenWritten();
}

void CursorNormal(Console& con) { SetShape(con.colour_display ? kNormalColour : kNormalMono); }
void CursorInsert(Console& con) { SetShape(con.colour_display ? kInsertColour : kInsertMono); }
void CursorHidden() { SetShape(kHidden); }

platform::CursorState SavedCursor() { return platform::Video().cursor; }

void RestoreCursor(const platform::CursorState& state) {
  platform::Video().cursor = state;
  ScreenWritten();
}

}  // namespace console
