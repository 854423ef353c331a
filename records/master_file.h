#pragma once
// A user master file vexaNNN.dat: one 2111-byte record, read whole, changed
// in memory and written back whole.
#include <optional>

#include "records/master_record.h"
#include "records/record_file.h"

namespace records {

std::optional<RecordFile> OpenMasterFile(int user_id);
RecordFile CreateMasterFile(int user_id);
MasterRecord ReadMasterRecord(const RecordFile& file);
void WriteMasterRecord(RecordFile& file, const MasterRecord& record);
void EraseMasterFile(int user_id);

}  // namespace records
