// diary: the exercise diary.  It works on the data files of the current
// directory and takes no options.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/diary_group.h"
#include "platform/io_error.h"
#include "program/program_options.h"
#include "program/terminal_run.h"
#include "records/file_names.h"
#include "records/password_file.h"
#include "records/store.h"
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
    "\n"
    "Keys:\n"
    "  Enter, Down    accept the field and go on\n"
    "  Up             back to the field before\n"
    "  Esc            leave the screen (nothing is saved)\n"
    "  Home, End      the start or end of a field; the first or last item of a list\n"
    "  Left, Right    move in a field; the next word of a choice bar\n"
    "  Ins, Del       insert or overtype; delete the character\n"
    "  Alt-D          empty the field\n"
    "  F1             a month's totals in the history; the standards in the code list\n"
    "  F2             in the history list: the chart of the user's year\n"
    "  PgDn, PgUp     a page down or up in a list; the two pages of the chart\n"
    "  Space          tick a row of a list; the next word of a choice bar\n"
    "  digits         choose a menu item by its number\n"
    "  mouse          left click chooses, right button is Esc, the wheel scrolls\n"
    "\n";

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: the diary's group, when installed with one, is set aside.
  if (!platform::SetDiaryGroupAside("diary")) return 2;
  std::string folder;
  if (const std::optional<int> code = program::HandleProgramOptions(argc, argv, "diary", kHelp, folder)) return *code;
  if (!program::EnterDataFolder(folder, "diary")) return 2;
  // No diary here: the run-time error report, and what to do, on one line.
  if (!records::DiaryInFolder()) {
    const std::string line =
        platform::ReportLine("diary", platform::dos_error::kFileNotFound, records::kPasswordFileName) + ": " +
        std::string(records::kNoDiaryHint) + "\n";
    std::fputs(line.c_str(), stderr);
    return platform::dos_error::kFileNotFound;
  }
  records::Store store;
  const int code = program::RunOnTheTerminal("diary", store, [&store](console::Console& con) {
    // On the terminal already: a wait for another process is named on row 25.
    store.LockFolder();
    store.Recover();  // an update cut short last time is finished or taken back first
    return shell::RunDiary(con, store);
  });
  store.CheckpointAtLeaving();
  return code;
}
