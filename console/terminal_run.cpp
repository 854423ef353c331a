/*
 * Runs the screens on a terminal that lives only for the inner block, and prints the notes left by
 * the run once that block has ended.
 */
#include "console/terminal_run.h"

#include <cstdio>
#include <string>

#include "console/console_state.h"
#include "console/printer.h"
#include "console/screen.h"
#include "platform/terminal.h"

namespace console {

int RunOnTheTerminal(std::string_view program, const std::function<int()>& screens) {
  int code = 0;
  {
    platform::Terminal terminal(platform::TerminalSettings::FromEnvironment());
    ConsoleState state;  // the run's
    StartConsole(terminal, terminal.Colour(), state);
    code = screens();
    // The device pointer is cleared while the terminal still exists, so it never points at a
    // destroyed one.
    platform::SetDevice(nullptr);
    UseRunState(nullptr);
  }
  const std::string name(program);
  for (const std::string& note : TakeNotesAfterTheRun()) std::printf("%s: %s\n", name.c_str(), note.c_str());
  return code;
}

}  // namespace console
