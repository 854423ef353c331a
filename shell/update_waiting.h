#pragma once
#include "console/console.h"
#include "records/folder_locks.h"

namespace shell {

// How a person's update waits for another's: row 25 says "Waiting for
// another user..." while it waits, and Esc gives the update up.  Each
// screen's update takes its own.
records::UpdateWaiting PersonWaiting(console::Console& con);

}  // namespace shell
