#pragma once
// Who holds a lock of the folder (the update lock, or the folder lock that
// a year-end holds alone): the process and its account, as the system's
// table of locks tells it, also for a process of another account, so that
// a person who waits knows whose change it is (and whose process may be
// stopped).
#include <optional>
#include <string>
#include <string_view>

namespace records {

struct LockHolder {
  long pid = 0;
  std::string account;  // the account's name, or its number
};

// The process holding `lock_file` of the folder exclusively, else one that
// holds it shared; nothing when none does, or the table cannot be read.
std::optional<LockHolder> LockHolderOf(std::string_view lock_file);

std::optional<LockHolder> UpdateLockHolder();

// The holder as the waiting lines name it ("anna, process 4711"); empty
// when none is found.
std::string LockHolderText(std::string_view lock_file);

}  // namespace records
