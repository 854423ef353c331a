#include "console/program_options.h"

#include <cstdio>
#include <string>

#include "console/product_name.h"

namespace console {

std::optional<int> HandleProgramOptions(int argc, char** argv, std::string_view program, std::string_view help) {
  if (argc <= 1) return std::nullopt;
  const std::string_view arg = argv[1];
  if (argc == 2 && arg == "--help") {
    std::fwrite(help.data(), 1, help.size(), stdout);
    return 0;
  }
  if (argc == 2 && arg == "--version") {
    std::printf("%s %s\n", std::string(program).c_str(), std::string(kVersion).c_str());
    return 0;
  }
  std::fprintf(stderr, "%s: takes no arguments; '%s' is not known (see %s --help)\n", std::string(program).c_str(),
               argv[1], std::string(program).c_str());
  return 2;
}

}  // namespace console
