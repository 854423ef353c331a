/*
 * Asks for the month, the report date and a confirmation, then prints the fitness levels. The form
 * runs as a table of steps that name the step to go to next, and the steps share one set of
 * answers, which has to outlive the run of the form. Without leave from the opening check the form
 * is not run at all.
 */
#include "reports/fitness_levels_report.h"

#include <array>
#include <string>

#include "base/product_name.h"
#include "console/form.h"
#include "console/screen.h"
#include "console/text_writer.h"
#include "reports/fitness_levels_pages.h"
#include "reports/report_steps.h"

namespace reports {

namespace {

constexpr ConfirmPlace kConfirmPlace{1, 4, "OK (Y) ? _", 13, 17};

// Each text has its column and row. The gap after REPORT DATE, columns 12 to 21, leaves room for
// the date read at column 13.
constexpr std::array<console::ScreenText, 5> kScreenTexts = {{
    {30, 1, base::kProductName},
    {26, 2, "PRINT AEROBIC FITNESS LEVELS"},
    {1, 4, "HIT 'ESC' KEY TO EXIT"},
    {1, 8, kMonthOptions},
    {1, 10, "REPORT DATE          (MMDDYY)"},
}};

}  // namespace

void FitnessLevelsReport(console::Console& con, const records::Session& session) {
  if (!OpenReservedReport(con, session)) return;
  // The values index the steps array below, so both must keep the same order.
  enum Step { kStart, kMonth, kDate, kConfirm };
  ReportFields f;
  const console::FormStep steps[] = {
      console::Action([&] {
        console::DrawScreenTexts(con, kScreenTexts);
        f = {};
        return kMonth;
      }),
      console::Field([&] { return ReadMonthChoice(con, 1, 8, kMonthOptions, f.month); }, kMonth, kDate),
      console::Field([&] { return ReadReportDate(con, 13, 10, f.date, f.date_text); }, kMonth, kConfirm),
      console::Action([&] {
        return ConfirmAndPrint(con, kConfirmPlace, console::kLeaveForm, kDate, kStart,
                               [&] { PrintFitnessLevels(con, session.store, f.month, f.date_text); });
      }),
  };
  console::RunForm(steps, kStart);
  console::ClearScreen(con);
}

}  // namespace reports
