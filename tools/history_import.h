#pragma once
// diary-import's work once the folder is entered and recovered.
#include <string>
#include "records/store.h"

namespace tools {

// Reads the CSV at path ("-": standard input), checks every row and, when
// all are good, stores the entries as one update of the users' files (with
// dry_run, shows what would be stored instead).  0, or 1 after a message on
// standard error for each bad row or for a file that cannot be read.
int ImportHistory(records::Store& store, const std::string& path, bool dry_run);

}  // namespace tools
