#pragma once
// The main menu and the maintenance menu of the diary.
#include <cstdint>

namespace shell {

// Runs the main menu until EXIT TO DOS or Esc.
void MainMenuLoop();

}  // namespace shell
