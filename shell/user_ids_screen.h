#pragma once
#include "records/session.h"

#include <string>
#include "console/console.h"
#include "records/store.h"

namespace shell {

// PRINT USER IDS: every user with ID, personal password, name, sex, weight
// and age.  Reserved to the person in charge; the list is a secret document.
void UserIdsScreen(console::Console& con, const records::Session& session);

// The whole list as one print job; date_text as printed, MM/DD/YY.
void PrintUserIds(console::Console& con, records::Store& store, const std::string& date_text);

}  // namespace shell
