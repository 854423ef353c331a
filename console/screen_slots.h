#pragma once
// Ten numbered copies of the whole screen and its cursor.
namespace console {

inline constexpr int kScreenSlots = 10;

void SaveScreen(int slot);     // creates the slot if needed
void RestoreScreen(int slot);  // the slot stays
void DisposeScreen(int slot);

}  // namespace console
