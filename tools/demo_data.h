#pragma once
// A handful of users with half a year of plausible exercise, for trying the
// diary out.  Every entry goes through the storing step of the logging
// screen, so the totals agree with the histories.
#include <string>
#include "records/store.h"

namespace tools {

// Writes the users' master and history files into the current directory;
// returns the number of entries logged.
int WriteDemoUsers(records::Store& store);

// The users' IDs, names and personal passwords, a line each, for the person
// who made the folder: with the login switched on they log on with these.
std::string DemoUsersText();

}  // namespace tools
