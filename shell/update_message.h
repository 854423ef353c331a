#pragma once
#include "console/console.h"
#include "exercise/data_updates.h"

namespace shell {

// Shows on row 25 why an update changed nothing, when it did not, until a
// key is pressed.
void TellOutcome(console::Console& con, exercise::UpdateOutcome outcome);

}  // namespace shell
