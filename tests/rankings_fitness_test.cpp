// The rankings and fitness levels reports: printed bytes on small folders,
// the refusal without FullAccess, and the category menu's way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/key_reader.h"
#include "reports/fitness_levels_pages.h"
#include "reports/fitness_levels_report.h"
#include "reports/rankings_pages.h"
#include "reports/rankings_report.h"
#include "reports/report_menu.h"
#include "support/diary_fixture.h"
#include "support/fake_printer.h"
#include "support/printed.h"

namespace {

using testing_support::PrintedLines;

namespace key = console::key;
using base::Real6;
using records::MasterRecord;
using testing_support::FakePrinter;

// Pads the page number with spaces to three columns, so page 7 ends in "  7" and page 12 in " 12".
// Valid for pages up to 999: with four digits the unsigned subtraction 3 - 4 would wrap round to a
// huge length.
std::string PageLine(int page) {
  std::string number = std::to_string(page);
  return "06/30/26                        VANDIROX ZENTRAVOLIX                    PAGE " +
         std::string(3 - number.size(), ' ') + number;
}

const std::string kDashes(80, '-');
// Three bytes close a page. Tests that step over a page end by hand add 3 to the position found
// here, or use size().
const std::string kFormFeed = "\f\r\n";
const std::string kNoData = PrintedLines({"                    ***************************************",
                                          "                    *          No Available Data          *",
                                          "                    ***************************************"});

// The month is fixed as June, so this header fits runs for kJune alone. The label line comes in
// whole because both the unit column and the text after it change with the ranking code.
std::string RankingsHeader(int page, const std::string& label_line) {
  return PrintedLines({PageLine(page), "                                  AEROBIC RANKINGS",
                       "                                   [JUNE     ]", label_line, kDashes});
}

// The caller passes the level name padded to nine characters ("POOR     "), as trailing spaces are
// part of the compared bytes. An empty name still leaves the three spaces after CALORIES.
std::string LevelsHeader(int page, const std::string& level) {
  return PrintedLines({PageLine(page), "                               AEROBIC FITNESS LEVELS",
                       "                                   [JUNE     ]",
                       "NAME                 USER ID        POINTS   CALORIES   " + level, kDashes});
}

// Gives each test a fresh diary folder, a logon record under which the reports print, and a
// printer that keeps the bytes sent to it. A test saves its users first, then runs a report
// through con and store or through a session.
class ReportsOfAllUsers : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    // The reports print under this record. The refusal test writes another one over it, so a test
    // that needs a different logon state must do so before it takes SessionFromFile().
    WritePasswordFile("BOSS", "N", 0, "");
  }
  // A user whose June holds these figures.
  static MasterRecord June(int id, const std::string& name) {
    // Sets the name and nothing of the month: points, calories, level and exercise totals are
    // filled in by each test before Save.
    MasterRecord m = Member(id, "pw");
    m.UserName = name;
    return m;
  }
  static void Save(const MasterRecord m) { WriteUser(m); }

  // Text adds up in printed over several runs within one test, so a test that compares a second
  // run by itself has to clear it first.
  FakePrinter printer;
};

// Month counted from 1, as the report functions take it. The record's arrays count from 0, hence
// kJune - 1, index 5, wherever a figure is stored.
constexpr int kJune = 6;

TEST_F(ReportsOfAllUsers, MilesRankedFromTheHighestWithTiesInIdOrder) {
  // Users are saved in ID order, not in rank order, so the expected order 4, 2, 7 can come only
  // from the ranking. Users 2 and 7 tie at 12.5 and get ranks 2 and 3, the lower ID first.
  for (const auto& [id, miles] : std::vector<std::pair<int, double>>{{2, 12.5}, {4, 30}, {7, 12.5}, {8, 0}}) {
    MasterRecord m = June(id, "RUNNER " + std::to_string(id));
    // The first index is the ranking code minus one: code 1 reads Miles[0], code 14 the totals at
    // 13.
    m.Totals.Miles[0][kJune - 1] = Real6::FromDouble(miles);
    m.Totals.Minutes[0][kJune - 1] = 100;  // minutes do not count for code 1
    Save(m);
  }
  reports::PrintRankings(con, store, 1, kJune, "06/30/26");
  // User 8 has 0 miles and gets no row, although the 100 minutes stored for that user are above
  // zero.
  EXPECT_EQ(printer.printed, RankingsHeader(1, "RANK  NAME                 USER ID         MILES    1 walk/jog/run") +
                                 PrintedLines({"   1  RUNNER 4                   4          30.0",
                                               "   2  RUNNER 2                   2          12.5",
                                               "   3  RUNNER 7                   7          12.5"}) +
                                 kFormFeed);
  EXPECT_EQ(printer.jobs, 1);
}

