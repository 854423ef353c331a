#pragma once
#include "records/session.h"

#include <string>
#include "console/console.h"
#include "records/store.h"

namespace reports {

// PRESIDENT SPORTS AWARDS: each user's progress towards the award of one
// of 67 sports over 122 days, with the pages to mail in when it is earned.
void AwardReport(console::Console& con, const records::Session& session);

// The whole run over the IDs from..to as one print job; the dates as
// printed, MM/DD/YY.
void PrintAwardReport(console::Console& con, records::Store& store, int category, int from, int to,
                      const std::string& start_text, const std::string& date_text);

}  // namespace reports
