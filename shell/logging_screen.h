#pragma once
#include "console/console.h"
#include "console/menu.h"
#include "records/session.h"

namespace shell {

// LOG IN EXERCISES: entries one after the other, each worked out, confirmed
// and stored in date order.
void LoggingScreen(console::Console& con, const records::Session& session);

// The code list menu: the fifty items in three columns without a frame.
void BuildCodeListMenu(console::Console& con, console::MenuRecord& menu);

}  // namespace shell
