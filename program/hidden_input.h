#pragma once
// A line typed on the terminal without showing it (a password), for the
// programs that ask before their screens, or without any.
#include <optional>
#include <string>

namespace program {

// The prompt written to the terminal (/dev/tty), the line typed with the
// echo off; echo is back whatever ends the program meanwhile.  Nothing
// when there is no terminal.
std::optional<std::string> ReadHiddenLine(const char* prompt);

}  // namespace program
