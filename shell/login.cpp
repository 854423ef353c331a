#include "shell/login.h"

#include <optional>
#include <string>
#include <string_view>

#include "base/number_text.h"
#include "console/field_message.h"
#include "console/field_options.h"
#include "console/form.h"
#include "console/key_reader.h"
#include "console/number_fields.h"
#include "console/text_fields.h"
#include "console/text_writer.h"
#include "records/file_names.h"
#include "records/folder_locks.h"
#include "records/master_file.h"
#include "records/password_file.h"
#include "records/user_snapshot.h"

namespace shell {

namespace {

constexpr int kTries = 3;
constexpr std::string_view kNotRecorded = "This folder may only be read: the logon counts for this run only";

}  // namespace

bool Login(console::Console& con, records::Session& session) {
  const console::FieldOptions fields{console::kAcceptKeys};
  enum Step { kId, kPassword };
  std::int16_t id = 0;
  // Cleared: only the system password opens an ID without a master file.
  records::MasterRecord master = records::ClearedMasterRecord(" ");
  std::string typed;
  int failures = 0;
  bool logged_on = false;
  // Up ends either field as Enter does: the login only goes forward.
  const auto forward = [](const console::FieldEnd& end) {
    return end.Step() == console::StepEnd::Leave ? console::StepEnd::Leave : console::StepEnd::Next;
  };
  const console::FormStep steps[] = {
      console::Field(
          [&] {
            console::WriteTextAt(con, 1, 23, "user ID");
            return forward(console::ReadInteger(con, 10, 23, 3, id, 0, records::kLastUserId, fields));
          },
          kPassword, kPassword,
          [&] {
            console::WriteTextAt(con, 10, 23, base::IntText(id, 3));
            if (id >= 1) {
              if (std::optional<records::MasterRecord> read = records::ReadUsersMaster(id)) master = *read;
            }
            return kPassword;
          }),
      console::Field(
          [&] {
            typed.clear();
            console::WriteTextAt(con, 1, 24, "password");
            return forward(console::ReadHiddenText(con, 10, 24, 9, typed, fields));
          },
          kPassword, kPassword,
          [&]() -> int {
            // Record 1 as it is now, under the update lock: a system password
            // changed meanwhile is the one that counts, and only the logon
            // fields are this login's to write.  In a folder that may only be
            // read the logon counts for this run alone.
            const bool recorded = records::MayChangeFolder();
            std::optional<records::UpdateLock> lock;
            if (recorded) lock.emplace();
            records::RecordFile password_file =
                recorded ? records::OpenPasswordFile() : records::OpenPasswordFileForReading();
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
              logged_on = true;
              return console::kLeaveForm;
            }
            if (++failures == kTries) return console::kLeaveForm;
            console::WriteText(con, "\a");
            console::WriteTextAt(con, 23, 24, "*** Invalid Password ***");
            return kPassword;
          }),
  };
  console::RunForm(steps, kId);
  return logged_on;
}

}  // namespace shell
