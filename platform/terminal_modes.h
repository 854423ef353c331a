#pragma once
// Raw mode on the alternate screen, and putting the terminal back the way it
// was.  Restoring is async-signal-safe so that signal handlers can use it.
namespace platform {

enum class MouseMode { Off, Clicks, Motion };

// Saves the terminal's modes and switches to raw mode on the alternate
// screen with autowrap off.  False when in_fd is not a terminal.
bool EnterTerminalModes(int in_fd, int out_fd, MouseMode mouse);

// Raw mode and the alternate screen again after the program was stopped.
void ReenterTerminalModes();

// Modes, cursor, colours and screen as they were; does nothing when the
// terminal is not in raw mode.
void RestoreTerminal();

bool TerminalModesActive();

}  // namespace platform
