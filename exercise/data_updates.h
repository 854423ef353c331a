#pragma once
// Every change a person makes to the diary's data, in one place.  Each is
// one update of the users' files through the commit mechanism
// (records/user_update.h): whatever the moment of a cut, the files hold the
// whole old state or the whole new one.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "records/history_entry.h"
#include "records/master_record.h"
#include "records/record_file.h"

namespace exercise {

// Called with each user ID as a run over many users reaches it.
using UpdateProgress = std::function<void(int user_id)>;

// LOG IN EXERCISES: the entry, worked out already, added to the month's
// totals; the master record and the entry, inserted into the history in
// date order, stored.
void LogEntry(int user_id, records::MasterRecord& master, const records::RecordFile& history,
              const records::HistoryEntry& entry);

// diary-import: each user's entries, in the order given, worked out for the
// user's weight and added to the totals as if logged one by one, then all
// users' files stored at once.  Each worked-out entry is shown to `each`;
// with store false nothing is written.
void ImportEntries(std::map<int, std::vector<records::HistoryEntry>> by_user, bool store,
                   const std::function<void(int user_id, const records::HistoryEntry&)>& each);

// VIEW AEROBIC HISTORY: record r of the user's history removed and its entry
// taken out of the month's totals.  The history file is closed and opened
// again; false when it does not open.
bool DeleteEntry(int user_id, std::optional<records::RecordFile>& history, records::MasterRecord& master,
                 std::size_t record);

// ADD/CHANGE/DELETE USERS: the record stored as user user_id's master file,
// with that ID written into it whatever it held, and a history file with its
// header when the user has none.
void SaveUser(int user_id, records::MasterRecord m);
// Both files of the user removed.
void DeleteUser(int user_id);

// The current year's points and fitness levels become the previous year's;
// every other monthly total of the current year is cleared.
void CloseYear(records::MasterRecord& m);

// YEAR END PROCESSING over users 1 to 999 as one update of all their files:
// after a cut at any moment either nothing has changed or the whole run is
// done (the next diary finishes it).  today: MMDDYY; the removal keeps the
// entries dated in today's year.  With removal, a user with a master file
// and no history file stops the run before anything is changed.
void ProcessYearEnd(std::string_view today, bool remove_history, bool transfer_totals, const UpdateProgress& progress);

}  // namespace exercise
