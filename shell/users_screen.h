#pragma once
#include "records/master_record.h"

namespace shell {

// ADD/CHANGE/DELETE USERS: personal data of any user with FullAccess, of
// the logged-on user otherwise.
void UsersScreen();

// The record stored as user user_id's master file, with that ID written
// into it whatever the record held, and a history file with its header
// when the user has none: one update.
void SaveUser(int user_id, records::MasterRecord m);
// Both files of the user removed, as one update.
void DeleteUser(int user_id);

}  // namespace shell
