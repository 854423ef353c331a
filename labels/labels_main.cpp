// labels: mailing labels for a range of the diary's users.  It works on the
// master files of the current directory, reads nothing else and takes no
// options.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "labels/labels_screen.h"
#include "platform/diary_group.h"
#include "platform/printer_port.h"
#include "program/program_options.h"
#include "program/shared_folder_password.h"
#include "program/terminal_run.h"
#include "records/password_file.h"
#include "records/store.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: labels\n"
    "\n"
    "Prints mailing labels (3-1/2\" x 15/16\", six lines each) for a range of\n"
    "the diary's users.  Start it in the folder that holds the diary's data\n"
    "files; it only reads the users' master files and may run beside a diary.\n"
    "\n";

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: the diary's group, when installed with one, is set aside.
  if (!platform::SetDiaryGroupAside("labels")) return 2;
  std::string folder;
  if (const std::optional<int> code = program::HandleProgramOptions(argc, argv, "labels", kHelp, folder)) return *code;
  if (!program::EnterDataFolder(folder, "labels")) return 2;
  if (!program::SystemPasswordGiven("labels")) return 2;
  if (!records::DiaryInFolder()) {
    std::fprintf(stderr, "labels: %s\n", std::string(records::kNoDiaryHint).c_str());
    return 2;
  }
  // Labels have no pages to look at: "screen:DEST" prints them to DEST, and
  // "screen" alone to printer.txt.
  std::optional<platform::LinePrinter> labels_printer;
  const platform::PrinterDestination destination = platform::PrinterDestination::FromEnvironment();
  if (destination.kind == platform::PrinterDestination::Kind::Screen) {
    labels_printer.emplace(platform::PrinterDestination::Parse(destination.target));
    platform::SetPrinter(&*labels_printer);
  }
  records::Store store;
  return program::RunOnTheTerminal("labels", store, [&store](console::Console& con) {
    store.LockFolder();  // shared: beside diaries, never beside a year-end
    store.Recover();     // the first in the folder after a cut finishes what it left
    labels::LabelsScreen(con, store);
    return 0;
  });
}
