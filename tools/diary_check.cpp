// diary-check: a diary folder checked without changing it, beside running
// diaries; with --repair its totals rebuilt from the histories and the
// damage kept aside first.  Exit 0 sound (notes allowed), 1 damage, 2 it
// could not run.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/diary_group.h"
#include "records/file_names.h"
#include "records/folder_locks.h"
#include "records/redo_log_aside.h"
#include "records/user_update.h"
#include "tools/folder_check.h"
#include "tools/folder_repair.h"
#include "tools/tool_options.h"

namespace {

// Checks a diary folder and prints a line for each finding, then the counts. With --repair, Repair
// first finishes what was cut short and rebuilds the totals, using the same Store and the same
// shared folder lock as the check that follows. The exit code so describes the folder as the
// repair left it. Without --repair no recovery is run, which lets the leftovers of a cut update
// show up as findings.
constexpr std::string_view kProgram = "diary-check";

constexpr std::string_view kHelp =
    "Usage: diary-check [-C FOLDER] [--user N] [--repair]\n"
    "\n"
    "Checks the diary in FOLDER (default: the current directory) without changing\n"
    "it (but for --repair, below); diaries may run beside it.  One line for each\n"
    "finding, then the counts.\n"
    "\n"
    "Damage (exit code 1): a file that is not a whole number of records or a\n"
    "record that does not read back as stored; a password file without its two\n"
    "records; a master file without its history or a history without its master\n"
    "file, or a master record with another user's ID; a history out of date order\n"
    "(dates compared as stored, YYMMDD, so that a year 00 comes after 99); a\n"
    "leftover of an update, or an update cut short after its decision (the next\n"
    "update finishes it); a record of the redo log that the diary could not have\n"
    "written (every start stops on it until the log is set aside).\n"
    "\n"
    "Notes (exit code 0): monthly totals or fitness levels that differ from what\n"
    "the user's entries give: those since the year-end that closed the totals\n"
    "(the history may keep older ones), each total of minutes or yards held at\n"
    "32767 as the diary holds it.  They may differ for a reason: entries removed\n"
    "from the history while the totals kept them, an entry dated in a year\n"
    "closed already, a changed sex.\n"
    "\n"
    "With --repair, first each user's monthly totals, points, calories and\n"
    "fitness levels are made what the history gives, and a record cut short or\n"
    "damaged is taken out of the history (a master record that does not read\n"
    "back is written anew) and kept in a file beside it, histNNN.damaged or\n"
    "vexaNNN.damaged (never over one that is there), named in a line; all of it\n"
    "as one update, beside running diaries.  Then the folder is checked, and the\n"
    "exit code is the check's.\n"
    "\n"
    "  -C FOLDER   the diary's folder\n"
    "  --user N    only user N (and the folder's own files)\n"
    "  --repair    repair first, as above\n"
    "  --help      this text\n"
    "  --version   the version\n";

// The repair, its lines and its count; false when the folder may not be changed.
bool Repair(records::Store& store, const tools::CommonOptions& o) {
  // Asked before anything is touched, so a refusal leaves the log and the files as they were, and
  // main ends with 2 without checking.
  if (!records::MayChangeFolder()) {
    std::fprintf(stderr, "%s: this folder may not be changed from here: nothing repaired\n",
                 std::string(kProgram).c_str());
    return false;
  }
  // A log that stops every start is set aside first, with every record
  // of it that can be applied written in.
  if (!store.Log().Problem().empty()) {
    // An empty name means that no log was put aside, and then no line is printed. This has to come
    // before Recover, which works from the same log.
    if (const std::string kept = records::SetRedoLogAside(store); !kept.empty()) {
      std::printf("kept aside: %s as %s (%s)\n", std::string(records::kRedoLogFileName).c_str(), kept.c_str(),
                  "it held what no update of the diary writes");
    }
  }
  // An update cut short is finished before the repair, which would otherwise rebuild totals from
  // files that hold only part of it.
  store.Recover();
  // The user range limits only this step; the log and the recovery above concern the whole folder.
  const tools::RepairCounts counts = tools::RepairFolder(
      store, o.from_user, o.to_user, [](const std::string& line) { std::printf("%s\n", line.c_str()); });
  store.CheckpointAtLeaving();
  // The plural hangs on exactly 1: "1 user repaired", but "0 users" and "2 users".
  std::printf("%s: %d user%s repaired, %d file%s kept aside\n", std::string(kProgram).c_str(), counts.users,
              counts.users == 1 ? "" : "s", counts.kept, counts.kept == 1 ? "" : "s");
  // Output to a pipe or file is buffered, so without the flush the lines of a finished repair
  // could be lost if the check ended abnormally.
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: the diary's group, when installed with one, is set aside.
  if (!platform::SetDiaryGroupAside(kProgram)) return 2;
  tools::CommonOptions o;
  bool repair = false;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The check prints to standard output and takes one user or all, so these shared options are
    // refused before TakeCommonOption can accept them.
    if (args[i] == "-o" || args[i] == "--from-user" || args[i] == "--to-user") {
      return tools::NotKnown(kProgram, args[i]);
    }
    if (args[i] == "--repair") {
      // Only noted here. The repair starts once every argument has been read, so "--repair
      // --wrong" changes nothing.
      repair = true;
      continue;
    }
    if (tools::TakeCommonOption(args, i, o, kHelp, kProgram)) {
      if (o.done) return o.exit_code;
      continue;
    }
    // There are no positional arguments: a bare folder name is refused as well, and the folder
    // comes only from -C.
    return tools::NotKnown(kProgram, args[i]);
  }
  if (!tools::EnterFolder(o, kProgram)) return 2;
  records::Store store;
  store.LockFolder();  // shared: beside diaries, never beside a year-end
  // Repair is called only when asked for, and it must come before the check, whose counts and exit
  // code then leave out what was put right.
  if (repair && !Repair(store, o)) return 2;
  const tools::CheckCounts counts = tools::CheckFolder(store, o.from_user, o.to_user, [](const tools::Finding& f) {
    std::printf("%s\n", tools::FindingLine(f).c_str());
  });
  std::printf("%s: %d user%s checked; damage: %d, notes: %d\n", std::string(kProgram).c_str(), counts.users,
              counts.users == 1 ? "" : "s", counts.damage, counts.notes);
  // Notes do not count: damage 0 with 4 notes gives 0, a single damage gives 1.
  return counts.damage > 0 ? 1 : 0;
}
