#pragma once
// Layer reports: every printed report; includes program/ and the layers below it, with exercise/ and records/.
#include "console/console.h"
#include "records/session.h"

namespace reports {

// PRINT AEROBIC HISTORY: the menu of the four reports.
void ReportMenu(console::Console& con, const records::Session& session);

}  // namespace reports
