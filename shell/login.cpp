#include "shell/login.h"

#include <optional>
#include <string>
#include <string_view>

#include "base/number_text.h"
#include "console/field_message.h"
#include "console/field_options.h"
#include "console/key_reader.h"
#include "console/number_fields.h"
#include "console/text_fields.h"
#include "console/text_writer.h"
#include "records/file_names.h"
#include "records/folder_locks.h"
#include "records/master_file.h"
#include "records/password_file.h"

namespace shell {

namespace {

constexpr int kTries = 3;
constexpr std::string_view kNotRecorded = "This folder may only be read: the logon counts for this run only";

}  // namespace

bool Login(console::Console& con, records::Session& session) {
  const console::FieldOptions fields{console::kAcceptKeys};
  console::WriteTextAt(con, 1, 23, "user ID");
  std::int16_t id = 0;
  if (console::ReadInteger(con, 10, 23, 3, id, 0, records::kLastUserId, fields).Step() == console::StepEnd::Leave) {
    return false;
  }
  console::WriteTextAt(con, 10, 23, base::IntText(id, 3));

  // Cleared: only the system password opens an ID without a master file.
  records::MasterRecord master = records::ClearedMasterRecord(" ");
  if (id >= 1) {
    if (std::optional<records::RecordFile> file = records::OpenMasterFileForReading(id))
      master = records::ReadMasterRecord(*file);
  }

  for (int failures = 0;;) {
    std::string typed;
    console::WriteTextAt(con, 1, 24, "password");
    if (console::ReadHiddenText(con, 10, 24, 9, typed, fields).Step() == console::StepEnd::Leave) return false;
    // Record 1 as it is now, under the update lock: a system password
    // changed meanwhile is the one that counts, and only the logon fields
    // are this login's to write.  In a folder that may only be read the
    // logon counts for this run alone.
    const bool recorded = records::MayChangeFolder();
    std::optional<records::UpdateLock> lock;
    if (recorded) lock.emplace();
    records::RecordFile password_file = recorded ? records::OpenPasswordFile() : records::OpenPasswordFileForReading();
    records::LogonRecord logon = records::ReadLogonRecord(password_file);
    const bool personal = typed == master.PersonalPassword.View() && id == master.UserId && id != 0;
    const bool system = typed == logon.SystemPassword.View();
    if (personal || system) {
      logon.LogonUserId = id;
      logon.LogonPassword = typed;
      if (recorded) records::WriteLogonRecord(password_file, logon);
      password_file.Close();
      session.logon = logon;
      if (!recorded) console::FieldMessage(con, 25, kNotRecorded);
      return true;
    }
    if (++failures == kTries) return false;
    console::WriteText(con, "\a");
    console::WriteTextAt(con, 23, 24, "*** Invalid Password ***");
  }
}

}  // namespace shell
