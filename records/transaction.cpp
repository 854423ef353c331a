#include "records/transaction.h"

#include "records/user_update.h"

namespace records {

Transaction::Transaction(Store& store, const UpdateWaiting& waiting) : store_(store), lock_(store, waiting) {
  if (lock_.Held()) RecoverUnderLock(*this);
}

}  // namespace records
