#pragma once
// Layer program: a full-screen program's frame; includes printing/, console/, records/, platform/ and base/.
// A full-screen program's run on the terminal: the terminal taken over, a
// console of the run's own, the screens, and once the terminal is
// the shell's again, where the print jobs told after the run went.
#include <functional>
#include <string_view>

#include "console/console.h"

namespace program {

// The screens' exit code.
int RunOnTheTerminal(std::string_view program, const std::function<int(console::Console&)>& screens);

}  // namespace program
