#include "records/redo_log_aside.h"

#include "records/file_names.h"
#include "records/record_file.h"
#include "records/redo_log_file.h"
#include "records/transaction.h"
#include "records/user_update.h"

namespace records {

namespace {

// The first of vexa.log.damaged, vexa.log.damaged2, ... that names nothing.
std::string FreeKeptName() {
  const std::string base = std::string(kRedoLogFileName) + ".damaged";
  std::string name = base;
  for (int n = 2; FileExists(name); ++n) name = base + std::to_string(n);
  return name;
}

}  // namespace

std::string SetRedoLogAside(Store& store) {
  // Not recovered as it is taken: the replay of this log is what stops.
  Transaction tx(store, {}, Transaction::Recovery::Later);
  const std::string log(kRedoLogFileName);
  std::string kept;
  if (FileExists(log)) {
    // Nothing the log holds is lost with it: what can be applied is in the
    // files, durable, before the log goes.
    store.Log().ReplayAllButUnfitRecords();
    kept = FreeKeptName();
    RenameFile(log, kept);
    SyncDirectoryOf(kept);
  }
  RecoverUnderLock(tx);
  return kept;
}

}  // namespace records
