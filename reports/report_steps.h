#pragma once
// The input steps that every report's screen shares: month, user range,
// report date and the confirmation with the printer check.  Each step says
// what the report does next: Esc or the right button leaves the report, Up
// or mouse up goes back, any other key goes on.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/field_options.h"
#include "records/logon_record.h"
#include "records/session.h"

namespace reports {

using console::NextStep;
using console::StepEnd;

inline constexpr std::string_view kMonthOptions = "JAN  FEB  MAR  APR  MAY  JUN  JUL  AUG  SEP  OCT  NOV  DEC";
inline constexpr std::string_view kYearOption = "  YEAR";
inline constexpr std::int16_t kWholeYear = 13;

// What a report's input screen has asked so far; all of it starts afresh
// whenever the screen starts again.
struct ReportFields {
  std::int16_t month = 1;  // 1..12 for JAN..DEC, 13 for YEAR
  std::int16_t from = 0;   // the user range: 0 before it is chosen
  std::int16_t to = 0;
  std::string date;       // the report date as typed, MMDDYY
  std::string date_text;  // and as printed, MM/DD/YY
};

// The logon of a report: FullAccess, or the user the range is fixed to.
struct ReportLogon {
  bool full_access = false;
  std::int16_t user_id = 0;
};
ReportLogon CheckLogon(const records::Session& session);

StepEnd ReadMonthChoice(console::Console& con, int column, int row, std::string_view options, std::int16_t& month);

// FROM at column, row and TO one row below; with at_to the step starts at
// TO (coming back from the step after it).
StepEnd ReadUserRange(console::Console& con, int column, int row, std::int16_t& from, std::int16_t& to,
                      bool at_to = false);
// The range fixed to the logged-on user, written into both fields.
void ShowFixedRange(console::Console& con, int column, int row, std::int16_t user_id);

// date: the six digits as typed; printed: MM/DD/YY.
StepEnd ReadReportDate(console::Console& con, int column, int row, std::string& date, std::string& printed);

// Where a report's confirmation stands on row 24.
struct ConfirmPlace {
  int cleared_from;
  int prompt_column;
  std::string_view prompt;
  int answer_column;
  int message_column;
  std::string_view ready_message = "printing report...";  // written when the printer is ready
};
enum class Confirmed { Leave, Back, No, Print };
// The steps a report screen goes to after each answer at the confirmation.
struct ConfirmSteps {
  int leave, back, restart, print;
};
inline int NextStep(Confirmed answer, const ConfirmSteps& steps) {
  switch (answer) {
    case Confirmed::Leave:
      return steps.leave;
    case Confirmed::Back:
      return steps.back;
    case Confirmed::No:
      return steps.restart;
    case Confirmed::Print:
      return steps.print;
  }
  return steps.leave;
}
// "OK (Y) ?", then the printer check until the printer is ready, N or a key
// that leaves or goes back.
Confirmed ConfirmPrinting(console::Console& con, const ConfirmPlace& place);
// The confirmation and, once it is answered Y with the printer ready, the
// run itself; the report screen's next step: leave, back (to the report
// date) or restart (the screen started again, after N or after the run).
int ConfirmAndPrint(console::Console& con, const ConfirmPlace& place, int leave, int back, int restart,
                    const std::function<void()>& print);

// The start of the rankings and fitness levels reports, which are reserved
// to the person in charge: false after the refusal screen.
bool OpenReservedReport(console::Console& con, const records::Session& session);

}  // namespace reports
