// diary: the exercise diary.  It works on the data files of the current
// directory and takes no options.
#include <cstdio>
#include <string_view>

#include "console/screen.h"
#include "platform/terminal.h"
#include "records/user_update.h"
#include "shell/instance_lock.h"
#include "shell/program.h"
#include "shell/startup_screen.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: diary\n"
    "\n"
    "The VANDIROX ZENTRAVOLIX exercise diary.  Start it in the folder that holds\n"
    "the diary's data files (vexapw.dat, made once with diary-init); it works\n"
    "full-screen in the terminal and is left with EXIT TO DOS or Esc.\n"
    "\n"
    "Settings (environment): NO_COLOR, DIARY_MOUSE=off|motion, DIARY_PRINTER.\n"
    "  --help     this text\n"
    "  --version  the version\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view arg = argv[1];
    if (argc == 2 && arg == "--help") {
      std::fputs(kHelp.data(), stdout);
      return 0;
    }
    if (argc == 2 && arg == "--version") {
      std::printf("diary %s\n", shell::kVersion.data());
      return 0;
    }
    std::fprintf(stderr, "diary: takes no arguments; '%s' is not known (see diary --help)\n", argv[1]);
    return 2;
  }
  shell::LockDataDirectory();
  records::RecoverAllUsers();  // an update cut short last time is finished or taken back first
  platform::Terminal terminal(platform::TerminalSettings::FromEnvironment());
  console::StartConsole(terminal, terminal.Colour());
  return shell::RunDiary();
}
