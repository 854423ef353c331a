#pragma once
#include "records/session.h"

namespace shell {

// REQUIRE PASSWORDS: the system password and whether users must log on.
void SystemPasswordScreen(records::Session& session);

}  // namespace shell
