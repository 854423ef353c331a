/*
 * Runs the dialogue for the aerobic history report as a table of form steps and prints once it is
 * confirmed. The steps share kind and f by reference, so the print step uses whatever the fields
 * last held. Saying no and finishing a print both lead back to the start step, which resets them.
 */
#include "reports/history_report.h"

#include <array>
#include <string>

#include "base/product_name.h"
#include "console/choice.h"
#include "console/form.h"
#include "console/screen.h"
#include "console/text_writer.h"
#include "reports/history_pages.h"
#include "reports/report_steps.h"

namespace reports {

namespace {

constexpr ConfirmPlace kConfirmPlace{1, 4, "OK (Y) ?", 13, 17};

constexpr std::array<console::ScreenText, 7> kScreenTexts = {{
    {30, 1, base::kProductName},
    {30, 2, "PRINT AEROBIC HISTORY"},
    {1, 4, "HIT 'ESC' KEY TO EXIT"},
    {1, 9, kMonthOptions},
    {1, 13, "USER IDS FROM      ('ENTER' DEFAULTS TO ALL IDS)"},
    {12, 14, "TO"},
    {1, 18, "REPORT DATE          (MMDDYY)"},
}};

}  // namespace

void HistoryReport(console::Console& con, const records::Session& session) {
  console::SetScreenBackground(con);
  // Read before the table is built, because the table's jumps between month, range and date are
  // chosen from it.
  const ReportLogon logon = CheckLogon(session);

  // The enumerators number the entries of steps in the same order, so a step added to one must be
  // added to the other.
  enum Step { kStart, kKind, kMonth, kRange, kRangeTo, kDate, kConfirm };
  std::int16_t kind = 1;
  ReportFields f;
  // ReadUserRange moves between FROM and TO itself, so both range steps go back to the month and
  // on to the date. They differ in the end asked first: going back from the date starts at TO.
  const auto range = [&](bool at_to) { return [&, at_to] { return ReadUserRange(con, 15, 13, f.from, f.to, at_to); }; };
  const console::FormStep steps[] = {
      console::Action([&] {
        kind = 1;
        f = {};
        console::DrawScreenTexts(con, kScreenTexts);
        // Without full access both ends are the user's own ID, and the jumps below pass over the
        // range steps.
        if (!logon.full_access) {
          f.from = f.to = logon.user_id;
          ShowFixedRange(con, 15, 13, logon.user_id);
        }
        return kKind;
      }),
      // Up stays at the kind: there is no field before it.
      console::Field(
          [&] {
            return console::ReadChoice(con, 1, 5, "DETAIL_REPORT     SUMMARY_REPORT", kind, console::kAcceptOrBackKeys);
          },
          kKind, kMonth,
          [&] {
            // SUMMARY REPORT starts in column 19: 13 characters of the first choice and 5 spaces
            // come before it.
            console::WriteTextAt(con, kind == 1 ? 1 : 19, 5, kind == 1 ? "DETAIL REPORT" : "SUMMARY REPORT");
            return kMonth;
          }),
      console::Field(
          [&] {
            const bool detail = kind == static_cast<std::int16_t>(HistoryKind::Detail);
            std::string options(kMonthOptions);
            if (detail) {
              options += kYearOption;
            } else {
              // Wipes the year option that an earlier pass with the detail report may have left on
              // the screen.
              console::WriteTextAt(con, 1 + static_cast<int>(kMonthOptions.size()), 9,
                                   std::string(kYearOption.size(), ' '));
              // A summary covers one month, so a whole year kept from the detail falls back to
              // month 1.
              if (f.month == kWholeYear) f.month = 1;
            }
            return ReadMonthChoice(con, 1, 9, options, f.month);
          },
          kKind, logon.full_access ? kRange : kDate),
      console::Field(range(false), kMonth, kDate),
      console::Field(range(true), kMonth, kDate),
      console::Field([&] { return ReadReportDate(con, 13, 18, f.date, f.date_text); },
                     logon.full_access ? kRangeTo : kMonth, kConfirm),
      console::Action([&] {
        return ConfirmAndPrint(con, kConfirmPlace, console::kLeaveForm, kDate, kStart, [&] {
          PrintHistoryReport(con, session.store, static_cast<HistoryKind>(kind), f.month, f.from, f.to, f.date_text);
        });
      }),
  };
  console::RunForm(steps, kStart);
  console::ClearScreen(con);  // leaving the report; its files were closed after the run
}

}  // namespace reports
