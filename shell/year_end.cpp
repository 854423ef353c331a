/*
 * Takes the person in charge through the questions of the year end and then runs it over the
 * users' files. The answers about removing history and transferring totals are collected first,
 * two separate confirmations follow, and only the last step touches any data. That step needs the
 * folder to itself and gives it back before reporting the result. Every question starts at no, so
 * pressing Enter throughout changes nothing.
 */
#include "shell/year_end.h"

#include <array>
#include <string>

#include "base/dates.h"
#include "base/number_text.h"
#include "console/field_message.h"
#include "console/field_options.h"
#include "console/form.h"
#include "console/key_reader.h"
#include "console/screen.h"
#include "console/text_fields.h"
#include "console/text_writer.h"
#include "exercise/data_updates.h"
#include "platform/device.h"
#include "program/refusal_screen.h"
#include "records/folder_locks.h"
#include "records/password_file.h"
#include "shell/startup_screen.h"
#include "shell/update_message.h"

namespace shell {

namespace {

struct TextLine {
  int row;
  std::string_view text;
};
constexpr std::array<TextLine, 4> kRemoveQuestion = {{
    {6, "IT IS RECOMMENDED YOU REMOVE DAILY EXERCISE HISTORY FOR THE PREVIOUS"},
    {7, "YEAR IN MAY.  THIS ALLOWS YOU TO BRIDGE TWO YEARS WHEN EVALUATING"},
    {8, "PRESIDENTIAL SPORTS AWARDS.  DO YOU DESIRE TO REMOVE PREVIOUS YEAR"},
    {9, "DAILY EXERCISE HISTORY (Y) ?"},
}};
constexpr std::array<TextLine, 4> kTransferQuestion = {{
    {11, "IT IS RECOMMENDED AT THE START OF THE YEAR YOU REMOVE MONTHLY TOTALS"},
    {12, "FOR 50 EXERCISES.  ALSO MONTHLY TOTALS FOR AEROBIC POINTS AND FITNESS"},
    {13, "LEVELS WILL BE TRANSFERED TO THEIR PREVIOUS YEAR COLUMNS.  DO YOU"},
    {14, "DESIRE TO REMOVE AND TRANSFER MONTHLY TOTALS (Y) ?"},
}};

const console::FieldOptions kFields{console::kAcceptOrBackKeys};

constexpr std::string_view kOthersAtWork = "Other users are working in the diary - year end needs them to leave first";

// A yes/no question starting at no; false when it was left with Esc.
bool Ask(console::Console& con, int column, int row, bool& answer) {
  // Reset on each call, so the second confirmation does not start from the yes given to the first.
  answer = false;
  return console::ReadYesNo(con, column, row, answer, kFields).Step() != console::StepEnd::Leave;
}

// The column must stand two places after the end of the last text line: the first question has 28
// characters there and is answered at column 30, the second has 50 and is answered at 52.
bool AskWithText(console::Console& con, const std::array<TextLine, 4>& lines, int column, int row, bool& answer) {
  console::LowIntensity(con);
  for (const TextLine& l : lines) console::WriteTextAt(con, 1, l.row, l.text);
  console::HighIntensity(con);
  if (!Ask(con, column, row, answer)) return false;
  console::WriteTextAt(con, column, row, answer ? "Y" : "N");
  return true;
}

}  // namespace

void YearEndScreen(console::Console& con, const records::Session& session) {
  // Users without full access are turned away here, before any question is asked.
  if (!program::ReservedScreen(con, session.FullAccess(), 30, "YEAR END PROCESSING")) return;
  console::WriteTextAt(con, 1, 4, "TODAYS DATE          (MMDDYY)           PREVIOUS YEAR");
  console::HighIntensity(con);

  // Up answers a question as Enter does: the screen only goes forward.
  enum Step { kDate, kRemove, kTransfer, kConfirm, kWarning, kRun };
  // Only Next or Leave can come out of this, never Back, which is what keeps the form from
  // returning to an earlier question.
  const auto answered = [](bool asked) { return asked ? console::StepEnd::Next : console::StepEnd::Leave; };
  std::string date;
  bool remove = false;
  bool transfer = false;
  bool ok = false;
  const console::FormStep steps[] = {
      console::Field([&] { return answered(console::ReadTypedDate(con, 13, 4, date, kFields)); }, kDate, kRemove,
                     [&] {
                       // The previous year follows from the typed date, not from the clock: a date
                       // in 2024 shows 2023.
                       console::WriteTextAt(con, 55, 4,
                                            base::IntText(base::ReadDateParts(date, base::kMonthDayYear).year - 1));
                       return kRemove;
                     }),
      console::Field([&] { return answered(AskWithText(con, kRemoveQuestion, 30, 9, remove)); }, kTransfer, kTransfer),
      console::Field([&] { return answered(AskWithText(con, kTransferQuestion, 52, 14, transfer)); }, kConfirm,
                     kConfirm),
      console::Field(
          [&] {
            console::WriteText(con, "\a");
            console::MoveCursor(1, 15);
            console::ClearToLineEnd(con);
            console::WriteTextAt(con, 4, 17, "OK (Y) ?");
            return answered(Ask(con, 13, 17, ok));
          },
          kWarning, kWarning, [&] { return ok ? kWarning : console::kLeaveForm; }),
      console::Field(
          [&] {
            // The first confirmation stood on this row, so its Y has to be wiped before the
            // question is put again with the warning.
            console::MoveCursor(1, 17);
            console::ClearToLineEnd(con);
            console::WriteTextAt(con, 4, 17, "OK (Y) ?      W A R N I N G: Year End Processing will begin!");
            console::WriteText(con, "\a");
            return answered(Ask(con, 13, 17, ok));
          },
          kRun, kRun,
          [&] {
            if (!ok) return console::kLeaveForm;
            console::WriteTextAt(con, 13, 17, "Y");
            // If both questions were answered with no there is no work to do, and the form ends
            // without asking for the folder.
            return remove || transfer ? kRun : console::kLeaveForm;
          }),
      console::Action([&] {
        // The run changes every user's files: nobody else may work meanwhile.
        if (!session.store.TakeFolderAlone()) {
          console::FieldMessage(con, 24, kOthersAtWork);
          return console::kLeaveForm;
        }
        // The result is empty when the run went through, otherwise it holds the ID of a user whose
        // files are damaged.
        const std::optional<int> damaged =
            exercise::ProcessYearEnd(session.store, date, remove, transfer, [&con](int id) {
              console::WriteTextAt(con, 1, 24, "processing user id " + base::IntText(id));
              // The run stays inside this one call, so the device is polled at each user to keep
              // it served in the meantime.
              platform::CurrentDevice().Poll();
            });
        // Given back before the outcome is told, because that message waits for a key and would
        // otherwise keep the others out until someone pressed one.
        session.store.ShareFolder();
        if (damaged) TellOutcome(con, exercise::UpdateOutcome::kUserDamaged, *damaged);  // nothing was changed
        return console::kLeaveForm;
      }),
  };
  console::RunForm(steps, kDate);
}

}  // namespace shell
