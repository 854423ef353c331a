#include "reports/rankings_report.h"

#include <array>
#include <string>

#include "base/product_name.h"
#include "console/form.h"
#include "console/menu.h"
#include "console/screen.h"
#include "console/text_writer.h"
#include "reports/rankings_pages.h"
#include "reports/report_steps.h"

namespace reports {

namespace {

constexpr ConfirmPlace kConfirmPlace{34, 34, "OK (Y) ?", 43, 51, ""};

constexpr std::array<console::ScreenText, 5> kScreenTexts = {{
    {30, 1, base::kProductName},
    {29, 2, "PRINT AEROBIC RANKINGS"},
    {1, 3, "HIT 'ESC' KEY TO EXIT"},
    {1, 23, kMonthOptions},
    {1, 24, "REPORT DATE          (MMDDYY)"},
}};

// The category menu: 51 items in three columns, centred, without a frame.
// It runs on the report menu's choice: a category chosen sets the choice
// to 1 again; Esc leaves it at the highlighted category, for the report
// menu to show (5 ends the report menu).
bool ChooseCategory(console::Console& con, int& category, std::int16_t& menu_choice) {
  console::MenuRecord menu;
  console::InitMenu(con, menu);
  menu.Title = "";
  menu.Subtitle = "";
  for (int c = 1; c <= kRankingCategories; ++c) menu.Items[static_cast<std::size_t>(c - 1)] = CategoryText(c);
  menu.Count = kRankingCategories;
  menu.Columns = 3;
  menu.FrameStyle = 0;
  const console::MenuResult chosen = console::RunMenu(con, menu, false, menu_choice);
  menu_choice = chosen.choice;
  if (chosen.outcome != console::kItemChosen) return false;
  category = chosen.choice;
  menu_choice = 1;
  return true;
}

}  // namespace

void RankingsReport(console::Console& con, const records::Session& session, std::int16_t& menu_choice) {
  if (!OpenReservedReport(con, session)) return;
  enum Step { kStart, kCategory, kMonth, kDate, kConfirm };
  int category = 1;
  ReportFields f;
  const console::FormStep steps[] = {
      console::Action([&] {
        console::DrawScreenTexts(con, kScreenTexts);
        f = {};  // every field starts afresh with the screen
        menu_choice = 1;
        return kCategory;
      }),
      console::Action([&] { return ChooseCategory(con, category, menu_choice) ? kMonth : console::kLeaveForm; }),
      console::Field(
          [&] {
            f.date.clear();
            return ReadMonthChoice(con, 1, 23, kMonthOptions, f.month);
          },
          kCategory, kDate),
      console::Field([&] { return ReadReportDate(con, 13, 24, f.date, f.date_text); }, kMonth, kConfirm),
      console::Action([&] {
        return ConfirmAndPrint(con, kConfirmPlace, console::kLeaveForm, kDate, kStart,
                               [&] { PrintRankings(con, session.store, category, f.month, f.date_text); });
      }),
  };
  console::RunForm(steps, kStart);
  console::ClearScreen(con);
}

}  // namespace reports
