#pragma once
// A small folder and one update of every kind on it, for the walks that cut
// updates at every step: users 7 (twenty entries in January) and 8 (three),
// the password file, the redo log and the lock file, as a diary leaves them.
#include <ostream>
#include <span>

#include "records/history_entry.h"

namespace testing_support {

// An entry of the code, as typed: its minutes and a second field of a tenth of them.
records::HistoryEntry Entry(const char* date, int code, double minutes);
// A user with `days` entries in January, stored as the logging screen would.
void UserWithEntries(int id, const char* name, int days);
// An entry of code 4, 45 minutes, logged for user 7 by a program of its own.
void LogForSeven(const char* date);

// The highest ID of a user the walk's folder ever has.
inline constexpr int kLastWalkUser = 9;

// Makes the walk's folder in the current directory (empty), in a process of
// its own, so that this one keeps nothing of the store; false when that failed.
bool MakeWalkFolder();

struct NamedUpdate {
  const char* name;
  void (*run)();
  int user;  // the user whose files it changes (one of them)
};
inline void PrintTo(const NamedUpdate& update, std::ostream* out) { *out << update.name; }

// Each kind of update once, through the one storing step of its screen or
// program; any of them may follow any other on the walk's folder.
namespace walk_update {
void LogAfterAllOthers();  // user 7, in place
void LogBackDated();       // user 7, in place
void DeleteAnEntry();      // user 7's third, in place
void ChangeAUser();        // user 7's name, in place
void SaveANewUser();       // user 9, by new files
void EraseAUser();         // user 8, by the commit record
void ImportEntries();      // three for user 7, by new files
void CloseTheYear();       // every user, the histories emptied, the totals closed
}  // namespace walk_update

std::span<const NamedUpdate> EveryKindOfUpdate();

}  // namespace testing_support
