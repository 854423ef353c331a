#pragma once
// diary-check --repair: each user's current-year totals, points, calories
// and fitness levels made what the history gives, as the check expects them
// (exercise/history_totals.h), and the damage of a history or a master
// record (tools/history_faults.h, records/whole_records.h) taken out and
// kept aside beside it (records/kept_aside.h).  One update of every
// changed user's files, made under the update lock beside running diaries:
// all of it or nothing.  A user whose files it cannot rebuild (one of them
// missing, no plain file, a master file of another size) is left as it
// is, for the check to report.
#include <functional>
#include <string>

#include "records/store.h"

namespace tools {

struct RepairCounts {
  int users = 0;  // users whose files were changed
  int kept = 0;   // files made with what was taken out
};

// Users from..to; each thing done is told to `say` as a line once the
// update is made.
RepairCounts RepairFolder(records::Store& store, int from_user, int to_user,
                          const std::function<void(const std::string&)>& say);

}  // namespace tools
