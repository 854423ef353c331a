#pragma once
// A user master file vexaNNN.dat: one 2111-byte record, read whole, changed
// in memory and written back whole through a UserUpdate (user_update.h).
#include <optional>

#include "records/master_record.h"
#include "records/record_file.h"

namespace records {

std::optional<RecordFile> OpenMasterFile(int user_id);
// For what only reads: the reports, labels and the export.
std::optional<RecordFile> OpenMasterFileForReading(int user_id);
MasterRecord ReadMasterRecord(const RecordFile& file);

}  // namespace records
