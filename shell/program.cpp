#include "shell/program.h"

#include "console/key_reader.h"
#include "console/screen.h"
#include "console/text_writer.h"
#include "records/file_names.h"
#include "records/folder_sharing.h"
#include "records/password_file.h"
#include "shell/login.h"
#include "shell/menus.h"
#include "shell/startup_screen.h"
#include "shell/update_message.h"

namespace shell {

int RunDiary(console::Console& con, records::Store& store) {
  console::SetScreenBackground(con);
  // The logon as it stands now is this run's until its own login changes it.
  records::Session session{store, records::ReadLogon()};  // stops the program when the file is missing
  session.shared_folder = records::InSharedFolder();
  StartupScreen(con);
  console::HighIntensity(con);
  if (session.logon.PasswordsRequired() || session.shared_folder) {
    if (!Login(con, session)) return 0;
    if (records::ValidUserId(session.logon.LogonUserId)) TellIfDamaged(con, store, session.logon.LogonUserId);
  } else {
    console::WriteTextAt(con, 1, 24, "hit any 'key' to continue");
    console::MoveCursor(27, 24);
    console::ReadKeyCode(con);
  }
  MainMenuLoop(con, session);
  return 0;
}

}  // namespace shell
