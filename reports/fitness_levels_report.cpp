#include "reports/fitness_levels_report.h"

#include <array>
#include <string_view>
#include <vector>

#include "records/file_names.h"
#include "console/number_text.h"
#include "console/printer.h"
#include "console/product_name.h"
#include "console/refusal_screen.h"
#include "console/screen.h"
#include "console/text_writer.h"
#include "reports/history_names.h"
#include "reports/month_figures.h"
#include "reports/report_page.h"
#include "reports/report_steps.h"

namespace reports {

namespace {

constexpr std::array<std::string_view, 6> kLevelNames = {"VERY POOR", "POOR     ", "FAIR     ",
                                                         "GOOD     ", "EXCELLENT", "SUPERIOR "};
constexpr int kPageLimit = 55;
constexpr int kHeaderLines = 5;
constexpr ConfirmPlace kConfirmPlace{1, 4, "OK (Y) ? _", 13, 17};

constexpr std::array<console::ScreenText, 5> kScreenTexts = {{
    {30, 1, console::kProductName},
    {26, 2, "PRINT AEROBIC FITNESS LEVELS"},
    {1, 4, "HIT 'ESC' KEY TO EXIT"},
    {1, 8, kMonthOptions},
    {1, 10, "REPORT DATE          (MMDDYY)"},
}};

void DrawScreen() {
  console::ClearScreen();
  console::LowIntensity();
  console::WriteTexts(kScreenTexts);
  console::HighIntensity();
}

void PageHeader(ReportRun& run, int month, std::string_view level_name) {
  PrintPageHeaderLine(run);
  console::PrintLine("                               AEROBIC FITNESS LEVELS");
  console::PrintLine("                                   [" +
                     PaddedText(kUpperMonthNames[static_cast<std::size_t>(month - 1)], 9) + "]");
  console::PrintLine("NAME                 USER ID        POINTS   CALORIES   " + std::string(level_name));
  console::PrintLine(std::string(80, '-'));
  run.line_count = kHeaderLines;
}

std::string UserLine(const MonthFigures& u) {
  std::string line;
  AppendNameAndId(line, u);
  AppendPointsAndCalories(line, u);
  return line;
}

}  // namespace

void PrintFitnessLevels(int month, const std::string& date_text) {
  console::WriteTextAt(17, 24, "printing report...");
  console::MoveCursor(14, 24);
  console::ClearToLineEnd();
  console::WriteTextAt(17, 24, "printing report...");
  // The files are read once, up front, under the first level's progress texts.
  console::WriteTextAt(38, 24, "fitlevel..." + std::string(kLevelNames[0]));
  const std::vector<MonthFigures> users =
      ReadMonthFigures(month, [](int id) { console::WriteTextAt(60, 24, "record..." + console::IntText(id, 3)); });
  ReportRun run{date_text};
  bool printed = false;
  int last_level = 0;
  for (int level = 1; level <= static_cast<int>(kLevelNames.size()); ++level) {
    const std::string_view name = kLevelNames[static_cast<std::size_t>(level - 1)];
    console::WriteTextAt(38, 24, "fitlevel..." + std::string(name));
    std::size_t next = 0;  // the users come in ascending ID order
    for (int id = records::kFirstUserId; id <= records::kLastUserId; ++id) {
      console::WriteTextAt(60, 24, "record..." + console::IntText(id, 3));
      if (next == users.size() || users[next].file_id != id) continue;  // no master file
      const MonthFigures& u = users[next++];
      if (u.level != level) continue;
      if (printed && (run.line_count > kPageLimit || level > last_level)) {
        if (level > last_level) run.page_number = 0;  // each level's pages are numbered from 1
        PageBreak();
        PageHeader(run, month, name);
      }
      if (!printed) {
        PageHeader(run, month, name);
        printed = true;
      }
      console::PrintLine(UserLine(u));
      last_level = level;
      ++run.line_count;
    }
  }
  if (!printed) {
    PageHeader(run, month, "");
    console::PrintLine();
    NoDataBox();
  }
  PageBreak();
  console::EndPrintJob();
}

void FitnessLevelsReport() {
  console::SetScreenBackground();
  if (!CheckLogon().full_access) {
    console::RefusalScreen(console::Dismissal::KeyboardOnly);
    return;
  }
  enum Step { kStart, kMonth, kDate, kConfirm, kPrint, kLeave };
  std::int16_t month = 1;
  std::string date;
  std::string date_text;
  for (int step = kStart; step != kLeave;) {
    switch (step) {
      case kStart:
        DrawScreen();
        month = 1;
        date.clear();
        step = kMonth;
        break;
      case kMonth:
        step = NextStep(ReadMonthChoice(1, 8, kMonthOptions, month), kLeave, kMonth, kDate);
        break;
      case kDate:
        step = NextStep(ReadReportDate(13, 10, date, date_text), kLeave, kMonth, kConfirm);
        break;
      case kConfirm:
        step = NextStep(ConfirmPrinting(kConfirmPlace), {kLeave, kDate, kStart, kPrint});
        break;
      case kPrint:
        PrintFitnessLevels(month, date_text);
        step = kStart;
        break;
    }
  }
  console::ClearScreen();
}

}  // namespace reports