TEST_F(ReportsOfAllUsers, NobodyAboveZeroGivesTheBox) {
  Save(June(3, "IDLE"));
  // A user exists but has no arrows in June, so the page holds its header, an empty line and the
  // box instead of rows.
  reports::PrintRankings(con, store, 35, kJune, "06/30/26");
  EXPECT_EQ(printer.printed, RankingsHeader(1, "RANK  NAME                 USER ID        ARROWS   35 archery") +
                                 "\r\n" + kNoData + kFormFeed);
}

TEST_F(ReportsOfAllUsers, RowingByMinutesAndPointsWithCaloriesAndLevel) {
  MasterRecord m = June(5, "ROWER");
  m.Totals.Minutes[13][kJune - 1] = 45;
  // A second figure for rowing that must not show: the row printed for code 14 has the 45 minutes,
  // not this 9.
  m.Totals.Second[13][kJune - 1] = 9;
  m.AerobicPoints[kJune - 1] = Real6::FromDouble(101.25);
  m.CaloriesBurned[kJune - 1] = Real6::FromDouble(2345.5);
  m.FitnessLevel[kJune - 1] = 4;
  Save(m);
  reports::PrintRankings(con, store, 14, kJune, "06/30/26");
  EXPECT_EQ(printer.printed, RankingsHeader(1, "RANK  NAME                 USER ID       MINUTES   14 rowing") +
                                 PrintedLines({"   1  ROWER                      5          45.0"}) + kFormFeed);
  printer.printed.clear();
  // Code 51 ranks by the month's aerobic points and adds columns for calories and level. The
  // 101.25 points print as 101.3, so an exact half is rounded up here and not to the even digit.
  reports::PrintRankings(con, store, 51, kJune, "06/30/26");
  EXPECT_EQ(printer.printed,
            RankingsHeader(1, "RANK  NAME                 USER ID        POINTS   CALORIES   FITNESS LEVEL") +
                PrintedLines({"   1  ROWER                      5         101.3     2345.5        4"}) + kFormFeed);
}

TEST_F(ReportsOfAllUsers, FiftyThreeRankedUsersBreakAfterRank48) {
  for (int id = 1; id <= 53; ++id) {
    MasterRecord m = June(id, "U");
    // Minutes fall from 99 for user 1 to 47 for user 53, which makes each user's rank equal to the
    // ID and lets a row be recognised by its number.
    m.Totals.Minutes[3][kJune - 1] = static_cast<std::int16_t>(100 - id);
    Save(m);
  }
  reports::PrintRankings(con, store, 4, kJune, "06/30/26");
  const std::string label = "RANK  NAME                 USER ID       MINUTES    4 hockey/lacrosse";
  const std::size_t second = printer.printed.find(kFormFeed);
  ASSERT_NE(second, std::string::npos);
  // A printed row is 50 bytes with its line end, so the 50 bytes before the first form feed are
  // the last row of page 1.
  EXPECT_EQ(printer.printed.substr(second - 50, 50), "  48  U                         48          52.0\r\n");
  EXPECT_EQ(printer.printed.substr(second + 3, RankingsHeader(2, label).size() + 50),
            RankingsHeader(2, label) + "  49  U                         49          51.0\r\n");
  // The last 53 bytes are one row of 50 and the closing form feed of 3: page 2 holds ranks 49 to
  // 53 and ends like a full page.
  EXPECT_EQ(printer.printed.substr(printer.printed.size() - 53),
            "  53  U                         53          47.0\r\n\f\r\n");
}

