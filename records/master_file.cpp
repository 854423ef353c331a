/*
 * Opens a user's master file and decodes its single record, number 0. A failed open comes back as
 * an empty optional, which the caller must check before ReadMasterRecord.
 */
#include "records/master_file.h"

#include "records/file_names.h"

namespace records {

std::optional<RecordFile> OpenMasterFile(int user_id) {
  return RecordFile::Open(MasterFileName(user_id), MasterRecord::kSize);
}

std::optional<RecordFile> OpenMasterFileForReading(int user_id) {
  return RecordFile::OpenForReading(MasterFileName(user_id), MasterRecord::kSize);
}

MasterRecord ReadMasterRecord(const RecordFile& file) {
  MasterRecord::Bytes bytes{};
  file.Read(0, bytes);
  return MasterRecord::Decode(bytes);
}

}  // namespace records
