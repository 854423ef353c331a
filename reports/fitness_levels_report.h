#pragma once
#include "console/console.h"
#include "records/session.h"

namespace reports {

// FITNESS LEVELS REPORT: every user under the fitness level of a month, a
// level a group of pages.  Reserved to the person in charge.
void FitnessLevelsReport(console::Console& con, const records::Session& session);

}  // namespace reports
