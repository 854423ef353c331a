#pragma once
// A stack of up to ten framed windows, each saving what lies under it.
#include <cstdint>
#include <string_view>
#include "console/console.h"

namespace console {

inline constexpr int kMaxWindows = 10;
inline constexpr int kShadowColour = 8;

// Saves the covered rectangle and the cursor, draws the frame and clears the
// inside.  Styles 5..9 are frame styles 0..4 with a shadow (when left > 1).
void OpenWindow(Console& con, int left, int top, int right, int bottom, int foreground, int background, int style);
// Puts back what the last window covered, and the cursor.
void CloseWindow(Console& con);
int OpenWindows(Console& con);

// A window around the text at column,row; waits for one key and returns it.
std::uint8_t MessageWindow(Console& con, int column, int row, int foreground, int background, int style,
                           std::string_view text);

}  // namespace console
