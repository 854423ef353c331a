#pragma once
// Who is logged on: the logon record read again by every screen, the
// FullAccess rule and the refusal screen of the reserved screens.
#include "records/logon_record.h"

namespace shell {

// Opens the password file, reads the logon record and closes the file.
records::LogonRecord ReadLogon();

// A system-password logon, or no login required.
bool FullAccess(const records::LogonRecord& logon);

// "*** User Not Logged On With System Password ***" until a key is pressed.
void RefusalScreen();

// The screen background of the system: blue on a colour display, else black.
void SetScreenBackground();

}  // namespace shell
