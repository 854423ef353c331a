#include "reports/rankings_pages.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "console/screen.h"
#include "console/text_writer.h"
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

constexpr std::array<Category, kRankingCategories> kCategories = {{
    {" 1 walk/jog/run", Measure::Miles, "MILES"},
    {" 2 bicycling- outdoors", Measure::Miles, "MILES"},
    {" 3 swimming", Measure::Second, "YARDS"},
    {" 4 hockey/lacrosse", Measure::Minutes, "MINUTES"},
    {" 5 soccer", Measure::Minutes, "MINUTES"},
    {" 6 hndball/squash/racqtbl", Measure::Minutes, "MINUTES"},
    {" 7 basketball", Measure::Minutes, "MINUTES"},
    {" 8 stationary running", Measure::Minutes, "MINUTES"},
    {" 9 stat cycl- scr down", Measure::Minutes, "MINUTES"},
    {"10 stat cyclng- calibrtd", Measure::Minutes, "MINUTES"},
    {"11 stair climbing", Measure::Minutes, "MINUTES"},
    {"12 rope skipping", Measure::Minutes, "MINUTES"},
    {"13 golf", Measure::Second, "HOLES"},
    {"14 rowing", Measure::Minutes, "MINUTES"},
    {"15 tennis- singles", Measure::Minutes, "MINUTES"},
    {"16 tennis- doubles", Measure::Minutes, "MINUTES"},
    {"17 badminton- singles", Measure::Minutes, "MINUTES"},
    {"18 badminton- doubles", Measure::Minutes, "MINUTES"},
    {"19 snow skiing", Measure::Minutes, "MINUTES"},
    {"20 water skiing", Measure::Minutes, "MINUTES"},
    {"21 cross country skiing", Measure::Minutes, "MINUTES"},
    {"22 skating- ice/roller", Measure::Minutes, "MINUTES"},
    {"23 volleyball", Measure::Minutes, "MINUTES"},
    {"24 fencing", Measure::Minutes, "MINUTES"},
    {"25 football/rugby", Measure::Minutes, "MINUTES"},
    {"26 wrestling", Measure::Minutes, "MINUTES"},
    {"27 calisthenics", Measure::Minutes, "MINUTES"},
    {"28 treadmill", Measure::Minutes, "MINUTES"},
    {"29 circuit wgt- training", Measure::Minutes, "MINUTES"},
    {"30 circuit wgt- super", Measure::Minutes, "MINUTES"},
    {"31 minitrampoline", Measure::Minutes, "MINUTES"},
    {"32 aerobic/dance/water ex", Measure::Minutes, "MINUTES"},
    {"33 airdyne ergmtr arms", Measure::Minutes, "MINUTES"},
    {"34 airdyne arms/legs", Measure::Minutes, "MINUTES"},
    {"35 archery", Measure::Second, "ARROWS"},
    {"36 bckpack/climb/orient", Measure::Minutes, "MINUTES"},
    {"37 baseball/softball", Measure::Minutes, "MINUTES"},
    {"38 bowling", Measure::Second, "GAMES"},
    {"39 canoe-kayak", Measure::Second, "MILES"},
    {"40 snowshoeing", Measure::Minutes, "MINUTES"},
    {"41 horseback riding", Measure::Minutes, "MINUTES"},
    {"42 gymnst/cheerl/baton", Measure::Minutes, "MINUTES"},
    {"43 martial arts", Measure::Minutes, "MINUTES"},
    {"44 track & fld/disc sport", Measure::Minutes, "MINUTES"},
    {"45 pistol/rifle", Measure::Second, "ROUNDS"},
    {"46 sailing", Measure::Minutes, "MINUTES"},
    {"47 scuba-skin diving", Measure::Minutes, "MINUTES"},
    {"48 skeet-trap shooting", Measure::Second, "TARGETS"},
    {"49 table tennis", Measure::Minutes, "MINUTES"},
    {"50 horseshoe pitching", Measure::Minutes, "MINUTES"},
    {"51 AEROBIC POINTS", Measure::Points, ""},
}};

constexpr int kPageLimit = 52;
constexpr int kHeaderLines = 5;

const Category& CategoryOf(int category) { return kCategories[static_cast<std::size_t>(category - 1)]; }

void PageHeader(ReportRun& run, int category, int month) {
  PrintPageHeaderLine(run);
  printing::PrintLine("                                  AEROBIC RANKINGS");
  printing::PrintLine("                                   [" +
                      PaddedText(kUpperMonthNames[static_cast<std::size_t>(month - 1)], 9) + "]");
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

void PrintRankings(int category, int month, const std::string& date_text) {
  console::MoveCursor(51, 24);
  console::ClearToLineEnd();
  console::WriteTextAt(51, 24, "sorting records ");
  std::vector<MonthFigures> users = ReadMonthFigures(
      month, [](int id) { console::WriteTextAt(65, 24, base::IntText(id, 4)); },
      [&](const records::MasterRecord& m) { return RankingValue(category, month, m); });
  // Only values above 0 are ranked; equal values keep ascending ID order.
  std::erase_if(users, [](const MonthFigures& u) { return !(u.value > 0); });
  std::stable_sort(users.begin(), users.end(),
                   [](const MonthFigures& a, const MonthFigures& b) { return a.value > b.value; });

  console::WriteTextAt(50, 24, "printing report...          ");
  ReportRun run{date_text};
  PageHeader(run, category, month);
  if (users.empty()) {
    printing::PrintLine();
    NoDataBox();
  }
  for (std::size_t i = 0; i < users.size(); ++i) {
    if (run.line_count > kPageLimit) {
      PageBreak();
      PageHeader(run, category, month);
    }
    printing::PrintLine(RankLine(static_cast<int>(i + 1), category, users[i]));
    ++run.line_count;
  }
  PageBreak();
  printing::EndPrintJob();
}

}  // namespace reports
