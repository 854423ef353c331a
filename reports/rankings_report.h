#pragma once
#include <cstdint>

#include "console/console.h"
#include "records/session.h"

namespace reports {

// RANKINGS REPORT: all users ranked by one monthly total.  Reserved to the
// person in charge.  menu_choice is the report menu's highlighted item
// afterwards: RANKINGS REPORT when the category menu was left before any
// category was chosen, the first item once one was.
void RankingsReport(console::Console& con, const records::Session& session, std::int16_t& menu_choice);

}  // namespace reports
