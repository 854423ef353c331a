#pragma once
// Layer reference: the code list and the award standards; includes reports/ and what reports/ may include.
#include <string>
#include "console/console.h"

namespace reference {

// CODE LIST/PSA REQUIREMENTS: the fifty codes with the entry fields each
// takes; Enter on a code shows its award standards, F1 the qualifying
// standards.
void CodeListScreen(console::Console& con);

// The code list row of a code (1..50): the name, then a mark under the
// header word of every column the code takes.
std::string CodeListRow(int code);

}  // namespace reference
