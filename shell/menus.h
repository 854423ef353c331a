#pragma once
// The main menu and the maintenance menu of the diary.
#include <cstdint>

#include "console/console.h"
#include "records/session.h"

namespace shell {

// Runs the main menu until EXIT TO DOS or Esc.
void MainMenuLoop(console::Console& con, records::Session& session);

}  // namespace shell
