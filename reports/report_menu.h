#pragma once
namespace reports {

// PRINT AEROBIC HISTORY: the menu of the four reports.
void ReportMenu();

}  // namespace reports
