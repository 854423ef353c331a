#include "records/password_file.h"

#include "records/folder_calls.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/io_error.h"
#include "platform/signals.h"
#include "records/file_names.h"

namespace records {

namespace {
constexpr std::size_t kLogonRecordNumber = 1;
}

bool DiaryInFolder() {
  struct stat st {};
  return LstatInFolder(std::string(kPasswordFileName), st) == 0 || errno != ENOENT;
}

namespace {
RecordFile OpenedOrStop(std::optional<RecordFile> file) {
  if (!file) platform::RunTimeIoError(platform::DosErrorFromErrno(errno, false), kPasswordFileName);
  return std::move(*file);
}
}  // namespace

RecordFile OpenPasswordFile() {
  return OpenedOrStop(RecordFile::Open(std::string(kPasswordFileName), LogonRecord::kSize));
}

RecordFile OpenPasswordFileForReading() {
  return OpenedOrStop(RecordFile::OpenForReading(std::string(kPasswordFileName), LogonRecord::kSize));
}

LogonRecord ReadLogonRecord(const RecordFile& file) {
  LogonRecord::Bytes bytes{};
  file.Read(kLogonRecordNumber, bytes);
  return LogonRecord::Decode(bytes);
}

// In place, not through a rename: the diary's lock is held on this file.  A
// 24-byte record within one sector is written whole or not at all.
void WriteLogonRecord(RecordFile& file, const LogonRecord& record) {
  const platform::SignalHold hold;
  file.Write(kLogonRecordNumber, record.Encode());
  file.Flush();
}

}  // namespace records

namespace records {

LogonRecord ReadLogon() {
  RecordFile file = OpenPasswordFileForReading();
  const LogonRecord logon = ReadLogonRecord(file);
  file.Close();
  return logon;
}

}  // namespace records
