// The chart of a user's year: bar heights, their places and looks, both
// pages, and the way back to the history list as it was left.
#include "shell/year_chart.h"

#include <gtest/gtest.h>

#include <string>

#include "console/key_reader.h"
#include "console/screen.h"
#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "records/history_file.h"
#include "shell/history_screen.h"
#include "support/diary_fixture.h"

namespace {

namespace key = console::key;
using base::Real6;
using records::MasterRecord;

TEST(BarHeights, HalfRowsOfTheLargest) {
  struct Case {
    double value, largest;
    int half_rows;
  };
  for (const Case& c : {Case{9000, 9000, 32}, Case{4500, 9000, 16}, Case{0.5, 9000, 1}, Case{0, 9000, 0},
                        Case{100, 300, 11}, Case{-3, 10, 0}, Case{5, 0, 0}}) {
    EXPECT_EQ(shell::BarHalfRows(c.value, c.largest), c.half_rows) << c.value << " of " << c.largest;
  }
}

class YearChart : public testing_support::DiaryTest {
 protected:
  // Points in March (this year 9000, last year 4500), June (0.5, none) and
  // calories in March; fitness level 4 in March.
  static MasterRecord Seven() {
    MasterRecord m = Member(7, "pw");
    m.UserName = "SEVEN";
    m.AerobicPoints[2] = Real6::FromDouble(9000);
    m.PrevAerobicPoints[2] = Real6::FromDouble(4500);
    m.AerobicPoints[5] = Real6::FromDouble(0.5);
    m.CaloriesBurned[2] = Real6::FromDouble(1200);
    m.FitnessLevel[2] = 4;
    return m;
  }
  // The character of a cell of the screen as it was at the n-th key read.
  std::uint8_t SeenAt(std::size_t n, int column, int row) const { return device.seen.at(n).At(column, row).ch; }
  // The bar's column: the month's six columns start at 9; this year's bar
  // stands one column in, last year's three.
  static int BarColumn(int month, bool previous) { return 9 + 6 * (month - 1) + (previous ? 3 : 1); }
};

// The largest value is written left of the axis, whatever its size.
TEST_F(YearChart, TheAxisLabelNeverRunsIntoTheAxis) {
  MasterRecord m = Seven();
  m.AerobicPoints[2] = Real6::FromDouble(123456789);
  device.QueueCode(key::kEsc);
  shell::YearChart(con, 7, m);
  std::string label;
  for (int column = 1; column <= 7; ++column) label += static_cast<char>(SeenAt(0, column, 5));
  EXPECT_EQ(label, "1.2e+08");
  EXPECT_EQ(SeenAt(0, 8, 5), 179) << "the axis stays where it is";
}

TEST_F(YearChart, BarsAboveTheirMonthsFromTheFootOfTheAxis) {
  device.QueueCode(key::kEsc);
  shell::YearChart(con, 7, Seven());
  // March this year fills the 16 rows (5..20); last year half of them; June half a row.
  for (int row = 5; row <= 20; ++row) EXPECT_EQ(SeenAt(0, BarColumn(3, false), row), 219) << row;
  EXPECT_EQ(SeenAt(0, BarColumn(3, false) + 1, 5), 219) << "two columns wide";
  EXPECT_EQ(SeenAt(0, BarColumn(3, true), 12), ' ');
  for (int row = 13; row <= 20; ++row) EXPECT_EQ(SeenAt(0, BarColumn(3, true), row), 219) << row;
  EXPECT_EQ(SeenAt(0, BarColumn(6, false), 20), 220) << "the smallest value shows half a row";
  EXPECT_EQ(SeenAt(0, BarColumn(6, false), 19), ' ');
  EXPECT_EQ(SeenAt(0, BarColumn(1, false), 20), ' ') << "an empty month";
  EXPECT_EQ(RowText(22, BarColumn(3, false), BarColumn(3, false) + 2), "MAR") << "the month's name under its bars";
  EXPECT_EQ(RowText(22, 9, 80).substr(0, 17), " JAN   FEB   MAR ");
  EXPECT_EQ(RowText(23, 11, 11), "-");
  EXPECT_EQ(RowText(23, 23, 23), "4") << "March's fitness level";
  EXPECT_EQ(RowText(5, 1, 7), " 9000.0") << "the largest value at the top of the axis";
  EXPECT_EQ(RowText(20, 7, 8), "0\xB3");
  EXPECT_NE(RowText(2).find("AEROBIC POINTS BY MONTH - USER 7 SEVEN"), std::string::npos);
  EXPECT_NE(RowText(3).find("THIS YEAR"), std::string::npos);
  EXPECT_NE(RowText(3).find("PREVIOUS YEAR"), std::string::npos);
  EXPECT_NE(AttrAt(BarColumn(3, false), 20), AttrAt(BarColumn(3, true), 20)) << "two colours";
}

TEST_F(YearChart, CaloriesPageMonochromeShadesAndNoData) {
  device.QueueCodes({key::kPgDn, key::kPgUp, key::kEsc});
  shell::YearChart(con, 7, Seven());
  EXPECT_NE(RowText(2).find("AEROBIC POINTS BY MONTH"), std::string::npos) << "PgUp went back";
  const platform::Frame calories = device.seen.at(1);
  std::string title;
  for (int c = 1; c <= 80; ++c) title += static_cast<char>(calories.At(c, 2).ch);
  EXPECT_NE(title.find("CALORIES BY MONTH"), std::string::npos);
  EXPECT_EQ(calories.At(BarColumn(3, false), 5).ch, 219);
  EXPECT_EQ(calories.At(BarColumn(3, true), 20).ch, ' ') << "no previous year of calories";

  con.colour_display = false;
  device.seen.clear();
  device.QueueCode(key::kEnter);
  shell::YearChart(con, 7, Seven());
  EXPECT_EQ(SeenAt(0, BarColumn(3, true), 20), 177) << "last year shaded without colours";
  EXPECT_EQ(SeenAt(0, BarColumn(3, false), 20), 219);

  device.seen.clear();
  device.QueueCode(key::kRightButton);
  shell::YearChart(con, 7, Member(7, "pw"));
  EXPECT_NE(RowText(12).find("No aerobic points logged yet"), std::string::npos);
  EXPECT_EQ(RowText(22, 22, 24), "MAR") << "the frame and the months stay";
}

// From the history list F2 opens the chart; back from it, the list has the
// same entry highlighted on the same row.
TEST_F(YearChart, F2FromTheListAndBackToTheSamePlace) {
  WritePasswordFile("BOSS", "N", 0, "");
  WriteUser(Seven());
  MasterRecord m = User(7);
  for (int day = 1; day <= 25; ++day) {
    records::HistoryEntry e;
    e.EntryDate = "2603" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    e.ExerciseCode = 4;
    e.EntryField1 = Real6::FromDouble(30);
    exercise::WorkOut(e, m.Weight);
    exercise::LogEntry(store, 7, e, m);
  }
  Type("7");
  for (int i = 0; i < 20; ++i) device.QueueCode(key::kDown);  // entry 21 highlighted, 5 to 21 in view
  device.QueueCodes({key::kF2, key::kEsc, key::kEsc, key::kEsc});
  shell::HistoryScreen(con, SessionFromFile());
  EXPECT_TRUE(Saw(24, "F2 = CHART   F1 = MONTHLY TOTALS FOR"));
  const std::size_t chart = device.seen.size() - 3;  // the key that left the chart
  EXPECT_EQ(device.seen.at(chart).At(30, 1).ch, 'V');
  std::string chart_title;
  for (int c = 1; c <= 80; ++c) chart_title += static_cast<char>(device.seen.at(chart).At(c, 2).ch);
  EXPECT_NE(chart_title.find("USER 7"), std::string::npos);
  const platform::Frame& before = device.seen.at(chart - 1);
  const platform::Frame& after = device.seen.at(chart + 1);
  for (int row = 5; row <= 23; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(after.At(column, row).ch, before.At(column, row).ch) << column << "," << row;
    }
  }
}

}  // namespace
