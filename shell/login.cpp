#include "shell/login.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/number_text.h"
#include "console/field_message.h"
#include "console/field_options.h"
#include "console/form.h"
#include "console/key_reader.h"
#include "console/number_fields.h"
#include "console/screen.h"
#include "console/text_fields.h"
#include "console/text_writer.h"
#include "exercise/personal_password.h"
#include "platform/auth_log.h"
#include "platform/device.h"
#include "records/file_names.h"
#include "records/folder_locks.h"
#include "records/login_failures.h"
#include "records/login_guard.h"
#include "records/master_file.h"
#include "records/password_file.h"
#include "records/transaction.h"
#include "records/user_snapshot.h"

namespace shell {

namespace {

constexpr int kTries = 3;
constexpr std::string_view kNotRecorded = "This folder may only be read: the logon counts for this run only";
constexpr std::string_view kInvalidPassword = "*** Invalid Password ***";
constexpr std::string_view kNotCounted = "This shared folder may only be read here: no password is tried";
constexpr std::string_view kNoPassword = "This user has no password; ask the person in charge";
// The login's line for what a try came to, after the password field.
constexpr int kLineColumn = 23;
constexpr int kLineRow = 24;
constexpr int kWaitStepMs = 1000;

void ClearLoginLine(console::Console& con) {
  console::MoveCursor(kLineColumn, kLineRow);
  console::ClearToLineEnd(con);
}

// The wait before a try is judged, counted down on the login line: Esc or
// the right button gives the login up; any other key is let go.
records::WaitStep CountDown(console::Console& con) {
  return [&con](std::int64_t seconds_left) {
    ClearLoginLine(con);
    console::WriteTextAt(con, kLineColumn, kLineRow, "*** Wait " + std::to_string(seconds_left) + " s ***");
    if (platform::CurrentDevice().WaitForInputFor(kWaitStepMs))
      return !console::LeavesScreen(console::ReadKeyCode(con));
    return true;
  };
}

// What a run in a shared folder judges its tries by: the folder's file, the
// system's clock and log.
struct RunGuard {
  records::LoginFailures failures;
  platform::SystemAuthLog log{"diary"};
  records::LoginGuard guard{failures, log};
};

enum class Tried { kLoggedOn, kWrong, kWithoutPassword, kGaveUp };

// One try of the typed password for the ID; `guard` only in a shared folder.
Tried TryPassword(console::Console& con, records::Session& session, records::LoginGuard* guard, std::int16_t id,
                  const records::MasterRecord& master, const std::string& typed) {
  const records::TryOf what = records::DiaryLoginTry(id);
  if (guard != nullptr) {
    const bool judged = guard->AwaitJudgement(what, CountDown(con));
    ClearLoginLine(con);
    if (!judged) return Tried::kGaveUp;
  }
  // Record 1 as it is now, under the update lock: a system password
  // changed meanwhile is the one that counts, and only the logon fields
  // are this login's to write.  In a folder that may only be read the
  // logon counts for this run alone.
  const bool recorded = records::MayChangeFolder();
  std::optional<records::Transaction> lock;
  if (recorded) lock.emplace(session.store);
  records::RecordFile password_file = recorded ? records::OpenPasswordFile() : records::OpenPasswordFileForReading();
  records::LogonRecord logon = records::ReadLogonRecord(password_file);
  // In a shared folder an empty personal password opens nothing.
  const bool no_password =
      session.shared_folder && id != 0 && id == master.UserId && exercise::NoPassword(master.PersonalPassword.View());
  const bool personal = !no_password && typed == master.PersonalPassword.View() && id == master.UserId && id != 0;
  const bool system = typed == logon.SystemPassword.View();
  if (!personal && !system) {
    if (guard != nullptr) guard->Failed(what);
    return no_password && typed.empty() ? Tried::kWithoutPassword : Tried::kWrong;
  }
  if (guard != nullptr) {
    const int by_system[] = {records::kSystemPasswordSlot, id};
    const int by_personal[] = {id};
    guard->Succeeded(what, system ? std::span<const int>(by_system) : std::span<const int>(by_personal));
  }
  logon.LogonUserId = id;
  logon.LogonPassword = typed;
  if (recorded) records::WriteLogonRecord(password_file, logon);
  password_file.Close();
  session.logon = logon;
  if (!recorded) console::FieldMessage(con, 25, kNotRecorded);
  return Tried::kLoggedOn;
}

}  // namespace

bool Login(console::Console& con, records::Session& session, records::LoginGuard* guard) {
  if (session.shared_folder && !records::MayChangeFolder()) {
    // No failed try could be counted: a script could guess at full speed.
    console::FieldMessage(con, 25, kNotCounted);
    return false;
  }
  // In a shared folder every try goes through the failure-count file.
  std::optional<RunGuard> run_guard;
  if (!session.shared_folder) {
    guard = nullptr;
  } else if (guard == nullptr) {
    guard = &run_guard.emplace().guard;
  }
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
              if (std::optional<records::MasterRecord> read = records::ReadUsersMaster(session.store, id))
                master = *read;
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
            const Tried tried = TryPassword(con, session, guard, id, master, typed);
            logged_on = tried == Tried::kLoggedOn;
            if (logged_on || tried == Tried::kGaveUp || ++failures == kTries) return console::kLeaveForm;
            console::WriteText(con, "\a");
            console::WriteTextAt(con, kLineColumn, kLineRow,
                                 tried == Tried::kWithoutPassword ? kNoPassword : kInvalidPassword);
            return kPassword;
          }),
  };
  console::RunForm(steps, kId);
  return logged_on;
}

}  // namespace shell
