#pragma once
#include "console/console.h"
#include "records/session.h"

namespace shell {

// YEAR END PROCESSING: the year's monthly totals closed and the history of
// other years removed, for every user.  Reserved to the person in charge.
void YearEndScreen(console::Console& con, const records::Session& session);

}  // namespace shell
