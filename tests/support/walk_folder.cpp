/*
 * Builds a small diary folder and runs single updates of each kind on it. MakeWalkFolder forks a
 * child that writes the password, master and history files directly, without the log, and then
 * makes the log and the lock file. Each update opens a Store of its own on the current directory
 * and relies on the files of users 7 and 8 made there; the table kEveryKind pairs the updates with
 * names for the tests.
 */
#include "support/walk_folder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <vector>

#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "records/file_names.h"
#include "records/folder_locks.h"
#include "records/history_file.h"
#include "records/logon_record.h"
#include "records/master_file.h"
#include "records/redo_log_file.h"
#include "records/transaction.h"
#include "support/folder_bytes.h"

namespace testing_support {

namespace {

using records::HistoryEntry;
using records::MasterRecord;

void NotShown(int, const HistoryEntry&, const MasterRecord&) {}

void Make() {
  records::Store store;
  records::LogonRecord logon;
  logon.SystemPassword = "BOSS";
  logon.RequirePasswords = "N";
  std::vector<std::uint8_t> password(24, 0);
  const records::LogonRecord::Bytes record = logon.Encode();
  password.insert(password.end(), record.begin(), record.end());
  WriteFileBytes(std::string(records::kPasswordFileName), password);
  UserWithEntries(7, "SEVEN", 20);
  UserWithEntries(8, "EIGHT", 3);
  store.Log().Make();                      // as diary-init makes it
  const records::Transaction lock(store);  // which makes the lock file
}

constexpr std::array kEveryKind = {
    NamedUpdate{"an entry after all others", walk_update::LogAfterAllOthers, 7},
    NamedUpdate{"a back-dated entry", walk_update::LogBackDated, 7},
    NamedUpdate{"deleting an entry", walk_update::DeleteAnEntry, 7},
    NamedUpdate{"changing a user", walk_update::ChangeAUser, 7},
    NamedUpdate{"saving a new user", walk_update::SaveANewUser, 9},
    NamedUpdate{"erasing a user", walk_update::EraseAUser, 8},
    NamedUpdate{"importing entries", walk_update::ImportEntries, 7},
    NamedUpdate{"the year end", walk_update::CloseTheYear, 7},
};

}  // namespace

HistoryEntry Entry(const char* date, int code, double minutes) {
  HistoryEntry e;
  e.EntryDate = date;
  e.ExerciseCode = static_cast<std::int16_t>(code);
  e.EntryField1 = base::Real6::FromDouble(minutes);
  e.EntryField2 = base::Real6::FromDouble(minutes / 10);
  return e;
}

// A user with `days` entries in January, stored as the logging screen would.
void UserWithEntries(int id, const char* name, int days) {
  MasterRecord m;
  m.UserId = static_cast<std::int16_t>(id);
  m.UserName = name;
  m.Sex = "F";
  m.Weight = 140;
  std::vector<std::uint8_t> history;
  // The history file opens with a header record of the same size as an entry, so the entry for day
  // n lies n records into the file.
  const HistoryEntry::Bytes header = HistoryEntry::Header().Encode();
  history.insert(history.end(), header.begin(), header.end());
  char date[16];
  for (int day = 1; day <= days; ++day) {
    std::snprintf(date, sizeof date, "2601%02d", day);
    // The codes cycle through 2, 3 and 1 while the minutes grow by one a day: day 1 has code 2 and
    // 21 minutes, day 20 code 3 and 40 minutes. No two entries of a user are alike.
    HistoryEntry e = Entry(date, 1 + day % 3, 20 + day);
    exercise::WorkOut(e, m.Weight);
    exercise::AddToTotals(m, e);
    const HistoryEntry::Bytes b = e.Encode();
    history.insert(history.end(), b.begin(), b.end());
  }
  // Encoded only after the loop, so that the master record carries the totals of every entry in
  // the history.
  const MasterRecord::Bytes master = m.Encode();
  WriteFileBytes(records::MasterFileName(id), {master.begin(), master.end()});
  WriteFileBytes(records::HistoryFileName(id), history);
}

void LogForSeven(const char* date) {
  records::Store store;
  // Read afresh on each call, as an earlier update of the walk may have changed the record. User
  // 7's master file must exist.
  MasterRecord m = records::ReadMasterRecord(*records::OpenMasterFile(7));
  HistoryEntry e = Entry(date, 4, 45);
  exercise::WorkOut(e, m.Weight);
  exercise::LogEntry(store, 7, e, m);
}

bool MakeWalkFolder() {
  const pid_t maker = ::fork();
  if (maker == 0) {
    // The child then leaves by _exit, which skips the exit handlers and the flushing of stdio
    // buffers it inherited from the test process.
    Make();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(maker, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace walk_update {

// The folder's own entries for user 7 end at 260120, so this date comes after them all.
void LogAfterAllOthers() { LogForSeven("260131"); }

// Day 5 already has an entry and days 6 to 20 follow it, so this entry belongs among the existing
// ones, not at the end.
void LogBackDated() { LogForSeven("260105"); }

void DeleteAnEntry() {
  records::Store store;
  MasterRecord m;
  exercise::DeleteEntry(store, 7, records::ReadEntry(*records::OpenHistoryFile(7), 3), m);
}

void ChangeAUser() {
  records::Store store;
  // The record as read is kept beside the edited copy because SaveUser takes both; they differ in
  // the name alone.
  const MasterRecord shown = records::ReadMasterRecord(*records::OpenMasterFile(7));
  MasterRecord m = shown;
  m.UserName = "SEVEN B";
  exercise::SaveUser(store, 7, m, shown, true);
}

void SaveANewUser() {
  records::Store store;
  MasterRecord m;
  m.UserName = "NINE";
  exercise::SaveUser(store, 9, m, MasterRecord{}, false);
}

void EraseAUser() {
  records::Store store;
  exercise::DeleteUser(store, 8);
}

void ImportEntries() {
  records::Store store;
  exercise::ImportedEntries entries;
  // The dates are out of order: 10 and 2 January fall on days that already have an entry, 31
  // January after the folder's first twenty.
  for (const char* date : {"260110", "260131", "260102"}) entries.push_back({7, Entry(date, 5, 30).Encode()});
  exercise::ImportEntries(store, entries, true, NotShown);
}

void CloseTheYear() {
  records::Store store;
  exercise::ProcessYearEnd(store, "010227", true, true, [](int) {});
}

}  // namespace walk_update

std::span<const NamedUpdate> EveryKindOfUpdate() { return kEveryKind; }

}  // namespace testing_support
