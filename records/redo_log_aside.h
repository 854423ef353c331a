#pragma once
// A redo log that holds a record the diary cannot apply (planted, or
// damaged past its checksum) stops every start; setting it aside lets the
// folder work again and keeps the log for whoever looks into it.
#include <string>

#include "records/store.h"

namespace records {

// Under the update lock, as one update: every record of the log that can
// be applied is written in place again and its files flushed, the log is
// renamed to a name of its own beside it (vexa.log.damaged, or with a
// number where that is taken) and the folder flushed; then whatever else
// a cut left is finished.  The next update makes a new log.  The kept
// name; empty when the folder has no log.
std::string SetRedoLogAside(Store& store);

}  // namespace records
