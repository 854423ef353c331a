#pragma once
#include <cstddef>
#include <optional>

#include "records/master_record.h"
#include "records/record_file.h"

namespace shell {

// VIEW AEROBIC HISTORY: a user's entries newest first, the totals of any
// month, and deleting an entry.
void HistoryScreen();

// Removes record r of the user's history file and takes the entry out of
// the month's totals, as one update of both files.  The history file is
// closed and opened again; false when it does not open.
bool DeleteHistoryEntry(int user_id, std::optional<records::RecordFile>& history, records::MasterRecord& master,
                        std::size_t record);

}  // namespace shell
