#pragma once
// The printed pages of the fitness levels report.
#include <string>
#include "console/console.h"

namespace reports {

// The whole run: the master files read, the levels printed as one job.
void PrintFitnessLevels(console::Console& con, int month, const std::string& date_text);

}  // namespace reports
