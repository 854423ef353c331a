#include "reports/history_report.h"

#include <array>
#include <string>

#include "base/product_name.h"
#include "console/choice.h"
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
  const ReportLogon logon = CheckLogon(session);

  enum Step { kStart, kKind, kMonth, kRange, kRangeTo, kDate, kConfirm, kLeave };
  std::int16_t kind = 1;
  ReportFields f;
  const auto before_date = [&] { return logon.full_access ? kRangeTo : kMonth; };
  for (int step = kStart; step != kLeave;) {
    switch (step) {
      case kStart:
        kind = 1;
        f = {};
        console::DrawScreenTexts(con, kScreenTexts);
        if (!logon.full_access) {
          f.from = f.to = logon.user_id;
          ShowFixedRange(con, 15, 13, logon.user_id);
        }
        step = kKind;
        break;
      case kKind: {
        const StepEnd end =
            console::ReadChoice(con, 1, 5, "DETAIL_REPORT     SUMMARY_REPORT", kind, console::kAcceptOrBackKeys).Step();
        if (end == StepEnd::Leave) {
          step = kLeave;
        } else if (end == StepEnd::Next) {
          console::WriteTextAt(con, kind == 1 ? 1 : 19, 5, kind == 1 ? "DETAIL REPORT" : "SUMMARY REPORT");
          step = kMonth;
        }
        break;
      }
      case kMonth: {
        const bool detail = kind == static_cast<std::int16_t>(HistoryKind::Detail);
        std::string options(kMonthOptions);
        if (detail) {
          options += kYearOption;
        } else {
          console::WriteTextAt(con, 1 + static_cast<int>(kMonthOptions.size()), 9,
                               std::string(kYearOption.size(), ' '));
          if (f.month == kWholeYear) f.month = 1;
        }
        step =
            NextStep(ReadMonthChoice(con, 1, 9, options, f.month), kLeave, kKind, logon.full_access ? kRange : kDate);
        break;
      }
      case kRange:
      case kRangeTo: {
        step = NextStep(ReadUserRange(con, 15, 13, f.from, f.to, step == kRangeTo), kLeave, kMonth, kDate);
        break;
      }
      case kDate: {
        step = NextStep(ReadReportDate(con, 13, 18, f.date, f.date_text), kLeave, before_date(), kConfirm);
        break;
      }
      case kConfirm:
        step = ConfirmAndPrint(con, kConfirmPlace, kLeave, kDate, kStart, [&] {
          PrintHistoryReport(con, static_cast<HistoryKind>(kind), f.month, f.from, f.to, f.date_text);
        });
        break;
    }
  }
  console::ClearScreen(con);  // leaving the report; its files were closed after the run
}

}  // namespace reports
