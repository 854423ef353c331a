#include "program/refusal_screen.h"

#include "base/product_name.h"
#include "console/key_reader.h"
#include "console/screen.h"
#include "console/text_writer.h"

namespace program {

void RefusalScreen(Dismissal dismissal) {
  console::ClearScreen();
  console::WriteText("\a");
  console::WriteTextAt(12, 12, "*** User Not Logged On With System Password ***");
  console::WriteTextAt(1, 24, "hit any 'key' to continue");
  console::MoveCursor(27, 24);
  if (dismissal == Dismissal::KeyboardOnly) {
    console::WaitForKeyboardKey();
  } else {
    console::ReadKeyCode();
  }
}

bool ReservedScreen(bool full_access, int title_column, std::string_view title) {
  console::SetScreenBackground();
  if (!full_access) {
    RefusalScreen();
    return false;
  }
  console::ClearScreen();
  console::LowIntensity();
  console::WriteTextAt(30, 1, base::kProductName);
  console::WriteTextAt(title_column, 2, title);
  return true;
}

}  // namespace program
