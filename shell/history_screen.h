#pragma once
#include "console/console.h"
#include "records/session.h"

namespace shell {

// VIEW AEROBIC HISTORY: a user's entries newest first, the totals of any
// month, and deleting an entry.
void HistoryScreen(console::Console& con, const records::Session& session);

}  // namespace shell
