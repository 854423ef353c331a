// The aerobic history report: its printed pages byte for byte, and its
// input screen driven by keys.
#include "reports/history_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

#include "console/key_reader.h"
#include "records/file_names.h"
#include "reports/history_pages.h"
#include "reports/report_menu.h"
#include "reports/report_page.h"
#include "support/diary_fixture.h"
#include "support/fake_printer.h"
#include "support/printed.h"

namespace {

namespace key = console::key;
using base::Real6;
using records::HistoryEntry;
using records::MasterRecord;
using testing_support::FakePrinter;
using testing_support::Made;
using testing_support::PrintedLines;
using testing_support::WriteFileBytes;

// The lines of a printout, each with its CR LF.
const std::string kRule(80, '=');
const std::string kDashes(80, '-');
// The form feed is a line of its own, ended by CR LF, so each one adds one to a count of '\n' in a
// printout.
const std::string kFormFeed = "\f\r\n";

// Four printed lines, which the page counts below rely on. Any title but "DETAIL" gives the
// summary heading, which has no field columns.
std::string Header(int page, const char* title = "DETAIL") {
  // The date is the one the tests type as 033126. The page number is padded to three places, so 7
  // gives "PAGE   7" and 12 gives "PAGE  12".
  std::string first = "03/31/26                        VANDIROX ZENTRAVOLIX                    PAGE " +
                      std::string(page < 10    ? "  "
                                  : page < 100 ? " "
                                               : "") +
                      std::to_string(page);
  if (std::string(title) == "DETAIL") {
    return PrintedLines({first, "                               AEROBIC HISTORY DETAIL",
                         "DATE   CD EXERCISE            FIELD1       FIELD2       FIELD3       PTS    CALS", kDashes});
  }
  return PrintedLines({first, "                               AEROBIC HISTORY SUMMARY", "DATE   CD EXERCISE", kDashes});
}

class HistoryReportTest : public testing_support::DiaryTest {
 protected:
  // With this password file the screen asks for the range of user IDs;
  // WithoutFullAccessTheRangeIsTheOwnId writes another one over it.
  void SetUp() override {
    DiaryTest::SetUp();
    WritePasswordFile("BOSS", "N", 0, "");
  }

  // A user with the stored March and April totals of these entries.
  static void WriteMember(int id, const char* name, const std::vector<HistoryEntry>& entries) {
    // The totals below are fixed and not added up from the entries. A subtotal in a printout
    // therefore shows what the master file holds, whatever the entries say; months other than
    // March and April stay at zero.
    MasterRecord m = Member(id, "pw");
    m.UserName = name;
    // Months count from 0, so index 2 is March and 3 is April. The March figures agree with the
    // two March entries of MarchAndApril: 5.5 + 7 = 12.5 points and 264 + 250 = 514 calories.
    m.AerobicPoints[2] = Real6::FromDouble(12.5);
    m.CaloriesBurned[2] = Real6::FromDouble(514);
    m.FitnessLevel[2] = 3;
    m.AerobicPoints[3] = Real6::FromDouble(4);
    m.CaloriesBurned[3] = Real6::FromDouble(400);
    m.FitnessLevel[3] = 1;
    WriteMasterFile(id, m);
    std::vector<std::uint8_t> bytes;
    for (const HistoryEntry& e : entries) {
      const auto b = e.Encode();
      bytes.insert(bytes.end(), b.begin(), b.end());
    }
    // The header record goes in front of the entries, so a user without entries still gets a
    // history file, one that holds the header alone.
    const auto header = HistoryEntry::Header().Encode();
    bytes.insert(bytes.begin(), header.begin(), header.end());
    WriteFileBytes(records::HistoryFileName(id), bytes);
  }

  // In date order, with a month before March and one after it, so that a run for March has entries
  // to leave out on both sides. Points and calories are the last two arguments.
  static std::vector<HistoryEntry> MarchAndApril() {
    return {Made("260110", 1, 30, 3, 0, 11, 300), Made("260305", 3, 20, 1500, 0, 5.5, 264),
            Made("260312", 28, 30, 3.5, 5, 7, 250), Made("260401", 2, 45, 12.5, 0, 4, 400)};
  }

