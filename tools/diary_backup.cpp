// diary-backup: a copy of a diary folder as one moment, checked.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/diary_group.h"
#include "records/folder_locks.h"
#include "tools/folder_backup.h"
#include "tools/folder_check.h"
#include "tools/tool_options.h"

namespace {

// Copies a diary folder into a new or empty one and checks the copy. All that can be refused is
// settled first: the arguments, then the destination, then the way into the source folder. One
// Store, holding the shared folder lock, then serves both the copying and the check, and the
// current directory is moved into the copy between the two. The exit code so tells whether the
// copy is sound.
constexpr std::string_view kProgram = "diary-backup";

constexpr std::string_view kHelp =
    "Usage: diary-backup [-C FOLDER] DEST\n"
    "\n"
    "Copies the diary in FOLDER (default: the current directory) into DEST, a new\n"
    "or empty folder (made readable by you only), as it is at one moment: the\n"
    "copy is made while the update lock holds every change off, so it holds\n"
    "each change whole or not at all.  Only the data files are copied\n"
    "(vexapw.dat, vexaNNN.dat, histNNN.dat); the copy is then checked as\n"
    "diary-check does.  To restore, copy the files of DEST into an empty folder.\n"
    "The copy holds every password: keep it as safe as the folder.\n"
    "\n"
    "  -C FOLDER   the diary's folder\n"
    "  --help      this text\n"
    "  --version   the version\n"
    "\n"
    "Exit code 0 when the copy checks sound, 1 when it does not, 2 when no copy\n"
    "was made.\n";

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: the diary's group, when installed with one, is set aside.
  if (!platform::SetDiaryGroupAside(kProgram)) return 2;
  tools::CommonOptions o;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // TakeCommonOption serves several tools, so the options that mean nothing for a whole-folder
    // copy are turned away before it sees them.
    if (a == "-o" || a == "--user" || a == "--from-user" || a == "--to-user") {
      return tools::NotKnown(kProgram, a);
    }
    if (tools::TakeCommonOption(args, i, o, kHelp, kProgram)) {
      if (o.done) return o.exit_code;
      continue;
    }
    if (!a.empty() && a[0] == '-') return tools::NotKnown(kProgram, a);
    positional.emplace_back(a);
  }
  if (positional.size() != 1) return tools::Usage(kProgram, "say where the copy goes: diary-backup [-C FOLDER] DEST");
  // Named from where the program was started.
  const std::string destination = std::filesystem::absolute(positional[0]).lexically_normal().string();
  std::error_code error;
  // A missing destination passes. The directory test comes before is_empty, which is also true of
  // a plain file of zero length.
  if (std::filesystem::exists(destination, error) &&
      (!std::filesystem::is_directory(destination, error) || !std::filesystem::is_empty(destination, error))) {
    return tools::Usage(kProgram, destination + " is there and not an empty folder: nothing copied");
  }
  // This changes the current directory, so the destination had to be made absolute before: started
  // in /home/u with "-C /srv/diary copy", the copy still goes to /home/u/copy.
  if (!tools::EnterFolder(o, kProgram)) return 2;
  const std::string source = std::filesystem::current_path().string();
  // An empty source folder would pass the test for an empty destination. The comparison is by the
  // folder itself, so another spelling or a link to it is caught too.
  if (std::filesystem::equivalent(source, destination, error)) {
    return tools::Usage(kProgram, "the copy cannot go into the diary's own folder");
  }
  records::Store store;
  store.LockFolder();  // shared: beside diaries, never beside a year-end
  const tools::BackupResult copied = tools::BackUpFolder(store, destination);
  // CheckFolder is given no folder and works in the current one, hence the move, which must wait
  // until the copying is done.
  if (::chdir(destination.c_str()) != 0) return tools::Usage(kProgram, "cannot enter " + destination);
  // Every user ID is covered, and notes are passed over: only damage is printed and counts against
  // the copy.
  const tools::CheckCounts counts = tools::CheckFolder(store, 1, records::kLastUserId, [](const tools::Finding& f) {
    if (f.damage) std::printf("%s\n", tools::FindingLine(f).c_str());
  });
  std::printf("%s: %d files copied to %s (changes held off for %.1f ms); the copy %s\n", std::string(kProgram).c_str(),
              copied.files, destination.c_str(), copied.locked.count() / 1000.0,
              counts.damage == 0 ? "checks sound" : "has damage (see diary-check)");
  return counts.damage == 0 ? 0 : 1;
}
