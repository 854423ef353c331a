#include "records/transaction.h"

#include "records/user_update.h"

namespace records {

Transaction::Transaction(Store& store, const UpdateWaiting& waiting, Recovery recovery)
    : store_(store), lock_(store, waiting) {
  if (lock_.Held() && recovery == Recovery::First) RecoverUnderLock(*this);
}

}  // namespace records
