#pragma once
// The password file vexapw.dat: two 24-byte records, of which only record 1,
// the logon record, is used.  It must be there whenever a screen starts.
#include <string_view>

#include "records/logon_record.h"
#include "records/record_file.h"

namespace records {

// What every program says when the current directory holds no diary.
inline constexpr std::string_view kNoDiaryHint =
    "no diary in this folder; create one with diary-init (see diary-init --help)";

// False only when the password file does not exist: the folder holds no diary.
bool DiaryInFolder();

// Opens the password file; when it does not open the program stops with the
// run-time I/O error report.
RecordFile OpenPasswordFile();
// The same for reading only: a folder that may only be read opens too.
RecordFile OpenPasswordFileForReading();
LogonRecord ReadLogonRecord(const RecordFile& file);
void WriteLogonRecord(RecordFile& file, const LogonRecord& record);
// Opens the password file, reads the logon record and closes the file.
LogonRecord ReadLogon();

}  // namespace records
