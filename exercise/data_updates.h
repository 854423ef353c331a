#pragma once
// Every change a person makes to the diary's data, in one place.  Each is
// one update of the users' files through the commit mechanism
// (records/user_update.h): whatever the moment of a cut, the files hold the
// whole old state or the whole new one.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/folder_locks.h"
#include "records/history_entry.h"
#include "records/master_record.h"
#include "records/record_file.h"
#include "records/store.h"

namespace exercise {

// Called with each user ID as a run over many users reaches it.
using UpdateProgress = std::function<void(int user_id)>;

// Every update takes the update lock first and then reads the files it
// changes by name, as they are now: another run may have changed them since
// the screen read them.  What a screen shows is only what it asks about.
enum class UpdateOutcome {
  kDone,
  kUserGone,   // the user's files are gone (deleted by another run): nothing changed
  kEntryGone,  // the entry shown is no longer in the history: nothing changed
  kGivenUp,    // the person gave up waiting for another's update: nothing changed
  // The user's files are not whole (records/whole_records.h): nothing
  // changed, nor is until diary-check --repair has set the damage aside.
  // A screen refuses such a user's updates from the moment it opened the
  // user; an update finds what it could drop or write over unseen itself.
  kUserDamaged,
};

// Row 25 after an entry whose month's total of its code is full.
inline constexpr std::string_view kTotalFullText =
    "This month's total of the code is full at 32767; the history keeps the entry";

// The line on row 25 that tells the person why nothing was changed, for
// an update of that user.
std::string OutcomeText(UpdateOutcome outcome, int user_id = 0);

// LOG IN EXERCISES: the entry, worked out already (its points and calories
// are those the screen showed), added to the month's totals of the master
// record as it is now and inserted into the history in date order.  master
// receives the record as stored.  Here and in DeleteEntry a 16-bit total of
// the entry's month and code that stands at its limit is counted again from
// the history (exercise/history_totals.h) instead.
//
// A person's updates (this one, DeleteEntry, SaveUser) wait for another's
// as `waiting` says: the screen's line and Esc, or to the end without one.
UpdateOutcome LogEntry(records::Store& store, int user_id, const records::HistoryEntry& entry,
                       records::MasterRecord& master, const records::UpdateWaiting& waiting = {});

// Where diary-import's checked entries wait for the store, by user: a few
// dozen bytes an entry, not worked out yet.
class ImportSource {
 public:
  // The users with entries, in rising order.
  virtual std::vector<int> Users() const = 0;
  // The user's entries in the order given, into `out` (emptied first).
  virtual void EntriesOf(int user_id, std::vector<records::HistoryEntry::Bytes>& out) const = 0;

 protected:
  ~ImportSource() = default;
};

// Entries to import held in memory, for a few of them.
struct ImportedEntry {
  std::int16_t user_id;
  records::HistoryEntry::Bytes entry;
};
class ImportedEntries final : public ImportSource {
 public:
  ImportedEntries() = default;
  ImportedEntries(std::initializer_list<ImportedEntry> entries) {
    for (const ImportedEntry& e : entries) push_back(e);
  }
  void push_back(const ImportedEntry& e) { by_user_[e.user_id].push_back(e.entry); }
  std::vector<int> Users() const override;
  void EntriesOf(int user_id, std::vector<records::HistoryEntry::Bytes>& out) const override;

 private:
  std::map<int, std::vector<records::HistoryEntry::Bytes>> by_user_;
};

// diary-import: each user's entries, in the order given, worked out for the
// user's weight and added to the totals as if logged one by one, then all
// users' files stored at once, with only one user's entries in memory at a
// time.  Each worked-out entry is shown to `each` with the user's totals
// once it is added; with store false nothing is written.  A user whose
// files are gone (kUserGone) or damaged (kUserDamaged) is returned, and
// then nothing is stored.
using ImportedEach =
    std::function<void(int user_id, const records::HistoryEntry&, const records::MasterRecord& totals)>;
struct ImportRefusal {
  int user_id = 0;
  UpdateOutcome outcome = UpdateOutcome::kUserGone;
  friend bool operator==(const ImportRefusal&, const ImportRefusal&) = default;
};
std::optional<ImportRefusal> ImportEntries(records::Store& folder, const ImportSource& entries, bool store,
                                           const ImportedEach& each);

// VIEW AEROBIC HISTORY: the entry shown, found by its content (the newest
// record equal to it) in the history as it is now, removed and taken out of
// the month's totals.  master receives the record as stored.
UpdateOutcome DeleteEntry(records::Store& store, int user_id, const records::HistoryEntry& shown,
                          records::MasterRecord& master, const records::UpdateWaiting& waiting = {});

// ADD/CHANGE/DELETE USERS: the personal fields the person changed (edited
// against shown, the record as the screen read it) written onto the master
// record as it is now, whose totals stay as they are; a history file with
// its header when the user has none.  existed: the user had a master file
// when the screen read it; one that another run has deleted since is not
// made again (kUserGone).  A user that another run created meanwhile is
// changed, not replaced: created_meanwhile is set.
UpdateOutcome SaveUser(records::Store& store, int user_id, const records::MasterRecord& edited,
                       const records::MasterRecord& shown, bool existed, bool* created_meanwhile = nullptr,
                       const records::UpdateWaiting& waiting = {});
// Both files of the user removed.
void DeleteUser(records::Store& store, int user_id);

// The current year's points and fitness levels become the previous year's;
// every other monthly total of the current year is cleared.
void CloseYear(records::MasterRecord& m);

// YEAR END PROCESSING over users 1 to 999 as one update of all their files:
// after a cut at any moment either nothing has changed or the whole run is
// done (the next diary finishes it).  today: MMDDYY; the removal keeps the
// entries dated in today's year.  With removal, a user with a master file
// and no history file stops the run before anything is changed.
// A user whose files it would rewrite are damaged (records/whole_records.h)
// stops the run before anything is changed: that user is returned.
std::optional<int> ProcessYearEnd(records::Store& store, std::string_view today, bool remove_history,
                                  bool transfer_totals, const UpdateProgress& progress);

}  // namespace exercise
