/*
 * Prints a month's users grouped by fitness level, from level 1 to 6, each group on pages of its
 * own. The figures are read once into memory and gone through once for each level, so the files
 * are not read again for every group. A page is started only when a user is found for it: a level
 * without users prints nothing, and a month without any gives one page with the no-data box. The
 * month must be 1 to 12, because it indexes the month names.
 */
#include "reports/fitness_levels_pages.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "console/screen.h"
#include "console/text_writer.h"
#include "printing/printer.h"
#include "records/file_names.h"
#include "reports/history_names.h"
#include "reports/month_figures.h"
#include "reports/report_page.h"

namespace reports {

namespace {

constexpr std::array<std::string_view, 6> kLevelNames = {"VERY POOR", "POOR     ", "FAIR     ",
                                                         "GOOD     ", "EXCELLENT", "SUPERIOR "};
// Compared before a user's line is printed: after 5 heading lines and 51 users the count is 56, so
// the 52nd user goes to a new page.
constexpr int kPageLimit = 55;
constexpr int kHeaderLines = 5;
void PageHeader(ReportRun& run, int month, std::string_view level_name) {
  PrintPageHeaderLine(run);
  printing::PrintLine("                               AEROBIC FITNESS LEVELS");
  printing::PrintLine("                                   [" +
                      PaddedText(kUpperMonthNames[static_cast<std::size_t>(month - 1)], 9) + "]");
  printing::PrintLine("NAME                 USER ID        POINTS   CALORIES   " + std::string(level_name));
  printing::PrintLine(std::string(80, '-'));
  run.line_count = kHeaderLines;
}

std::string UserLine(const MonthFigures& u) {
  std::string line;
  AppendNameAndId(line, u);
  AppendPointsAndCalories(line, u);
  return line;
}

}  // namespace

void PrintFitnessLevels(console::Console& con, records::Store& store, int month, const std::string& date_text) {
  console::WriteTextAt(con, 17, 24, "printing report...");
  console::MoveCursor(14, 24);
  console::ClearToLineEnd(con);
  console::WriteTextAt(con, 17, 24, "printing report...");
  // The files are read once, up front, under the first level's progress texts.
  console::WriteTextAt(con, 38, 24, "fitlevel..." + std::string(kLevelNames[0]));
  const std::vector<MonthFigures> users = ReadMonthFigures(
      store, month, [&con](int id) { console::WriteTextAt(con, 60, 24, "record..." + base::IntText(id, 3)); });
  ReportRun run{date_text};
  bool printed = false;
  int last_level = 0;
  for (int level = 1; level <= static_cast<int>(kLevelNames.size()); ++level) {
    const std::string_view name = kLevelNames[static_cast<std::size_t>(level - 1)];
    console::WriteTextAt(con, 38, 24, "fitlevel..." + std::string(name));
    std::size_t next = 0;  // the users come in ascending ID order
    for (int id = records::kFirstUserId; id <= records::kLastUserId; ++id) {
      console::WriteTextAt(con, 60, 24, "record..." + base::IntText(id, 3));
      // next moves only on a match, so it waits at the first user not yet reached while IDs
      // without figures are passed over.
      if (next == users.size() || users[next].file_id != id) continue;  // no master file
      const MonthFigures& u = users[next++];
      // A user whose level is not 1 to 6 matches no pass and is left out.
      if (u.level != level) continue;
      // The last level printed decides, not the last one tried: after users in level 2 and none in
      // 3, level 4 is above 2 and starts a new page.
      if (printed && (run.line_count > kPageLimit || level > last_level)) {
        if (level > last_level) run.page_number = 0;  // each level's pages are numbered from 1
        PageBreak();
        PageHeader(run, month, name);
      }
      if (!printed) {
        PageHeader(run, month, name);
        printed = true;
      }
      printing::PrintLine(UserLine(u));
      last_level = level;
      ++run.line_count;
    }
  }
  if (!printed) {
    PageHeader(run, month, "");
    printing::PrintLine();
    NoDataBox();
  }
  PageBreak();
  printing::EndPrintJob(con);
}

}  // namespace reports
