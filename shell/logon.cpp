/*
 * Reads the logon record from the password file anew on each call and judges from it who has full
 * access; the refusal screen waits for one key.
 */
#include "shell/logon.h"

#include "console/key_reader.h"
#include "console/screen.h"
#include "console/text_writer.h"
#include "records/password_file.h"

namespace shell {

records::LogonRecord ReadLogon() {
  records::RecordFile file = records::OpenPasswordFile();
  const records::LogonRecord logon = records::ReadLogonRecord(file);
  file.Close();
  return logon;
}

bool FullAccess(const records::LogonRecord& logon) {
  // When no passwords are required the typed one is not compared at all.
  return !logon.PasswordsRequired() || logon.LogonPassword == logon.SystemPassword;
}

void RefusalScreen() {
  console::ClearScreen();
  console::WriteText("\a");
  console::WriteTextAt(12, 12, "*** User Not Logged On With System Password ***");
  console::WriteTextAt(1, 24, "hit any 'key' to continue");
  console::MoveCursor(27, 24);
  console::ReadKeyCode();
}

void SetScreenBackground() { console::SetBackground(console::ByDisplay(1, 0)); }

}  // namespace shell
