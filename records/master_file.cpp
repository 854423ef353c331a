#include "records/master_file.h"

#include "platform/signals.h"
#include "records/file_names.h"

namespace records {

std::optional<RecordFile> OpenMasterFile(int user_id) {
  return RecordFile::Open(MasterFileName(user_id), MasterRecord::kSize);
}

RecordFile CreateMasterFile(int user_id) { return RecordFile::Create(MasterFileName(user_id), MasterRecord::kSize); }

MasterRecord ReadMasterRecord(const RecordFile& file) {
  MasterRecord::Bytes bytes{};
  file.Read(0, bytes);
  return MasterRecord::Decode(bytes);
}

void WriteMasterRecord(RecordFile& file, const MasterRecord& record) {
  const platform::SignalHold hold;  // a record is never left half written
  file.Write(0, record.Encode());
}

void EraseMasterFile(int user_id) { EraseFile(MasterFileName(user_id)); }

}  // namespace records
