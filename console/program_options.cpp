/*
 * Answers a lone --help or --version on standard output with exit code 0, reports anything else on
 * standard error with exit code 2, and returns nothing when there are no arguments, so that the
 * caller goes on.
 */
#include "console/program_options.h"

#include <cstdio>
#include <string>

#include "console/product_name.h"

namespace console {

namespace {
constexpr std::string_view kSharedHelp =
    "Settings (environment): NO_COLOR, DIARY_MOUSE=off|motion, DIARY_PRINTER,\n"
    "ESCDELAY (milliseconds a lone Esc is waited on, default 50).\n"
    "  --help     this text\n"
    "  --version  the version\n";
}  // namespace

std::optional<int> HandleProgramOptions(int argc, char** argv, std::string_view program, std::string_view help) {
  if (argc <= 1) return std::nullopt;
  const std::string_view arg = argv[1];
  // With a further argument, as in "--help x", neither option matches and the call ends in code 2.
  if (argc == 2 && arg == "--help") {
    std::fwrite(help.data(), 1, help.size(), stdout);
    std::fwrite(kSharedHelp.data(), 1, kSharedHelp.size(), stdout);
    return 0;
  }
  if (argc == 2 && arg == "--version") {
    // The copies give %s the closing zero that a string_view need not have.
    std::printf("%s %s\n", std::string(program).c_str(), std::string(kVersion).c_str());
    return 0;
  }
  std::fprintf(stderr, "%s: takes no arguments; '%s' is not known (see %s --help)\n", std::string(program).c_str(),
               argv[1], std::string(program).c_str());
  return 2;
}

}  // namespace console
