/*
 * Ranks the users by one monthly figure and prints the list as one print job. The category table
 * decides which figure is compared, how the column is headed and how much of each master record is
 * decoded. PrintRankings reads all users first, then drops and sorts them in memory, and prints
 * page by page with ReportRun holding the page and line counts.
 */
#include "reports/rankings_pages.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "console/screen.h"
#include "console/text_writer.h"
#include "exercise/exercise_table.h"
#include "printing/printer.h"
#include "reports/history_names.h"
#include "reports/month_figures.h"
#include "reports/report_page.h"

namespace reports {

namespace {

enum class Measure : std::uint8_t { Minutes, Miles, Second, Points };

struct Category {
  std::string_view text;
  Measure measure;
  std::string_view label;
};

// The fifty codes, then the aerobic points.
constexpr std::array<Category, kRankingCategories> kCategories = [] {
  // Code n goes to index n - 1, so codes 1 to 50 fill 0 to 49 and the points take index 50. The
  // table is built at compile time, where an index past its end would not compile.
  std::array<Category, kRankingCategories> all{};
  for (int code = 1; code <= records::kExerciseCodes; ++code) {
    const exercise::ExerciseRow& row = exercise::ExerciseOf(code);
    const Measure measure = row.ranking == exercise::RankingMeasure::Miles    ? Measure::Miles
                            : row.ranking == exercise::RankingMeasure::Second ? Measure::Second
                                                                              : Measure::Minutes;
    all[static_cast<std::size_t>(code - 1)] = {row.names.code_list, measure, row.units.ranking};
  }
  all[records::kExerciseCodes] = {"51 AEROBIC POINTS", Measure::Points, ""};
  return all;
}();

// The count is tested before a line is printed. With 5 header lines a page takes 48 users, and the
// 49th finds the count at 53 and starts a new page.
constexpr int kPageLimit = 52;
constexpr int kHeaderLines = 5;

const Category& CategoryOf(int category) { return kCategories[static_cast<std::size_t>(category - 1)]; }

void PageHeader(ReportRun& run, int category, int month) {
  PrintPageHeaderLine(run);
  printing::PrintLine("                                  AEROBIC RANKINGS");
  printing::PrintLine("                                   [" +
                      PaddedText(kUpperMonthNames[static_cast<std::size_t>(month - 1)], 9) + "]");
  // The label is right-aligned in 14 after the 34 columns up to USER ID, so it ends in column 48,
  // where RankLine ends the value.
  if (category == kPointsCategory) {
    printing::PrintLine("RANK  NAME                 USER ID        POINTS   CALORIES   FITNESS LEVEL");
  } else {
    // The label line, and after it what the ranking is of.
    printing::PrintLine("RANK  NAME                 USER ID" + RightAligned(CategoryOf(category).label, 14) + "   " +
                        std::string(CategoryOf(category).text));
  }
  printing::PrintLine(std::string(80, '-'));
  run.line_count = kHeaderLines;
}

// The rank and its gap take 6 columns, the name and ID 34 and the value 8, which makes 48. These
// widths must change together with the headings in PageHeader.
std::string RankLine(int rank, int category, const MonthFigures& u) {
  std::string line;
  base::AppendIntText(line, rank, 4);
  line += "  ";
  AppendNameAndId(line, u);
  if (category != kPointsCategory) {
    base::AppendFixedText(line, u.value, 8, 1);
    return line;
  }
  AppendPointsAndCalories(line, u);
  line += "        ";
  base::AppendIntText(line, u.level);
  return line;
}

}  // namespace

std::string_view CategoryText(int category) { return CategoryOf(category).text; }

// Categories and months count from 1, the arrays from 0. Totals is read for the exercise codes
// alone; category 51 takes the points, so its index 50 never reaches Totals.
double RankingValue(int category, int month, const records::MasterRecord& m) {
  const auto i = static_cast<std::size_t>(month - 1);
  const auto c = static_cast<std::size_t>(category - 1);
  switch (CategoryOf(category).measure) {
    case Measure::Miles:
      return m.Totals.Miles[c][i].Value();
    case Measure::Second:
      return m.Totals.Second[c][i];
    case Measure::Minutes:
      return m.Totals.Minutes[c][i];
    case Measure::Points:
      return m.AerobicPoints[i].Value();
  }
  return 0;
}

void PrintRankings(console::Console& con, records::Store& store, int category, int month,
                   const std::string& date_text) {
  console::MoveCursor(51, 24);
  console::ClearToLineEnd(con);
  console::WriteTextAt(con, 51, 24, "sorting records ");
  // The points need no totals, so that ranking decodes less of each record. The other measures
  // read Totals in RankingValue and need the whole record.
  std::vector<MonthFigures> users = ReadMonthFigures(
      store, month, [&con](int id) { console::WriteTextAt(con, 65, 24, base::IntText(id, 4)); },
      [&](const records::MasterRecord& m) { return RankingValue(category, month, m); },
      CategoryOf(category).measure == Measure::Points ? records::MasterRecord::Part::WithoutTotals
                                                      : records::MasterRecord::Part::Whole);
  // Only values above 0 are ranked; equal values keep ascending ID order.
  std::erase_if(users, [](const MonthFigures& u) { return !(u.value > 0); });
  // Relies on the list arriving in ID order; std::sort could swap users with equal values. The
  // test above also drops a NaN, which would upset this comparison.
  std::stable_sort(users.begin(), users.end(),
                   [](const MonthFigures& a, const MonthFigures& b) { return a.value > b.value; });

  // The words end in column 67; the spaces after them wipe the last digit of the progress number
  // in column 68.
  console::WriteTextAt(con, 50, 24, "printing report...          ");
  ReportRun run{date_text};
  PageHeader(run, category, month);
  // The header is already printed, so a ranking without users still gives one headed page.
  if (users.empty()) {
    printing::PrintLine();
    NoDataBox();
  }
  for (std::size_t i = 0; i < users.size(); ++i) {
    if (run.line_count > kPageLimit) {
      PageBreak();
      PageHeader(run, category, month);
    }
    // The rank is the position in the list, so two users with equal values get successive ranks.
    printing::PrintLine(RankLine(static_cast<int>(i + 1), category, users[i]));
    ++run.line_count;
  }
  PageBreak();
  printing::EndPrintJob(con);
}

}  // namespace reports
