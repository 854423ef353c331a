#include "records/user_snapshot.h"

#include "records/file_steps.h"
#include "records/folder_locks.h"
#include "records/history_file.h"
#include "records/master_file.h"

namespace records {

namespace {

constexpr int kTries = 3;

UserSnapshot OpenBoth(int user_id) {
  UserSnapshot s;
  s.history = OpenHistoryFileForReading(user_id);
  if (!s.history) return s;  // no user to read: every reader passes it over
  BetweenOpens();
  s.master = OpenMasterFileForReading(user_id);
  return s;
}

}  // namespace

UserSnapshot SnapshotReader::Open(int user_id) {
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const std::optional<std::uint64_t> before = watch_.Now();
    if (before && *before % 2 != 0) continue;
    UserSnapshot s = OpenBoth(user_id);
    if (watch_.Now() == before) {
      s.as_of = before;
      return s;
    }
  }
  const ReadLock lock;
  UserSnapshot s = OpenBoth(user_id);
  s.as_of = watch_.Now();
  return s;
}

}  // namespace records
