#include "reports/report_menu.h"

#include <array>
#include <string_view>

#include "console/menu.h"
#include "console/screen_slots.h"
#include "reports/award_report.h"
#include "reports/fitness_levels_report.h"
#include "reports/history_report.h"
#include "reports/rankings_report.h"

namespace reports {

namespace {

constexpr int kMenuSlot = 2;
constexpr int kReportSlot = 1;

struct Item {
  std::string_view text;
  // The report; it may change the menu's highlighted item.  nullptr: the
  // menu's last item, which returns.
  void (*report)(console::Console& con, const records::Session& session, std::int16_t& choice);
};

constexpr std::array<Item, 5> kItems = {{
    {"DETAIL/SUMMARY REPORTS",
     [](console::Console& con, const records::Session& s, std::int16_t&) { HistoryReport(con, s); }},
    {"RANKINGS REPORT", RankingsReport},
    {"FITNESS LEVELS REPORT",
     [](console::Console& con, const records::Session& s, std::int16_t&) { FitnessLevelsReport(con, s); }},
    {"PRESIDENT SPORTS AWARDS",
     [](console::Console& con, const records::Session& s, std::int16_t&) { AwardReport(con, s); }},
    {"RETURN TO MAIN MENU", nullptr},
}};

}  // namespace

void ReportMenu(console::Console& con, const records::Session& session) {
  console::MenuRecord menu = console::ProductMenu(con, "PRINT AEROBIC HISTORY", kItems);
  menu.Left = 29;
  menu.Top = 9;
  menu.Margin = 5;
  // The rankings' category menu left on its category 5 ends this menu too;
  // on a category past this menu's items it shows the first.
  console::WithScreenSaved(con, kMenuSlot, [&] {
    console::RunMenuLoop(con, menu, [&](std::int16_t& choice) {
      const Item& item = kItems[static_cast<std::size_t>(choice - 1)];
      console::WithScreenSaved(con, kReportSlot, [&] {
        if (item.report != nullptr) item.report(con, session, choice);
      });
    });
  });
}

}  // namespace reports
