#pragma once
// Ten numbered copies of the whole screen and its cursor.
#include "console/console.h"
namespace console {

void SaveScreen(Console& con, int slot);     // creates the slot if needed
void RestoreScreen(Console& con, int slot);  // the slot stays
void DisposeScreen(Console& con, int slot);

// Runs the action with the screen saved in the slot, and puts it back after.
template <typename Action>
void WithScreenSaved(Console& con, int slot, Action&& action) {
  SaveScreen(con, slot);
  action();
  RestoreScreen(con, slot);
  DisposeScreen(con, slot);
}

}  // namespace console
