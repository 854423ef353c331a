/*
 * Clears the screen, beeps, shows the refusal and a prompt, and holds until a key code is read.
 */
#include "console/refusal_screen.h"

#include "console/key_reader.h"
#include "console/screen.h"
#include "console/text_writer.h"

namespace console {

void RefusalScreen() {
  console::ClearScreen();
  console::WriteText("\a");
  console::WriteTextAt(12, 12, "*** User Not Logged On With System Password ***");
  console::WriteTextAt(1, 24, "hit any 'key' to continue");
  // The prompt fills columns 1 to 25, so one blank stays before the cursor.
  console::MoveCursor(27, 24);
  console::ReadKeyCode();
}

}  // namespace console
