#pragma once
#include <string>
#include <vector>

#include "console/console.h"
#include "reference/standards_tables.h"

namespace reference {

// The screen text of an exercise code's award standards.
const RequirementScreenText& RequirementScreenOf(int code);
// The page's lines as they stand inside its frame, from the row below its
// top: headings, numbered points with their figures filled in, and an
// empty line before each further heading.
std::vector<std::string> PageLines(const Page& page);

// Shows the code's pages, each followed by the pause; true when the right
// button at the last pause leaves the reference screens.
bool RequirementScreen(console::Console& con, int code);
// F1 on the code list; true as above.
bool QualifyingStandardsScreen(console::Console& con);

// The pause after each page: true when the right button ended it.
bool Pause(console::Console& con);

}  // namespace reference
