#pragma once
// Who holds the update lock: the process and its account, as the system's
// table of locks tells it, also for a process of another account, so that
// a person who waits knows whose change it is (and whose process may be
// stopped).
#include <optional>
#include <string>

namespace records {

struct LockHolder {
  long pid = 0;
  std::string account;  // the account's name, or its number
};

// Nothing when no process holds it, or the table cannot be read.
std::optional<LockHolder> UpdateLockHolder();

}  // namespace records
