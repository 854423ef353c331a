#pragma once
// The main menu and the maintenance menu of the diary.
#include <cstdint>

#include "records/session.h"

namespace shell {

// Runs the main menu until EXIT TO DOS or Esc.
void MainMenuLoop(records::Session& session);

}  // namespace shell
