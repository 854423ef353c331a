// diary: the exercise diary.  It works on the data files of the current
// directory and takes no options.
#include <optional>
#include <string_view>

#include "console/program_options.h"
#include "console/screen.h"
#include "platform/terminal.h"
#include "records/folder_locks.h"
#include "records/user_update.h"
#include "shell/program.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: diary\n"
    "\n"
    "The VANDIROX ZENTRAVOLIX exercise diary.  Start it in the folder that holds\n"
    "the diary's data files (vexapw.dat, made once with diary-init); it works\n"
    "full-screen in the terminal and is left with EXIT TO DOS or Esc.\n"
    "\n"
    "When passwords are required, each user logs on with his or her ID and\n"
    "personal password; the person in charge logs on with the system password\n"
    "and user ID 0 (or Enter on the empty ID), which opens every screen.\n"
    "\n";

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> code = console::HandleProgramOptions(argc, argv, "diary", kHelp)) return *code;
  records::LockDataDirectory();
  records::RecoverAllUsers();  // an update cut short last time is finished or taken back first
  platform::Terminal terminal(platform::TerminalSettings::FromEnvironment());
  console::StartConsole(terminal, terminal.Colour());
  return shell::RunDiary();
}
