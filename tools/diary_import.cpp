// diary-import: history entries from CSV stored as if they had been logged
// one by one: points, calories, monthly totals and fitness levels, the
// history in date order.  Every row is checked first; one bad row and
// nothing is imported.  The whole import is one update of the users' files.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/diary_group.h"
#include "records/folder_locks.h"
#include "records/user_update.h"
#include "tools/history_import.h"
#include "tools/tool_options.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: diary-import [-C FOLDER] [--dry-run] history FILE.csv\n"
    "\n"
    "Stores the history entries of FILE.csv (- for standard input) in the diary\n"
    "of FOLDER (default: the current directory) exactly as the logging screen\n"
    "would: points, calories, monthly totals and fitness levels are worked out\n"
    "and the entries go into each user's history in date order.\n"
    "\n"
    "The CSV is that of diary-export history: a header row naming the columns\n"
    "(any order; others are ignored), of which user_id, date (YYYY-MM-DD),\n"
    "code, minutes, second and third are needed; second and third may be\n"
    "empty where the code has no such field.  A file saved by a spreadsheet\n"
    "may start with a byte-order mark, and may separate its fields with\n"
    "semicolons and write decimal commas (when the header row holds no\n"
    "comma); dates stay YYYY-MM-DD.  Every row is checked first\n"
    "(the user exists, the date is one, the code is 1 to 50, the values are\n"
    "within the ranges of the logging screen's fields); every bad row is\n"
    "reported with its line, and then nothing is imported.  The import is one\n"
    "update: a cut at any moment leaves all of it or none of it.  It may run\n"
    "beside diaries on the same folder.\n"
    "\n"
    "  -C FOLDER  the data folder\n"
    "  --dry-run  check and show what would be stored, store nothing\n"
    "  --help, --version\n";

constexpr std::string_view kProgram = "diary-import";

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: the diary's group, when installed with one, is set aside.
  if (!platform::SetDiaryGroupAside(kProgram)) return 2;
  tools::CommonOptions common;
  bool dry_run = false;
  std::vector<std::string> positional;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (tools::TakeCommonOption(args, i, common, kHelp, kProgram)) {
      if (common.done) return common.exit_code;
      continue;
    }
    if (args[i] == "--dry-run") {
      dry_run = true;
    } else if (args[i].starts_with("--")) {
      return tools::NotKnown(kProgram, args[i]);
    } else {
      positional.emplace_back(args[i]);
    }
  }
  if (positional.size() != 2 || positional[0] != "history") {
    return tools::Usage(kProgram, "usage: diary-import [-C FOLDER] [--dry-run] history FILE.csv");
  }
  // The file is read before the folder changes, so that a relative name means what it says.
  const std::string path = positional[1] == "-" ? "-" : std::filesystem::absolute(positional[1]).string();
  if (!tools::EnterFolder(common, kProgram)) return 2;
  records::Store store;
  store.LockFolder();  // shared: beside diaries, never beside a year-end
  store.Recover();
  const int code = tools::ImportHistory(store, path, dry_run);
  store.CheckpointAtLeaving();
  return code;
}
