#pragma once
// Layer program: a full-screen program's frame; includes printing/, console/, records/, platform/ and base/.
// A full-screen program's run on the terminal: the terminal taken over, a
// console of the run's own, the screens (every wait for another process's
// lock meanwhile shown on row 25, Esc giving up), and once the terminal is
// the shell's again, where the print jobs told after the run went.
#include <functional>
#include <string_view>

#include "console/console.h"
#include "records/store.h"

namespace program {

// The screens' exit code.  The store's waits meanwhile are the screens'.
int RunOnTheTerminal(std::string_view program, records::Store& store,
                     const std::function<int(console::Console&)>& screens);

}  // namespace program
