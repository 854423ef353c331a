#pragma once
#include <string_view>

#include "records/master_record.h"

namespace shell {

// YEAR END PROCESSING: the year's monthly totals closed and the history of
// other years removed, for every user.  Reserved to the person in charge.
void YearEndScreen();

// The current year's points and fitness levels become the previous year's;
// every other monthly total of the current year is cleared.
void CloseYear(records::MasterRecord& m);

// The run over users 1 to 999 as one update of all their files: after a cut
// at any moment either nothing has changed or the whole run is done (the
// next diary finishes it).  today: MMDDYY; the removal keeps the entries
// dated in today's year.  With removal, a user with a master file and no
// history file stops the run before anything is changed.
void ProcessYearEnd(std::string_view today, bool remove_history, bool transfer_totals);

}  // namespace shell