TEST_F(ReportsOfAllUsers, LevelsEachOnPagesNumberedFromOne) {
  // Levels 0 and 7 lie outside the printed ones, so users 11 and 12 appear nowhere. Users 3 and 5
  // share level 2 and come in ID order.
  for (const auto& [id, level] : std::vector<std::pair<int, int>>{{3, 2}, {5, 2}, {9, 5}, {11, 0}, {12, 7}}) {
    MasterRecord m = June(id, "MEMBER " + std::to_string(id));
    m.FitnessLevel[kJune - 1] = static_cast<std::int16_t>(level);
    m.AerobicPoints[kJune - 1] = Real6::FromDouble(10.0 * id);
    m.CaloriesBurned[kJune - 1] = Real6::FromDouble(100.0 * id);
    Save(m);
  }
  MasterRecord idle = June(14, "NO POINTS");  // a stored level counts, whatever the points
  idle.FitnessLevel[kJune - 1] = 1;
  Save(idle);
  reports::PrintFitnessLevels(con, store, kJune, "06/30/26");
  // A level without users gets no page at all: after POOR the next page is EXCELLENT. Each level
  // starts again at page 1 and closes with its own form feed.
  EXPECT_EQ(printer.printed, LevelsHeader(1, "VERY POOR") +
                                 PrintedLines({"NO POINTS                 14           0.0        0.0"}) + kFormFeed +
                                 LevelsHeader(1, "POOR     ") +
                                 PrintedLines({"MEMBER 3                   3          30.0      300.0",
                                               "MEMBER 5                   5          50.0      500.0"}) +
                                 kFormFeed + LevelsHeader(1, "EXCELLENT") +
                                 PrintedLines({"MEMBER 9                   9          90.0      900.0"}) + kFormFeed);
}

TEST_F(ReportsOfAllUsers, ProgressIsSeenWhileTheFilesAreReadAndBeforeTheJobIsHandedOn) {
  MasterRecord m = June(1, "FIRST");
  m.FitnessLevel[kJune - 1] = 1;
  Save(m);
  std::vector<std::string> before_printing;
  // Copies the progress rows at the first write that finds some, and keeps that copy. Rows polled
  // later cannot slip in, so what the test finds was on the screen before that line was printed.
  printer.on_write = [&] {
    if (before_printing.empty()) before_printing = device.polled_row24;
  };
  reports::PrintFitnessLevels(con, store, kJune, "06/30/26");
  // Every master file was read under the progress texts before the first line went out.
  const auto read_all = [](const std::string& row) {
    // Both texts must stand in the same row: the pass for the first level had come as far as
    // record 999, the last ID, before printing began.
    return row.find("fitlevel...VERY POOR") != std::string::npos && row.find("record...999") != std::string::npos;
  };
  EXPECT_TRUE(std::any_of(before_printing.begin(), before_printing.end(), read_all));
  ASSERT_EQ(device.shown.size(), 1u);
  EXPECT_EQ(device.shown[0].At(17, 24).ch, 'p');
}

TEST_F(ReportsOfAllUsers, SixtyUsersOfOneLevelBreakAfter51) {
  // With equal levels the rows follow the IDs, so the row of user 51 marks the end of page 1. A
  // page of this report takes 51 rows, against 48 in the rankings.
  for (int id = 1; id <= 60; ++id) {
    MasterRecord m = June(id, "FIT");
    m.FitnessLevel[kJune - 1] = 3;
    Save(m);
  }
  reports::PrintFitnessLevels(con, store, kJune, "06/30/26");
  const std::string line51 = "FIT                       51           0.0        0.0\r\n";
  const std::size_t page_end = printer.printed.find(kFormFeed);
  ASSERT_NE(page_end, std::string::npos);
  EXPECT_EQ(printer.printed.substr(page_end - line51.size(), line51.size()), line51);
  const std::string rest = printer.printed.substr(page_end + kFormFeed.size());
  EXPECT_EQ(rest.substr(0, LevelsHeader(2, "FAIR     ").size()), LevelsHeader(2, "FAIR     "));
  // Counts the line ends of page 2: five header lines, the rows of users 52 to 60, and the form
  // feed line. A further page would raise the count.
  EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 5 + 9 + 1);
}

TEST_F(ReportsOfAllUsers, MonthNobodyReachedGivesOneEmptyPage) {
  Save(June(1, "A"));
  std::filesystem::remove("vexa001.dat");  // and a missing master file is passed over
  Save(June(2, "B"));
  reports::PrintFitnessLevels(con, store, kJune, "06/30/26");
  // With no level reached by anyone, the header carries an empty level name, and a single page
  // with the box is printed.
  EXPECT_EQ(printer.printed, LevelsHeader(1, "") + "\r\n" + kNoData + kFormFeed);
}

