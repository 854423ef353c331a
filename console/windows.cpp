/*
 * Opens windows by saving the cells and cursor beneath them on the console's stack, then drawing
 * over them; closing puts the top entry back. Windows therefore close in the reverse order of
 * opening. MessageWindow is one such pair around a wait for a key.
 */
#include "console/windows.h"

#include <algorithm>
#include <vector>

#include "console/console.h"
#include "console/key_reader.h"
#include "console/screen.h"
#include "console/window_error.h"
#include "platform/video.h"

namespace console {

int OpenWindows(Console& con) { return static_cast<int>(con.windows.size()); }

void OpenWindow(Console& con, int left, int top, int right, int bottom, int foreground, int background, int style) {
  con.window_error = 0;
  auto& stack = con.windows;
  if (stack.size() >= kMaxWindows) {
    con.window_error = window_error::kMaxWindows;
    return;
  }
  // With left 10, bottom 12 and style 6, the frame is style 1 and the shadow takes column 9 and
  // row 13, so both join the saved rectangle. At left 1 the shadow is dropped, but the style is
  // still reduced by 5.
  const bool shadow = style >= 5 && style <= 9 && left > 1;
  const int frame_style = style >= 5 && style <= 9 ? style - 5 : style;
  SavedWindow saved{std::max(shadow ? left - 1 : left, 1),
                    std::max(top, 1),
                    std::min(right, platform::kColumns),
                    std::min(shadow ? bottom + 1 : bottom, platform::kRows),
                    {},
                    SavedCursor()};
  // The cells are taken row by row before anything is drawn, and CloseWindow reads them back in
  // the same order.
  for (int row = saved.top; row <= saved.bottom; ++row) {
    for (int column = saved.left; column <= saved.right; ++column) saved.cells.push_back(CellAt(column, row));
  }
  stack.push_back(std::move(saved));

  DrawFrame(left, top, right, bottom, foreground, background, frame_style);
  ClearArea(left + 1, top + 1, right - 1, bottom - 1, foreground, background);
  if (shadow) {
    FillArea(left - 1, top + 1, left - 1, bottom + 1, kShadowColour, 0, 219);
    FillArea(left, bottom + 1, right - 2, bottom + 1, kShadowColour, 0, 219);
  }
}

void CloseWindow(Console& con) {
  con.window_error = 0;
  auto& stack = con.windows;
  if (stack.empty()) return;
  const SavedWindow& saved = stack.back();
  std::size_t i = 0;
  for (int row = saved.top; row <= saved.bottom; ++row) {
    for (int column = saved.left; column <= saved.right; ++column) {
      const platform::Cell c = saved.cells[i++];
      PutCell(column, row, c.ch, c.attr);
    }
  }
  // This also tells the device about the cells just put back.
  RestoreCursor(saved.cursor);
  // Removed last, because saved refers to this entry.
  stack.pop_back();
}

std::uint8_t MessageWindow(Console& con, int column, int row, int foreground, int background, int style,
                           std::string_view text) {
  // Five characters at column 10 fill 11 to 15, with the frame at 10 and 16.
  const int right = column + static_cast<int>(text.size()) + 1;
  OpenWindow(con, column, row, right, row + 2, foreground, background, style);
  // Without this return, a refused window would lead CloseWindow to close the one below.
  if (con.window_error != 0) return 0;
  WriteAt(column + 1, row + 1, foreground, background, text);
  const std::uint8_t key = ReadKeyCode(con);
  CloseWindow(con);
  return key;
}

}  // namespace console
