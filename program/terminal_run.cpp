#include "program/terminal_run.h"

#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/screen.h"
#include "platform/terminal.h"
#include "printing/printer.h"
#include "program/update_waiting.h"
#include "records/store.h"

namespace program {

int RunOnTheTerminal(std::string_view program, records::Store& store,
                     const std::function<int(console::Console&)>& screens) {
  int code = 0;
  console::Console con;  // the run's, for every screen and after them
  {
    platform::Terminal terminal(platform::TerminalSettings::FromEnvironment());
    console::StartConsole(terminal, terminal.Colour(), con);
    // Whatever waits for another process meanwhile says so on row 25.
    const records::RunWaitingScope waiting(store, PersonWaiting(con));
    code = screens(con);
    platform::SetDevice(nullptr);
  }
  const std::string name(program);
  for (const std::string& note : printing::TakeNotesAfterTheRun(con))
    std::printf("%s: %s\n", name.c_str(), note.c_str());
  return code;
}

}  // namespace program