  // Through the whole input screen: kind, month, the range (skipped without
  // FullAccess), the date, Y; then Esc at the next pass.
  void Print(int kind_rights, int month_rights, const char* from, const char* to = nullptr) {
    // The whole script is queued before the report runs. kind_rights is 0 for detail and 1 for
    // summary; month_rights is 0 for January, 2 for March and 12 for the whole year.
    for (int i = 0; i < kind_rights; ++i) device.QueueCode(key::kRight);
    device.QueueCode(key::kEnter);
    for (int i = 0; i < month_rights; ++i) device.QueueCode(key::kRight);
    device.QueueCode(key::kEnter);
    // A null pointer means the field is not asked at all, while "" is Enter on an empty field.
    // Mixing them up shifts every later key to the wrong question.
    if (from != nullptr) Type(from);
    if (to != nullptr) Type(to);
    Type("033126");
    device.QueueCode('Y');  // the answer ends with its key
    device.QueueCode(key::kEsc);
    reports::HistoryReport(con, SessionFromFile());
    // No key left over means that the screen asked for just the fields that were typed; a question
    // skipped would leave keys behind.
    EXPECT_EQ(device.Remaining(), 0u);
  }

  FakePrinter printer;
};

// The swimming line has two fields and the treadmill line three; a field that an exercise does not
// use is left blank, so the points keep their column.
const std::string kMarchLines =
    PrintedLines({"260305  3 swimming            20.0 mins     1500 yards               5.5   264.0",
                  "260312 28 treadmill           30.0 mins      3.5 mph     5.0 elev    7.0   250.0"});
// Built from kRule, which has to stay defined above it: constants of one file are initialised in
// the order they are written.
const std::string kMarchTotals =
    PrintedLines({kRule, "March         user    3             JO SMITH       fit level 3      12.5   514.0", kRule});

// The April entry is what tells the report that March is over. It must not be printed itself, and
// January's entry before it is passed over.
TEST_F(HistoryReportTest, DetailOfAMonthClosesItWhenTheNextMonthIsRead) {
  WriteMember(3, "JO SMITH", MarchAndApril());
  Print(0, 2, "3", "3");
  EXPECT_EQ(printer.printed, Header(1) + kMarchLines + kMarchTotals + kFormFeed);
  EXPECT_EQ(printer.jobs, 1);
}

TEST_F(HistoryReportTest, DetailOfAMonthThatEndsTheFileAndOfAUserWithoutIt) {
  std::vector<HistoryEntry> march = MarchAndApril();
  // Takes the April entry off, so that the end of the file has to close March instead of an entry
  // of a later month.
  march.pop_back();
  WriteMember(3, "JO SMITH", march);
  WriteMember(4, "NO MARCH", {Made("260110", 1, 30, 3, 0, 11, 300)});
  WriteMember(5, "NOTHING", {});
  Print(0, 2, "3", "5");
  EXPECT_EQ(printer.printed, Header(1) + kMarchLines + kMarchTotals + kFormFeed + Header(2) + kFormFeed)
      << "user 4: the header only; user 5 without entries: nothing";
}

// Only months with entries get a subtotal, so nothing stands between January and March. January's
// subtotal is 0.0 although its entry shows 11.0 points, because WriteMember stores no January
// totals.
TEST_F(HistoryReportTest, DetailOfTheYearClosesEveryMonth) {
  WriteMember(3, "JO SMITH", MarchAndApril());
  Print(0, 12, "3", "3");
  const std::string january =
      PrintedLines({kRule, "January       user    3             JO SMITH       fit level 0       0.0     0.0", kRule});
  const std::string april =
      PrintedLines({kRule, "April         user    3             JO SMITH       fit level 1       4.0   400.0", kRule});
  EXPECT_EQ(printer.printed,
            Header(1) +
                PrintedLines({"260110  1 walk/jog/run        30.0 mins      3.0 miles              11.0   300.0"}) +
                january + kMarchLines + kMarchTotals +
                PrintedLines({"260401  2 cycling- outdoors   45.0 mins     12.5 miles               4.0   400.0"}) +
                april + kFormFeed);
}

TEST_F(HistoryReportTest, MonthThatEndsAPageGetsItsSubtotalAfterTheNextHeader) {
  // The header's 4 lines and 56 entries make 60, which fills the page. The three lines of the
  // March subtotal then no longer fit and go below the header of page 2, ahead of the April
  // entries. The subtotal still reads 12.5, the stored figure, and not 56 * 4.5 = 252.
  std::vector<HistoryEntry> entries(56, Made("260301", 4, 30, 0, 0, 4.5, 234));
  entries.push_back(Made("260402", 4, 30, 0, 0, 4.5, 234));
  entries.push_back(Made("260403", 4, 30, 0, 0, 4.5, 234));
  WriteMember(3, "JO SMITH", entries);
  Print(0, 12, "3", "3");
  std::string first_page = Header(1);
  for (int i = 0; i < 56; ++i) {
    first_page += PrintedLines({"260301  4 hockey/lacrosse     30.0 mins                              4.5   234.0"});
  }
  EXPECT_EQ(printer.printed,
            first_page + kFormFeed + Header(2) + kMarchTotals +
                PrintedLines({"260402  4 hockey/lacrosse     30.0 mins                              4.5   234.0",
                              "260403  4 hockey/lacrosse     30.0 mins                              4.5   234.0"}) +
                PrintedLines({kRule, "April         user    3             JO SMITH       fit level 1       4.0   400.0",
                              kRule}) +
                kFormFeed);
}

TEST_F(HistoryReportTest, SummaryPagesOfAMonth) {
  WriteMember(3, "JO SMITH", MarchAndApril());
  MasterRecord m = User(3);
  // The first index is the exercise code less one and the second the month less one: [0][2] is
  // code 1 in March, [12][2] is code 13. Miles are kept in Miles; yards and holes are kept in
  // Second.
  m.Totals.Minutes[0][2] = 95;
  m.Totals.Miles[0][2] = Real6::FromDouble(12.5);
  m.Totals.Minutes[2][2] = 20;
  m.Totals.Second[2][2] = 1500;
  m.Totals.Minutes[12][2] = 180;
  m.Totals.Second[12][2] = 18;
  // Last year's figures for April, a month other than the one asked for: the second page lists all
  // twelve months whichever month was chosen.
  m.PrevAerobicPoints[3] = Real6::FromDouble(33.3);
  m.PrevFitnessLevel[3] = 2;
  WriteMasterFile(3, m);
  Print(1, 2, "3", "3");
  const std::string& out = printer.printed;
  const std::size_t page_end = out.find(kFormFeed);
  ASSERT_NE(page_end, std::string::npos);
  const std::string first = out.substr(0, page_end);
  const std::string second = out.substr(page_end + kFormFeed.size());
  // 4 header lines, a blank one, 50 exercise codes, another blank one and the 3 lines of the
  // totals: 59. The form feed was cut off with page_end.
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 59);
  EXPECT_EQ(second.substr(second.size() - 3), kFormFeed);
  // 4 header lines, 16 of the table with its blank lines and 3 of the totals make 23; the form
  // feed adds one more.
  EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 23 + 1);
  EXPECT_EQ(first.substr(0, Header(1, "SUMMARY").size() + 2), Header(1, "SUMMARY") + "\r\n");
  const std::string totals = PrintedLines({"       " + std::string(64, '='),
                                           "              MARCH     TOTALS FOR user   3 JO SMITH            ",
                                           "       " + std::string(64, '=')});
  // Codes without minutes are listed too. Some show a zero count of their unit, as badminton does
  // with "0 matches", while hockey has no second figure.
  for (const std::string& line : std::vector<std::string>{
           "        1 walking/jogging/running      95 mins      12.5 miles\r\n",
           "        3 swimming                     20 mins      1500 yards\r\n",
           "        4 hockey/lacrosse               0 mins\r\n",
           "       13 golf                        180 mins        18 holes\r\n",
           "       17 badminton- singles            0 mins         0 matches\r\n",
           "       50 horseshoe pitching            0 mins         0 games\r\n", std::string("\r\n") + totals}) {
    EXPECT_NE(first.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(second, Header(2, "SUMMARY") +
                        PrintedLines({"", "       PREV YR   CURR YR          CURR YR        PREV YR   CURR YR",
                                      "          AEROBIC PTS            CALORIES         FITNESS LEVELS",
                                      "JAN        0.0      0.0               0.0              0     0",
                                      "FEB        0.0      0.0               0.0              0     0",
                                      "MAR        0.0     12.5             514.0              0     3",
                                      "APR       33.3      4.0             400.0              2     1   1 = very poor",
                                      "MAY        0.0      0.0               0.0              0     0   2 = poor",
                                      "JUN        0.0      0.0               0.0              0     0   3 = fair",
                                      "JUL        0.0      0.0               0.0              0     0   4 = good",
                                      "AUG        0.0      0.0               0.0              0     0   5 = excellent",
                                      "SEP        0.0      0.0               0.0              0     0   6 = superior",
                                      "OCT        0.0      0.0               0.0              0     0",
                                      "NOV        0.0      0.0               0.0              0     0",
                                      "DEC        0.0      0.0               0.0              0     0", ""}) +
                        totals + kFormFeed);
}

// Unlike the detail report, which prints nothing for a user without entries, the summary prints
// its pages from the master file's totals.
TEST_F(HistoryReportTest, SummaryOfAnEmptyMonthListsEveryCodeWithZero) {
  WriteMember(1, "A", {});
  Print(1, 5, "1", "1");
  for (int code = 1; code <= 50; ++code) {
    // The code is right-aligned to one column for one digit and two, and the search starts at a
    // line end, so that the number is matched only at the start of a line.
    const std::string number = (code < 10 ? "        " : "       ") + std::to_string(code) + " ";
    EXPECT_NE(printer.printed.find("\r\n" + number), std::string::npos) << code;
  }
  EXPECT_NE(printer.printed.find("JUNE      TOTALS FOR user   1 A                   \r\n"), std::string::npos);
}

TEST_F(HistoryReportTest, RunOverIdsWithoutFilesPrintsNothing) {
  WriteMember(3, "NO HISTORY", {});
  std::filesystem::remove("hist003.dat");  // a master file alone is left out
  // An empty FROM takes all IDs and TO is not asked, hence the null pointer. The run passes user
  // 3, whose master file exists without a history.
  Print(0, 0, "", nullptr);
  EXPECT_EQ(printer.printed, "");
}

TEST(PageHeaderLine, PageNumberRightAligned) {
  EXPECT_EQ(reports::PageHeaderLine("01/02/99", 7),
            "01/02/99                        VANDIROX ZENTRAVOLIX                    PAGE   7");
  // The line is 80 wide and "PAGE 123" is 8 long, so it starts at 80 - 8 = 72; three digits fill
  // the number's place completely.
  EXPECT_EQ(reports::PageHeaderLine("01/02/99", 123).substr(72), "PAGE 123");
  EXPECT_EQ(reports::PageHeaderLine("01/02/99", 123).size(), 80u);
}

// Which users a run printed: the IDs of the subtotal lines.
std::vector<int> PrintedUsers(const std::string& printed) {
  std::vector<int> ids;
  // The two blanks are part of the match and the ID is the three characters after them: "user
  // 3" gives "  3", and stoi skips the blanks. A user appears once for each month closed, so the
  // callers give each user entries in one month only.
  for (std::size_t at = printed.find("user  "); at != std::string::npos; at = printed.find("user  ", at + 1)) {
    ids.push_back(std::stoi(printed.substr(at + 6, 3)));
  }
  return ids;
}

TEST_F(HistoryReportTest, UserRanges) {
  for (int id : {1, 5, 7, 999}) WriteMember(id, "X", {Made("260301", 4, 30)});
  struct Case {
    const char* name;
    std::vector<std::string> typed;  // FROM, then TO fields as typed
    std::vector<int> printed;
  };
  const Case cases[] = {
      {"Enter on an empty FROM: all IDs, TO not asked", {""}, {1, 5, 7, 999}},
      {"TO 0 is 999", {"5", "0"}, {5, 7, 999}},
      {"TO below FROM asked again", {"5", "3", "7"}, {5, 7}},
  };
  for (const Case& c : cases) {
    // The cases share one printer, so what the case before printed has to go first.
    printer.printed.clear();
    device.QueueCode(key::kEnter);
    for (int i = 0; i < 2; ++i) device.QueueCode(key::kRight);
    device.QueueCode(key::kEnter);
    // As many fields as the case has: the third types TO twice, because 3 is below FROM 5 and is
    // refused before 7 is taken.
    for (const std::string& t : c.typed) Type(t);
    Type("033126");
    device.QueueCode('Y');
    device.QueueCode(key::kEsc);
    reports::HistoryReport(con, SessionFromFile());
    EXPECT_EQ(PrintedUsers(printer.printed), c.printed) << c.name;
    // In the first case this also proves that TO was not asked, since that question would have
    // used up the date.
    EXPECT_EQ(device.Remaining(), 0u) << c.name;
  }
  EXPECT_TRUE(Saw(13, "USER IDS FROM   1"));
  EXPECT_TRUE(Saw(14, "TO 999"));
}

TEST_F(HistoryReportTest, WithoutFullAccessTheRangeIsTheOwnId) {
  // Written over the file from SetUp before Print reads the session from it. Users 1 and 7 have
  // files as well, so a range wider than the own ID would show in the printout.
  WritePasswordFile("BOSS", "Y", 5, "pw");
  for (int id : {1, 5, 7}) WriteMember(id, "X", {Made("260301", 4, 30)});
  Print(0, 2, nullptr);
  EXPECT_EQ(PrintedUsers(printer.printed), (std::vector<int>{5}));
  EXPECT_TRUE(Saw(13, "USER IDS FROM   5"));
  EXPECT_TRUE(Saw(14, "TO   5"));
}

TEST_F(HistoryReportTest, AnswersAtTheConfirmation) {
  WriteMember(1, "X", {Made("260301", 4, 30)});
  device.QueueCodes({key::kEnter, key::kEnter});
  Type("1");
  Type("1");
  Type("033126");
  device.QueueCode(key::kUp);  // back to the date, shown as MM/DD/YY
  Type("");                    // the typed date kept
  device.QueueCode('N');       // the screen starts again: nothing printed
  // After N the kind and the month are asked again too, so the whole script is queued a second
  // time.
  device.QueueCodes({key::kEnter, key::kEnter});
  Type("1");
  Type("1");
  Type("033126");
  // This takes effect at once and not at this place in the script, for no key is read until
  // HistoryReport runs. The first pass is not disturbed, as its N comes before any printing.
  printer.status = platform::printer_status::kOffLine;
  device.QueueCode('Y');
  device.QueueCode('Y');  // asked again while the printer is off line
  device.QueueCode(key::kEsc);
  reports::HistoryReport(con, SessionFromFile());
  EXPECT_EQ(printer.printed, "");
  EXPECT_TRUE(Saw(18, "REPORT DATE 03/31/26"));
  EXPECT_TRUE(Saw(24, "   OK (Y) ? Y   printer error..."));
  EXPECT_EQ(device.Remaining(), 0u);
  EXPECT_EQ(RowText(1), std::string(80, ' ')) << "the screen is cleared when the report is left";
}

// Row 25 says where a report went and how much, until the next key, which
// keeps its meaning; after "printer error..." it gives the system's reason.
TEST_F(HistoryReportTest, RowTwentyFiveSaysWhereTheReportWentOrWhyNot) {
  // The entry is in March while the keys choose January. It is there because a history without
  // entries would print nothing, and row 25 would have no page to report.
  WriteMember(1, "X", {Made("260301", 4, 30)});
  printer.where = "|lp";
  printer.command = true;
  printer.reason = "/nonexistent/x.txt: No such file or directory";
  printer.status = platform::printer_status::kOffLine;
  device.QueueCodes({key::kEnter, key::kEnter});
  Type("1");
  Type("1");
  Type("033126");
  device.QueueCode('Y');  // off line: the reason
  // The script is already queued, so the printer can change state in mid-run only through this
  // hook. 14 keys come before the second Y: two Enters, "1" and Enter twice, six digits and Enter,
  // and the first Y (2 + 4 + 7 + 1).
  device.before_key = [this](std::size_t n) {
    if (n == 14) printer.status = platform::printer_status::kReady;  // back before the second Y
  };
  device.QueueCode('Y');        // printed
  device.QueueCode(key::kEsc);  // the next key: leaves the report, as it would anyway
  reports::HistoryReport(con, SessionFromFile());
  EXPECT_TRUE(Saw(25, "/nonexistent/x.txt: No such file or directory"));
  EXPECT_TRUE(Saw(25, "sent to |lp: 1 page"));
  EXPECT_NE(printer.printed, "");
  EXPECT_EQ(device.Remaining(), 0u) << "the key after the line kept its meaning";
  // RowText reads the screen as it is now, after the report has ended, while Saw also finds what
  // was shown earlier in the run.
  EXPECT_EQ(RowText(25), std::string(80, ' ')) << "the line goes with that key";
}

TEST_F(HistoryReportTest, ReportMenuRunsTheReportAndComesBack) {
  WriteMember(1, "X", {Made("260301", 4, 30)});
  device.QueueCode(key::kEnter);  // DETAIL/SUMMARY REPORTS
  device.QueueCode(key::kEsc);    // leaves the report at its first field
  // The menu is back with its bar still on the first report, so one Down reaches the second. Of
  // the two Escs that follow Enter, the first leaves the rankings report and the second the menu.
  device.QueueCode(key::kDown);   // RANKINGS REPORT, left at its category menu
  device.QueueCode(key::kEnter);
  device.QueueCode(key::kEsc);
  device.QueueCode(key::kEsc);
  reports::ReportMenu(con, SessionFromFile());
  EXPECT_TRUE(Saw(5, "DETAIL REPORT     SUMMARY REPORT"));
  EXPECT_TRUE(Saw(11, "PRINT AEROBIC HISTORY"));
  EXPECT_EQ(device.Remaining(), 0u);
}

}  // namespace
