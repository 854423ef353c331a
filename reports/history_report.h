#pragma once
#include "console/console.h"
#include "records/session.h"

namespace reports {

// DETAIL/SUMMARY REPORTS: the aerobic history of a range of users, in
// detail for a month or the year, or as a month's summary.
void HistoryReport(console::Console& con, const records::Session& session);

}  // namespace reports
