#pragma once
#include "console/console.h"
#include "records/session.h"

namespace shell {

// REQUIRE PASSWORDS: the system password and whether users must log on.
void SystemPasswordScreen(console::Console& con, records::Session& session);

}  // namespace shell
