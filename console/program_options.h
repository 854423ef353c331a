#pragma once
// The command line of the full-screen programs: no arguments, or --help or
// --version alone.
#include <optional>
#include <string_view>

namespace console {

// The exit code when the arguments end the program before it starts (the
// help or the version printed, or an unknown argument reported); nothing
// when the program is to run.  The help is the program's own text, then
// the settings and options both programs share.
std::optional<int> HandleProgramOptions(int argc, char** argv, std::string_view program, std::string_view help);

}  // namespace console
