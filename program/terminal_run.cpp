#include "program/terminal_run.h"

#include <cstdio>
#include <string>

#include "console/console_state.h"
#include "console/screen.h"
#include "platform/terminal.h"
#include "printing/printer.h"

namespace program {

int RunOnTheTerminal(std::string_view program, const std::function<int()>& screens) {
  int code = 0;
  {
    platform::Terminal terminal(platform::TerminalSettings::FromEnvironment());
    console::ConsoleState state;  // the run's
    console::StartConsole(terminal, terminal.Colour(), state);
    code = screens();
    platform::SetDevice(nullptr);
    console::UseRunState(nullptr);
  }
  const std::string name(program);
  for (const std::string& note : printing::TakeNotesAfterTheRun()) std::printf("%s: %s\n", name.c_str(), note.c_str());
  return code;
}

}  // namespace program
