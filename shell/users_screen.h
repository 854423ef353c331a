#pragma once
#include "console/console.h"
#include "records/session.h"

namespace shell {

// ADD/CHANGE/DELETE USERS: personal data of any user with FullAccess, of
// the logged-on user otherwise.
void UsersScreen(console::Console& con, const records::Session& session);

}  // namespace shell
