/*
 * Lets a user with full access change the system password and whether passwords are required.
 * RunForm leads through the password, require and confirm fields, where Back returns to the field
 * before, and ends at the save step. The fields change only local copies; the save step reads the
 * record again inside a transaction, puts the two values in, stores it and brings the session into
 * line.
 */
#include "shell/system_password_screen.h"

#include <array>
#include <string>

#include "console/console.h"
#include "console/field_look.h"
#include "console/field_options.h"
#include "console/form.h"
#include "console/key_reader.h"
#include "console/text_fields.h"
#include "console/text_writer.h"
#include "program/refusal_screen.h"
#include "records/password_file.h"
#include "records/transaction.h"
#include "shell/startup_screen.h"

namespace shell {

namespace {

constexpr std::array<console::ScreenText, 9> kTexts = {{
    {1, 4, "SYSTEM PASSWORD            (9 CHARS MAXIMUM)"},
    {1, 6, "REQUIRE"},
    {1, 7, "PASSWORDS (Y)             'Y'  Indicates all users will be required to enter"},
    {1, 8, "                               their numeric ID along with their personal     "},
    {1, 9, "                               password allowing them to access just their own"},
    {1, 10, "                               aerobic data.  The system password, displayed  "},
    {1, 11, "                               above, allows the person in charge of the      "},
    {1, 12, "                               system to have complete access to all user     "},
    {1, 13, "                               data."},
}};

// The password is never shown: one mask character per character, padded to 9.
std::string Masked(std::string_view text) {
  std::string shown(text.size(), static_cast<char>(console::kMaskCharacter));
  // Pads and also cuts: 4 characters show as 4 masks and 5 blanks, and more than 9 would show as
  // 9.
  shown.resize(9, ' ');
  return shown;
}

}  // namespace

void SystemPasswordScreen(console::Console& con, records::Session& session) {
  // Whether the screen opens is the session's to say, not the file's.
  if (!program::ReservedScreen(con, session.FullAccess(), 31, "REQUIRE PASSWORDS")) return;
  // For display and starting values only; the save step reads the record again before it writes.
  records::LogonRecord logon = records::ReadLogon();
  console::WriteTexts(con, kTexts);
  console::HighIntensity(con);
  console::WriteTextAt(con, 17, 4, Masked(logon.SystemPassword.View()));
  console::WriteTextAt(con, 17, 7, logon.RequirePasswords.View());

  con.cursor_at_start = true;  // for the rest of the run
  enum Step { kPassword, kRequire, kConfirm, kSave };
  std::string password;  // typed; empty keeps the stored one
  // Starts as the stored value, so a field left as it is writes the same value back.
  std::string require = logon.RequirePasswords.Str();
  bool confirmed = true;
  const console::FieldOptions fields{console::kAcceptKeys};
  const console::FormStep steps[] = {
      console::Field(
          [&] {
            // The field starts empty, so that no old tail can stay behind
            // the mask, and an empty system password can never be set.
            password.clear();
            const console::StepEnd end = console::ReadHiddenText(con, 17, 4, 9, password, fields).Step();
            if (end != console::StepEnd::Leave) {
              // With nothing typed the mask of the stored password is drawn, as that one stays.
              console::WriteTextAt(con, 17, 4, Masked(password.empty() ? logon.SystemPassword.View() : password));
            }
            return end;
          },
          kPassword, kRequire),
      console::Field(
          [&] {
            const console::StepEnd end = console::ReadText(con, 17, 7, 1, require, fields).Step();
            if (end != console::StepEnd::Leave) console::WriteTextAt(con, 17, 7, require);
            return end;
          },
          kPassword, kConfirm),
      console::Field(
          [&] {
            console::WriteTextAt(con, 4, 24, "OK (Y) ?");
            // Set on each visit, so that an earlier answer does not linger when the user went Back
            // and returns.
            confirmed = true;
            const console::StepEnd end = console::ReadYesNo(con, 13, 24, confirmed, fields).Step();
            // Shows the default again, in step with the reset on the next visit.
            if (end == console::StepEnd::Back) console::WriteTextAt(con, 13, 24, "Y");
            return end;
          },
          kRequire, kSave),
      console::Action([&] {
        // A No leaves the form with file and session unchanged.
        if (confirmed) {
          console::WriteTextAt(con, 24, 24, "updating system password...");
          // Record 1 as it is now: the logon fields are another login's to keep.
          const records::Transaction lock(session.store);
          // Read, change and write all stay inside the lock, which outlives the file because it
          // was declared first.
          records::RecordFile file = records::OpenPasswordFile();
          logon = records::ReadLogonRecord(file);
          // Empty keeps the password just read, which may be newer than the one masked on the
          // screen.
          if (!password.empty()) logon.SystemPassword = password;
          logon.RequirePasswords = require;
          records::WriteLogonRecord(file, logon);
          file.Close();
          // Only these two fields are copied: the logon fields just read may be another login's,
          // while the session keeps its own.
          session.logon.SystemPassword = logon.SystemPassword;
          session.logon.RequirePasswords = logon.RequirePasswords;
        }
        return console::kLeaveForm;
      }),
  };
  console::RunForm(steps, kPassword);
}

}  // namespace shell
