#pragma once
#include "records/session.h"

namespace shell {

// ADD/CHANGE/DELETE USERS: personal data of any user with FullAccess, of
// the logged-on user otherwise.
void UsersScreen(const records::Session& session);

}  // namespace shell
