/*
 * Supplies the form steps that the report dialogues share: month, user range, date and the
 * confirmation before printing. Each reader edits the caller's variable in place, and the StepEnd
 * it returns tells the form whether to leave, go back or go on. The confirmation turns its answer
 * into the number of the next step. An accepted value is written again after the field closes, so
 * that the screen shows what will be used.
 */
#include "reports/report_steps.h"

#include "base/dates.h"
#include "base/number_text.h"
#include "console/choice.h"
#include "console/key_reader.h"
#include "console/number_fields.h"
#include "console/screen.h"
#include "console/text_fields.h"
#include "console/text_writer.h"
#include "printing/printer.h"
#include "program/refusal_screen.h"
#include "records/file_names.h"
#include "records/password_file.h"

namespace reports {

namespace {
constexpr std::int16_t kAllIdsTo = records::kLastUserId;
constexpr int kRow24 = 24;
// Every report's fields end on Enter, either button or mouse up (which goes back).
const console::FieldOptions kReportFields{console::kAcceptOrBackKeys};
}  // namespace

ReportLogon CheckLogon(const records::Session& session) { return {session.FullAccess(), session.UserId()}; }

// Each option takes five columns, so month 3 is found at offset 10, and a field at column 1 shows
// it again from column 11. The month must be at least 1 on entry. On leaving or going back nothing
// is redrawn.
StepEnd ReadMonthChoice(console::Console& con, int column, int row, std::string_view options, std::int16_t& month) {
  const StepEnd end = console::ReadChoice(con, column, row, options, month, kReportFields.end_keys).Step();
  if (end != StepEnd::Next) return end;
  // The chosen word again in the plain colours, so that it stays in view.
  const std::size_t at = static_cast<std::size_t>(5 * (month - 1));
  console::WriteTextAt(con, column + static_cast<int>(at), row, options.substr(at, 4));
  return end;
}

// Asks for both ends in one loop, with asking_to telling which comes next. Back from TO returns to
// FROM inside the loop; Back from FROM ends the call. Next is returned only with from no greater
// than to.
StepEnd ReadUserRange(console::Console& con, int column, int row, std::int16_t& from, std::int16_t& to, bool at_to) {
  for (bool asking_to = at_to;;) {
    if (!asking_to) {
      const StepEnd end =
          console::ReadInteger(con, column, row, 3, from, 0, records::kLastUserId, kReportFields).Step();
      if (end == StepEnd::Leave) return end;
      console::WriteTextAt(con, column, row, base::IntText(from, 3));
      if (end == StepEnd::Back) return end;
      // 0 is allowed in the field so that it can stand for all IDs; both ends are then filled in
      // and TO is not asked.
      if (from == 0) {
        from = 1;
        to = kAllIdsTo;
        console::WriteTextAt(con, column, row, base::IntText(from, 3));
        console::WriteTextAt(con, column, row + 1, base::IntText(to, 3));
        return StepEnd::Next;
      }
    }
    const StepEnd end =
        console::ReadInteger(con, column, row + 1, 3, to, 0, records::kLastUserId, kReportFields).Step();
    if (end == StepEnd::Leave) return end;
    // Done on Next alone: a 0 left in TO when going back stays 0 until TO is asked again.
    if (end == StepEnd::Next && to == 0) to = kAllIdsTo;
    console::WriteTextAt(con, column, row + 1, base::IntText(to, 3));
    if (end == StepEnd::Back) {
      asking_to = false;
    } else {
      // With FROM 20 and TO 10 the field is asked again, and Back is the way to lower FROM. Equal
      // ends pass and select one user.
      asking_to = to < from;  // asked again, without a message
      if (!asking_to) return StepEnd::Next;
    }
  }
}

void ShowFixedRange(console::Console& con, int column, int row, std::int16_t user_id) {
  console::WriteTextAt(con, column, row, base::IntText(user_id, 3));
  console::WriteTextAt(con, column, row + 1, base::IntText(user_id, 3));
}

// date keeps the six typed characters for editing, printed the form for the page. Next is returned
// only with a valid date, so printed is set by then; Back may leave with an empty one.
StepEnd ReadReportDate(console::Console& con, int column, int row, std::string& date, std::string& printed) {
  for (;;) {
    // Clears eight columns, since the date shown after an earlier entry can be wider than the six
    // typed.
    console::WriteTextAt(con, column, row, std::string(8, ' '));
    const StepEnd end = console::ReadText(con, column, row, 6, date, kReportFields).Step();
    if (!base::TypedDateValid(date)) date.clear();
    if (end == StepEnd::Leave) return end;
    if (end == StepEnd::Back || !date.empty()) {
      if (!date.empty()) printed = base::ShownDate(date);
      console::WriteTextAt(con, column, row, date.empty() ? std::string(8, ' ') : printed);
      return end;
    }
  }
}

namespace {

// The printer is checked only after a yes. If it is not ready, the reason is shown and the
// question comes again with yes preset, so the user can put the printer right or answer no.
Confirmed AskUntilAnswered(console::Console& con, const ConfirmPlace& place) {
  for (;;) {
    bool yes = true;
    const StepEnd end = console::ReadYesNo(con, place.answer_column, kRow24, yes, kReportFields).Step();
    if (end == StepEnd::Leave) return Confirmed::Leave;
    if (end == StepEnd::Back) {
      console::WriteTextAt(con, place.answer_column, kRow24, "Y");
      return Confirmed::Back;
    }
    if (!yes) return Confirmed::No;
    if (printing::PrinterStatus() == printing::kPrinterReady) {
      if (!place.ready_message.empty()) console::WriteTextAt(con, place.message_column, kRow24, place.ready_message);
      return Confirmed::Print;
    }
    console::SetTextColour(con, 143);
    console::WriteTextAt(con, place.message_column, kRow24, "printer error...");
    console::SetTextColour(con, 15);
    console::HighIntensity(con);
    printing::ShowPrinterReason(con);
  }
}

}  // namespace

Confirmed ConfirmPrinting(console::Console& con, const ConfirmPlace& place) {
  console::MoveCursor(place.cleared_from, kRow24);
  console::ClearToLineEnd(con);
  console::WriteTextAt(con, place.prompt_column, kRow24, place.prompt);
  const Confirmed answer = AskUntilAnswered(con, place);
  // Done for every answer, because a printer error may have been shown before the user said no or
  // went back.
  printing::ForgetPrinterReason(con);
  return answer;
}

// print has finished before the next step is returned. No and Print share the restart step, so the
// dialogue begins again either way.
int ConfirmAndPrint(console::Console& con, const ConfirmPlace& place, int leave, int back, int restart,
                    const std::function<void()>& print) {
  const Confirmed answer = ConfirmPrinting(con, place);
  if (answer == Confirmed::Print) print();
  return NextStep(answer, {leave, back, restart, restart});
}

// On false the refusal has already been shown, and the caller just returns.
bool OpenReservedReport(console::Console& con, const records::Session& session) {
  console::SetScreenBackground(con);
  if (session.FullAccess()) return true;
  program::RefusalScreen(con, program::Dismissal::KeyboardOnly);
  return false;
}

}  // namespace reports
