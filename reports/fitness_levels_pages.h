#pragma once
// The printed pages of the fitness levels report.
#include <string>
#include "console/console.h"
#include "records/store.h"

namespace reports {

// The whole run: the master files read, the levels printed as one job.
void PrintFitnessLevels(console::Console& con, records::Store& store, int month, const std::string& date_text);

}  // namespace reports
