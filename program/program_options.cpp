/*
 * Settles the command line before a program opens its screens. The first step only recognizes the
 * arguments and hands back the folder; the second enters it, and must come after the first has
 * said that the program is to run.
 */
#include "program/program_options.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/product_name.h"
#include "platform/printer_port.h"
#include "records/folder_calls.h"

namespace program {

namespace {
constexpr std::string_view kSharedHelp =
    "Settings (environment): NO_COLOR, DIARY_MOUSE=off|motion, DIARY_PRINTER,\n"
    "ESCDELAY (milliseconds a lone Esc is waited on, default 50).\n"
    "  -C FOLDER  the diary's folder (default: the current directory); a\n"
    "             DIARY_PRINTER file and printer.txt are named from where the\n"
    "             program was started\n"
    "  --help     this text\n"
    "  --version  the version\n";
}  // namespace

std::optional<int> HandleProgramOptions(int argc, char** argv, std::string_view program, std::string_view help,
                                        std::string& folder) {
  // A string_view need not end in a zero byte, which %s relies on, hence the copy.
  const std::string name(program);
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fwrite(help.data(), 1, help.size(), stdout);
    std::fwrite(kSharedHelp.data(), 1, kSharedHelp.size(), stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("%s %s\n", name.c_str(), std::string(base::kVersion).c_str());
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The caller passes folder in empty. A -C with nothing after it, or a second one once folder
    // is set, falls through to the message and code 2, as does --help after -C FOLDER.
    if (arg == "-C" && i + 1 < argc && folder.empty()) {
      folder = argv[++i];
      continue;
    }
    std::fprintf(stderr, "%s: takes only -C FOLDER; '%s' is not known (see %s --help)\n", name.c_str(), argv[i],
                 name.c_str());
    return 2;
  }
  return std::nullopt;
}

bool EnterDataFolder(const std::string& folder, std::string_view program) {
  if (folder.empty()) return true;  // started in the folder: names stay as given
  char here[4096];
  // Noted before the change of directory, since afterwards getcwd would give the data folder.
  if (::getcwd(here, sizeof here) != nullptr) platform::SetStartDirectory(here);
  if (records::EnterFolderDirectory(folder) == 0) return true;
  std::fprintf(stderr, "%s: cannot enter %s: %s\n", std::string(program).c_str(), folder.c_str(), std::strerror(errno));
  return false;
}

}  // namespace program