TEST_F(ReportsOfAllUsers, ReservedToThePersonInCharge) {
  // Replaces the record written by SetUp; under this one both reports refuse to run.
  WritePasswordFile("BOSS", "Y", 3, "pw");
  Save(June(3, "A"));
  for (int report = 0; report < 2; ++report) {
    // Read from the keyboard itself: a click does not dismiss it.
    device.QueueCode(key::kLeftButton);
    device.QueueCode(key::kEnter);
    std::int16_t choice = 2;
    if (report == 0) reports::RankingsReport(con, SessionFromFile(), choice);
    if (report == 1) reports::FitnessLevelsReport(con, SessionFromFile());
    EXPECT_TRUE(Saw(12, "*** User Not Logged On With System Password ***"));
    // Both queued keys are gone: the click was read and ignored, and Enter then dismissed the
    // message.
    EXPECT_EQ(device.Remaining(), 0u);
    // A refusal leaves the report menu's choice as it was, unlike a printed run, which sets it to
    // 1.
    EXPECT_EQ(choice, 2);
  }
  EXPECT_EQ(printer.printed, "");
}

// The category menu runs on the report menu's choice: Esc on category c
// shows the report menu with item c highlighted (Enter opens that report),
// ends it on 5, and shows its first item past its five items.
TEST_F(ReportsOfAllUsers, EscInTheCategoryMenuLeavesTheReportMenuAtTheCategory) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> to_category;
    const char* opened;  // the title of the report Enter then opens; nullptr: the menu has ended
  };
  // Down moves three categories on, Right moves one: from category 1, thirteen Downs give 1 + 13 *
  // 3 = 40.
  const std::vector<std::uint8_t> down13(13, key::kDown);
  for (const Case& c : {Case{"category 2", {key::kRight}, "PRINT AEROBIC RANKINGS"},
                        Case{"category 3", {key::kRight, key::kRight}, "PRINT AEROBIC FITNESS LEVELS"},
                        Case{"category 4", {key::kRight, key::kRight, key::kRight}, "PRESIDENTIAL SPORTS AWARDS"},
                        Case{"category 5", {key::kRight, key::kRight, key::kRight, key::kRight}, nullptr},
                        Case{"category 40", down13, "PRINT AEROBIC HISTORY"}}) {
    // Forgets the screens of the case before, so that a title seen there cannot satisfy this
    // case's check.
    device.seen.clear();
    device.QueueCode(key::kDown);  // RANKINGS REPORT
    device.QueueCode(key::kEnter);
    for (std::uint8_t k : c.to_category) device.QueueCode(k);
    device.QueueCode(key::kEsc);  // out of the category menu
    // The highlighted report, then Esc until the menus are left.
    if (c.opened != nullptr) device.QueueCodes({key::kEnter, key::kEsc, key::kEsc, key::kEsc, key::kEsc});
    reports::ReportMenu(con, SessionFromFile());
    // In the category 5 case no key is queued after Esc, so the menu must end by itself with an
    // empty queue. The other cases queue spare Escs, and the loop below drains what is left before
    // the next case.
    if (c.opened == nullptr) {
      EXPECT_EQ(device.Remaining(), 0u) << c.name << ": the report menu ends";
    } else {
      EXPECT_TRUE(Saw(2, c.opened)) << c.name;
    }
    while (device.Remaining() > 0) device.ReadKey();  // what the report left unread
  }
}

TEST_F(ReportsOfAllUsers, RankingsPrintedFromTheScreen) {
  MasterRecord m = June(2, "SWIMMER");
  m.Totals.Second[2][kJune - 1] = 1500;
  Save(m);
  // Starts away from 1, so the 1 expected at the end shows that the report set it.
  std::int16_t choice = 2;
  device.QueueCodes({key::kRight, key::kRight, key::kEnter});  // category 3
  // The month bar starts on JAN, and five steps to the right reach JUN.
  for (int i = 0; i < 5; ++i) device.QueueCode(key::kRight);   // JUN
  device.QueueCode(key::kEnter);
  Type("063026");
  device.QueueCode('Y');
  // The screen starts again with every field reset: the month bar on JAN.
  device.QueueCodes({key::kRight, key::kRight, key::kEnter, key::kEnter});
  Type("063026");
  device.QueueCode('Y');
  device.QueueCode(key::kEsc);  // the category menu again
  reports::RankingsReport(con, SessionFromFile(), choice);
  const std::string june = RankingsHeader(1, "RANK  NAME                 USER ID         YARDS    3 swimming") +
                           PrintedLines({"   1  SWIMMER                    2        1500.0"}) + kFormFeed;
  // Stops the test if the first run differs, since the search for the second run's heading starts
  // right behind these bytes.
  ASSERT_EQ(printer.printed.substr(0, june.size()), june);
  EXPECT_NE(printer.printed.find("[JANUARY  ]", june.size()), std::string::npos);
  EXPECT_EQ(choice, 1) << "after a printed run the report menu shows its first item";
  EXPECT_EQ(device.Remaining(), 0u);
}

}  // namespace
