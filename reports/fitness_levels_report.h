#pragma once
#include <string>

namespace reports {

// FITNESS LEVELS REPORT: every user under the fitness level of a month, a
// level a group of pages.  Reserved to the person in charge.
void FitnessLevelsReport();

// The whole run: the master files read, the levels printed as one job.
void PrintFitnessLevels(int month, const std::string& date_text);

}  // namespace reports
