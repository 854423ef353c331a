#pragma once
// The command line of the full-screen programs: -C FOLDER, or --help or
// --version alone.
#include <optional>
#include <string>
#include <string_view>

namespace program {

// The exit code when the arguments end the program before it starts (the
// help or the version printed, or an unknown argument reported); nothing
// when the program is to run.  The help is the program's own text, then
// the settings and options both programs share.
// folder receives the FOLDER of -C, when given.
std::optional<int> HandleProgramOptions(int argc, char** argv, std::string_view program, std::string_view help,
                                        std::string& folder);

// Makes the folder the current directory, with where printing goes named
// from the directory the program was started in; false after a message.
bool EnterDataFolder(const std::string& folder, std::string_view program);

}  // namespace program
