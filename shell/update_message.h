#pragma once
#include "console/console.h"
#include "exercise/data_updates.h"

namespace shell {

// Shows on row 25 why an update of the user changed nothing, when it did
// not, until a key is pressed.
void TellOutcome(console::Console& con, exercise::UpdateOutcome outcome, int user_id);

// When the user's files are damaged (records/whole_records.h), says so on
// row 25 until a key is pressed: every update of the user is refused.
// True when they are.
bool TellIfDamaged(console::Console& con, records::Store& store, int user_id);

}  // namespace shell
