/*
 * Draws the refusal screen and the opening of reserved screens. When ReservedScreen gives false,
 * the refusal has already been shown and dismissed, so the caller only has to return.
 */
#include "program/refusal_screen.h"

#include "base/product_name.h"
#include "console/key_reader.h"
#include "console/screen.h"
#include "console/text_writer.h"

namespace program {

void RefusalScreen(console::Console& con, Dismissal dismissal) {
  console::ClearScreen(con);
  console::WriteText(con, "\a");
  console::WriteTextAt(con, 12, 12, "*** User Not Logged On With System Password ***");
  console::WriteTextAt(con, 1, 24, "hit any 'key' to continue");
  // The prompt's 25 characters fill columns 1 to 25; the cursor waits one blank further on.
  console::MoveCursor(27, 24);
  if (dismissal == Dismissal::KeyboardOnly) {
    console::WaitForKeyboardKey(con);
  } else {
    console::ReadKeyCode(con);
  }
}

bool ReservedScreen(console::Console& con, bool full_access, int title_column, std::string_view title) {
  console::SetScreenBackground(con);
  if (!full_access) {
    RefusalScreen(con);
    return false;
  }
  console::ClearScreen(con);
  console::LowIntensity(con);
  console::WriteTextAt(con, 30, 1, base::kProductName);
  console::WriteTextAt(con, title_column, 2, title);
  return true;
}

}  // namespace program
