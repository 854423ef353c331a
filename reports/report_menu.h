#pragma once
#include "records/session.h"

namespace reports {

// PRINT AEROBIC HISTORY: the menu of the four reports.
void ReportMenu(const records::Session& session);

}  // namespace reports
