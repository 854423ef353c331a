#pragma once
#include <string_view>
#include "console/console.h"

// The refusal screen of the screens reserved to the person in charge.
namespace program {

// What ends the refusal screen: any key or mouse button, or (the reports'
// own, which read the keyboard directly) only a key of the keyboard.
enum class Dismissal { AnyKey, KeyboardOnly };

// "*** User Not Logged On With System Password ***" until a key is pressed.
void RefusalScreen(console::Console& con, Dismissal dismissal = Dismissal::AnyKey);

// The start of a screen reserved to the person in charge: without
// FullAccess the refusal screen and false; otherwise the cleared screen
// with the product name, the title at title_column of row 2, low intensity.
bool ReservedScreen(console::Console& con, bool full_access, int title_column, std::string_view title);

}  // namespace program
