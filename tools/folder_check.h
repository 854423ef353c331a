#pragma once
// A diary folder checked without changing it, beside running diaries: its
// structure (damage) and whether each user's monthly totals agree with what
// the history gives (exercise/history_totals.h; notes, which have reasons
// too: entries removed from the history while the totals kept them, a
// changed sex).
#include <functional>
#include <string>
#include "records/store.h"

namespace tools {

struct Finding {
  bool damage = false;  // else a note
  std::string file;
  long record = -1;  // the record number in the file; -1: the file as a whole
  std::string what;
  std::string expected;  // may be empty
  std::string found;
};

struct CheckCounts {
  int users = 0;
  int damage = 0;
  int notes = 0;
};

// Checks users from..to (1..999 for the whole folder) and the files of the
// folder itself (the password file, leftovers of updates).  Each user's
// files are read while no update is under way (the folder's read lock,
// which finishes nothing: an unfinished update is reported).
CheckCounts CheckFolder(records::Store& store, int from_user, int to_user,
                        const std::function<void(const Finding&)>& report);

// One line: "damage: hist003.dat record 17: not in date order (expected
// 260301 or later, found 260215)".
std::string FindingLine(const Finding& f);

}  // namespace tools
