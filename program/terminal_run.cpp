#include "program/terminal_run.h"

#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/screen.h"
#include "platform/terminal.h"
#include "printing/printer.h"

namespace program {

int RunOnTheTerminal(std::string_view program, const std::function<int(console::Console&)>& screens) {
  int code = 0;
  console::Console con;  // the run's, for every screen and after them
  {
    platform::Terminal terminal(platform::TerminalSettings::FromEnvironment());
    console::StartConsole(terminal, terminal.Colour(), con);
    code = screens(con);
    platform::SetDevice(nullptr);
  }
  const std::string name(program);
  for (const std::string& note : printing::TakeNotesAfterTheRun(con))
    std::printf("%s: %s\n", name.c_str(), note.c_str());
  return code;
}

}  // namespace program
