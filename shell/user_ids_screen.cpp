/*
 * Asks for a report date and a confirmation, then prints one line for each user ID whose master
 * record can be read. The form runs from the date to the confirmation, and the confirmation starts
 * the print only when the printer reports ready; otherwise it comes round again. While printing,
 * one ReportRun carries the date and the line count between the page headers and the rows, so each
 * row must be counted for the page breaks to fall right.
 */
#include "shell/user_ids_screen.h"

#include "base/dates.h"
#include "base/number_text.h"
#include "console/field_options.h"
#include "console/form.h"
#include "console/key_reader.h"
#include "console/screen.h"
#include "console/text_fields.h"
#include "console/text_writer.h"
#include "printing/printer.h"
#include "program/refusal_screen.h"
#include "records/file_names.h"
#include "records/listed_users.h"
#include "records/master_file.h"
#include "records/password_file.h"
#include "records/user_snapshot.h"
#include "reports/report_page.h"
#include "shell/startup_screen.h"

namespace shell {

namespace {

// The limit is tested before a row is printed, and the count starts at 4 after a header. Rows
// therefore go out at counts 4 to 55, which makes 52 users on a full page.
constexpr int kPageLimit = 55;
constexpr int kHeaderLines = 4;

void PageHeader(reports::ReportRun& run) {
  reports::PrintPageHeaderLine(run);
  printing::PrintLine(std::string(34, ' ') + "AEROBIC USER IDS");
  printing::PrintLine("ID    PASSWORD     NAME                      SEX     WGT     AGE");
  printing::PrintLine(std::string(80, '-'));
  run.line_count = kHeaderLines;
}

// The widths have to match the heading in PageHeader: 3 digits and 3 spaces put the password at
// column 7, and its 9 characters and 4 spaces put the name at column 20.
std::string UserLine(const records::MasterRecord& m) {
  std::string line = base::IntText(m.UserId, 3) + "   " + reports::PaddedText(m.PersonalPassword.View(), 9) + "    " +
                     reports::PaddedText(m.UserName.View(), 20) + "       " + reports::PaddedText(m.Sex.View(), 1) +
                     "      ";
  base::AppendIntText(line, m.Weight, 3);
  line += "    ";
  base::AppendIntText(line, m.Age, 3);
  return line;
}

}  // namespace

void PrintUserIds(console::Console& con, records::Store& store, const std::string& date_text) {
  reports::ReportRun run{date_text};
  PageHeader(run);
  records::SnapshotReader reader(store);
  records::ListedUsers listed;
  for (int id = records::kFirstUserId; id <= records::kLastUserId; ++id) {
    console::WriteTextAt(con, 36, 24, base::IntText(id));
    // IDs the listing rules out cost no read. The outcome of each read that is made goes back to
    // the listing through Found.
    if (!listed.MayHave(id)) continue;
    const std::optional<records::MasterRecord> read = reader.Master(id, records::MasterRecord::Part::WithoutTotals);
    listed.Found(read.has_value());
    if (!read) continue;
    const records::MasterRecord& m = *read;
    // Breaking only when another row is waiting means that no header is printed without a user
    // below it, except when there are no users at all. The last page is ended after the loop.
    if (run.line_count > kPageLimit) {
      reports::PageBreak();
      PageHeader(run);
    }
    printing::PrintLine(UserLine(m));
    ++run.line_count;
  }
  reports::PageBreak();
  // The maintenance menu comes back as it was: where the list went is told
  // once the diary has ended.
  printing::EndPrintJob(con, printing::JobNote::AfterTheRun);
}

void UserIdsScreen(console::Console& con, const records::Session& session) {
  if (!program::ReservedScreen(con, session.FullAccess(), 33, "PRINT USER IDS")) return;
  console::WriteTextAt(con, 1, 4, "REPORT DATE          (MMDDYY)");
  console::HighIntensity(con);
  std::string date;
  enum Step { kDate, kConfirm };
  const console::FieldOptions fields{console::kAcceptOrBackKeys};
  bool yes = true;
  const console::FormStep steps[] = {
      console::Field(
          [&] {
            return console::ReadTypedDate(con, 13, 4, date, fields) ? console::StepEnd::Next : console::StepEnd::Leave;
          },
          kDate, kConfirm),
      console::Field(
          [&] {
            console::WriteTextAt(con, 4, 24, "OK (Y) ?");
            yes = true;
            const console::StepEnd end = console::ReadYesNo(con, 13, 24, yes, fields).Step();
            // A printer reason may still be on the screen from an earlier try, so it is taken down
            // when the question is left by Esc or Up.
            if (end != console::StepEnd::Next) printing::ForgetPrinterReason(con);
            if (end == console::StepEnd::Back) console::WriteTextAt(con, 13, 24, "Y");
            return end;
          },
          kDate, console::kLeaveForm,
          [&] {
            if (!yes) {
              printing::ForgetPrinterReason(con);
              return console::kLeaveForm;
            }
            if (printing::PrinterStatus() == printing::kPrinterReady) {
              printing::ForgetPrinterReason(con);
              console::WriteTextAt(con, 17, 24, "printing report...");
              PrintUserIds(con, session.store, base::ShownDate(date));
              return console::kLeaveForm;
            }
            // The printer is not ready: the reason is shown and the form goes back to the same
            // question, so the user can try again or answer no. The colour is set back first so
            // that later text does not take on that of the message.
            console::SetTextColour(con, 143);
            console::WriteTextAt(con, 17, 24, "printer error...");
            console::SetTextColour(con, 15);
            console::HighIntensity(con);
            printing::ShowPrinterReason(con);
            return static_cast<int>(kConfirm);
          }),
  };
  console::RunForm(steps, kDate);
}

}  // namespace shell
