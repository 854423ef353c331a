#pragma once
// What the console toolkit keeps for the whole run of a program.  The run
// owns it (the program's main, or a test) and hands it to StartConsole; the
// toolkit reaches it as it reaches the device.
namespace console {

struct ConsoleState {
  // Where the cursor starts in a field re-entered with text in it: just
  // after the text until a screen that wants it at position 1 says so
  // (logging an exercise, editing a user, the system password), and at
  // position 1 from then on, for the rest of the run.
  bool cursor_at_start = false;
};

// The state StartConsole was given; a stand-in of its own before that.
ConsoleState& RunState();
void UseRunState(ConsoleState* state);

}  // namespace console
