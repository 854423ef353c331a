#pragma once
// Ten numbered copies of the whole screen and its cursor.
namespace console {

inline constexpr int kScreenSlots = 10;

void SaveScreen(int slot);     // creates the slot if needed
void RestoreScreen(int slot);  // the slot stays
void DisposeScreen(int slot);

// Runs the action with the screen saved in the slot, and puts it back after.
template <typename Action>
void WithScreenSaved(int slot, Action&& action) {
  SaveScreen(slot);
  action();
  RestoreScreen(slot);
  DisposeScreen(slot);
}

}  // namespace console
