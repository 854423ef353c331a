#pragma once
// The one check of a redo log record's writes, made by the replay and by a
// reader's overlay alike, so that both always take a record the same way:
// only a user's two files are ever logged, as the diary writes them (a
// whole master record, or a history from a record on to its new end), and
// every figure lies within the largest history there can be before any sum
// of them is made, so that none wraps.
#include <string>

#include "records/redo_log.h"

namespace records {

// Empty when the diary could have made the write; else why it could not,
// for the report.
std::string UnfitWrite(const LoggedWrite& w);

}  // namespace records
