#pragma once
#include "console/console.h"
#include "records/lock_waiting.h"

namespace program {

// How a person waits for another's change: row 25 says "Waiting for
// another user..." and whose process holds the lock while it waits, and
// Esc gives the wait up.  Each screen's update takes its own; the run's
// screens wait so for everything else (program/terminal_run.h).
records::UpdateWaiting PersonWaiting(console::Console& con);

}  // namespace program
