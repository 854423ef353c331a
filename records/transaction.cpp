/*
 * Finishes what a killed process left before new work builds on it: a reader that finds such
 * leftovers runs a transaction solely for its constructor's recovery.
 */
#include "records/transaction.h"

#include "platform/io_error.h"
#include "records/file_names.h"
#include "records/user_update.h"

namespace records {

Transaction::Transaction(Store& store, const UpdateWaiting& waiting, Recovery recovery)
    : store_(store), lock_(store, waiting) {
  if (lock_.Held() && recovery == Recovery::First) RecoverUnderLock(*this);
}

void LockForReading(Store& store, std::optional<ReadLock>& lock) {
  for (;;) {
    lock.emplace(store);
    const bool decided = DecisionToFinish();
    if (!decided && (!lock->CutShort() || !MayChangeFolder())) return;
    lock.reset();
    if (!MayChangeFolder()) {
      platform::RunTimeIoError(platform::dos_error::kAccessDenied, kCommitFileName, kUnfinishedUpdateHint);
    }
    // Destroyed at the end of the pass, before the read lock is taken again; another update may be
    // cut short in between, so both checks run anew.
    const Transaction finishing(store);  // which finishes what was cut short
  }
}

}  // namespace records
