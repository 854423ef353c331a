#pragma once
#include "console/console.h"
#include "records/login_guard.h"
#include "records/session.h"

namespace shell {

// Asks for a user ID and password on rows 23 and 24, three tries at most.
// False when the program is to end (Esc, or the third wrong password).  In
// a folder shared by accounts each try waits until `guard` lets it be
// judged, counting down on row 24 (the system's clock and log when none
// is given), and an empty personal password opens nothing.
bool Login(console::Console& con, records::Session& session, records::LoginGuard* guard = nullptr);

}  // namespace shell
