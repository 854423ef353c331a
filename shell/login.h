#pragma once
#include "console/console.h"
#include "records/session.h"

namespace shell {

// Asks for a user ID and password on rows 23 and 24, three tries at most.
// False when the program is to end (Esc, or the third wrong password).
bool Login(console::Console& con, records::Session& session);

}  // namespace shell
