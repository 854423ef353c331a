// VIEW AEROBIC HISTORY: the lines, the list, the month totals and deleting.
#include "shell/history_screen.h"

#include <gtest/gtest.h>

#include "base/number_text.h"
#include "console/key_reader.h"
#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "shell/history_lines.h"
#include "support/diary_fixture.h"
#include "support/printed.h"

namespace {

using testing_support::Made;

namespace key = console::key;
using base::Real6;
using records::HistoryEntry;
using testing_support::FileBytes;

// Made takes date, activity code, minutes, first value, second value, points and calories, and the
// line prints them in that order. The cases fix how the first value looks: 3 is "3.0" for code 1,
// 1100.9 is cut to "1100" for swimming, and hockey leaves the column blank. Points and calories
// round instead, so 5.25 shows as 5.3. The treadmill alone fills the second value's column here.
TEST(HistoryLines, EveryLayout) {
  struct Case {
    HistoryEntry entry;
    std::string line;
  };
  const Case cases[] = {
      {Made("260105", 1, 30, 3, 0, 11, 300),
       "260105  1 walk/jog/run           "
       "  30.0    "
       "   3.0"
       "           "
       "  11.0   300.0"},
      {Made("260106", 3, 20, 1100.9, 0, 5.25, 264),
       "260106  3 swimming               "
       "  20.0    "
       "  1100"
       "           "
       "   5.3   264.0"},
      {Made("260107", 4, 30, 0, 0, 4.5, 234),
       "260107  4 hockey/lacrosse        "
       "  30.0"
       "                     "
       "   4.5   234.0"},
      {Made("260108", 28, 20, 3.5, 10, 1.4, 950),
       "260108 28 treadmill              "
       "  20.0    "
       "   3.5   "
       "  10.0  "
       "   1.4   950.0"},
      {Made("260109", 50, 60, 3, 0, 0, 46.6),
       "260109 50 horseshoe pitching     "
       "  60.0    "
       "     3"
       "           "
       "   0.0    46.6"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shell::EntryLine(c.entry), c.line);
    // A blank column keeps its width, so points and calories stand in the same place whatever the
    // activity.
    EXPECT_EQ(shell::EntryLine(c.entry).size(), 74u);
  }
}

// The totals are indexed from 0 by activity and then by month, while MonthTotalsLine takes both
// from 1: activity 15 in month 1 is Minutes[14][0]. An activity with no second figure, such as
// hockey, ends its line after the minutes. Month 2 holds nothing and still prints zeros.
TEST(HistoryLines, MonthTotals) {
  records::MasterRecord m;
  m.Totals.Minutes[0][0] = 90;
  m.Totals.Miles[0][0] = Real6::FromDouble(10.25);
  m.Totals.Minutes[14][0] = 45;
  m.Totals.Second[14][0] = 3;
  EXPECT_EQ(shell::MonthTotalsLine(m, 1, 1), "        1 walking/jogging/running      90 mins      10.3 miles");
  EXPECT_EQ(shell::MonthTotalsLine(m, 4, 1), "        4 hockey/lacrosse               0 mins");
  EXPECT_EQ(shell::MonthTotalsLine(m, 15, 1), "       15 tennis- singles              45 mins         3 sets ");
  EXPECT_EQ(shell::MonthTotalsLine(m, 15, 2), "       15 tennis- singles               0 mins         0 sets ");
}

class HistoryScreen : public testing_support::DiaryTest {
 protected:
  // With this password file the screen asks for a user ID first, which is why the tests type 7
  // before anything else. User 7 weighs 150, and Log works out points and calories from that
  // weight.
  void SetUp() override {
    DiaryTest::SetUp();
    WritePasswordFile("BOSS", "N", 0, "");
    WriteUser(Member(7, "pw", "M", 150));
  }
  // Logs through the one storing step of the logging screen.
  static void Log(const char* date, int code, double minutes, double value = 0) {
    records::Store store;  // of a program of its own
    // The master is read afresh on each call, so a second Log starts from the totals the first one
    // stored.
    records::MasterRecord m = User(7);
    HistoryEntry e = Made(date, code, minutes, value);
    // The entry has to be worked out before it is logged, since LogEntry is handed its points and
    // calories ready made.
    exercise::WorkOut(e, m.Weight);
    exercise::LogEntry(store, 7, e, m);
  }
  // Shows user 7, then the keys of the list, then leaves.
  void Browse(std::initializer_list<std::uint8_t> keys) {
    // Type sends the 7 and Enter. The first Esc then leaves the list and the second leaves the
    // user ID question. A test whose list disappears by itself needs only one Esc and can't use
    // Browse, because the spare key would fail the check that nothing remains.
    Type("7");
    device.QueueCodes(keys);
    device.QueueCodes({key::kEsc, key::kEsc});
    shell::HistoryScreen(con, SessionFromFile());
    EXPECT_EQ(device.Remaining(), 0u);
  }
};

// The entry of 260107 was logged last and takes row 6 with the highlight mark; the older one
// follows on row 7.
TEST_F(HistoryScreen, NewestFirstUnderTheHeadings) {
  Log("260105", 1, 24, 3);
  Log("260107", 4, 30);
  Browse({});
  EXPECT_TRUE(Saw(6, "\x10  260107  4 hockey/lacrosse"));
  EXPECT_TRUE(Saw(7, "   260105  1 walk/jog/run"));
  EXPECT_TRUE(Saw(3, "USER ID   7   NAME MEMBER                 SEX M   WEIGHT 150   AGE 0"));
  // Frames are numbered from 0 by the key about to be read: 0 is the 7, 1 is Enter, so 2 is the
  // list waiting for its first key.
  const auto& list = device.seen.at(2);
  // 218 and 217 are the upper left and lower right corners of a single line frame in the DOS code
  // page. With the top on row 5 and entries on rows 6 and 7, the bottom must be on row 8.
  EXPECT_EQ(list.At(1, 5).ch, 218) << "the frame spans the screen from row 5";
  EXPECT_EQ(list.At(80, 8).ch, 217) << "two rows for two entries";
}

TEST_F(HistoryScreen, DeletingLineKRemovesRecordNMinusK) {
  for (const char* d : {"260101", "260102", "260103", "260104", "260105"}) Log(d, 4, 30);
  const records::MasterRecord before = User(7);
  Browse({key::kDown, key::kDown, key::kEnter, 'y'});
  std::vector<std::string> dates;
  for (const HistoryEntry& e : Entries(7)) dates.push_back(e.EntryDate.Str());
  EXPECT_EQ(dates, (std::vector<std::string>{"260101", "260102", "260104", "260105"}));
  const records::MasterRecord after = User(7);
  // Half an hour of hockey is worth 4.5 points. The expected value passes through Real6 so that it
  // is rounded just as the stored one is.
  EXPECT_DOUBLE_EQ(after.AerobicPoints[0].Value(),
                   base::Real6::FromDouble(before.AerobicPoints[0].Value() - 4.5).Value());
  // Hockey is code 4, hence index 3: five entries of 30 minutes make 150, less the 30 deleted.
  EXPECT_EQ(after.Totals.Minutes[3][0], 120);
  EXPECT_TRUE(Saw(13, "DELETE THE RECORD (Y/N) ? "));
  EXPECT_EQ(records::ReadEntry(*records::OpenHistoryFile(7), 0), HistoryEntry::Header());
}

// Comparing the whole file covers the header and the entry's place as well as its contents.
TEST_F(HistoryScreen, AnyOtherKeyKeepsTheEntry) {
  Log("260101", 4, 30);
  const std::vector<std::uint8_t> before = FileBytes("hist007.dat");
  Browse({key::kEnter, 'n'});
  EXPECT_EQ(FileBytes("hist007.dat"), before);
}

// The keys are queued by hand because one Esc is enough here: the screen is already back at the
// user ID.
TEST_F(HistoryScreen, DeletingTheOnlyEntryLeavesTheHeaderAndAsksForAUser) {
  Log("260101", 4, 30);
  Type("7");
  device.QueueCodes({key::kEnter, 'y', key::kEsc});  // the list is gone: Esc at the user ID
  shell::HistoryScreen(con, SessionFromFile());
  // 41 bytes is one record, the header, so nothing of the entry is left behind it.
  EXPECT_EQ(FileBytes("hist007.dat").size(), 41u);
  EXPECT_EQ(User(7).AerobicPoints[0].Value(), 0);
  EXPECT_EQ(User(7).FitnessLevel[0], 0) << "a month left without points has no level";
  EXPECT_EQ(device.Remaining(), 0u);
}

TEST_F(HistoryScreen, MoreThan255EntriesShowTheNewest) {
  // The rows are appended to the bytes already in the file, which keeps the header as record 0 and
  // makes row i record i.
  std::vector<std::uint8_t> bytes = FileBytes("hist007.dat");
  char date[8];
  for (int i = 1; i <= 300; ++i) {
    // Each month gets 28 days, so every date exists and the dates rise with i: 28 gives 260128, 29
    // gives 260201 and 300 gives 261120. Six digits and the closing null fit the 8 bytes.
    std::snprintf(date, sizeof date, "26%02d%02d", 1 + (i - 1) / 28 % 12, 1 + (i - 1) % 28);
    // The minutes are i, so no two lines are alike and a list shifted by one entry is noticed.
    const auto e = Made(date, 4, i).Encode();
    bytes.insert(bytes.end(), e.begin(), e.end());
  }
  testing_support::WriteFileBytes("hist007.dat", bytes);
  const shell::ListedEntries listed = shell::NewestEntries(testing_support::FileBytes("hist007.dat"));
  ASSERT_EQ(listed.Count(), 255);
  EXPECT_EQ(listed.Line(1), shell::EntryLine(records::ReadEntry(*records::OpenHistoryFile(7), 300)));
  EXPECT_EQ(listed.Line(255), shell::EntryLine(records::ReadEntry(*records::OpenHistoryFile(7), 46)));
  Browse({key::kEnter, 'y', key::kEnd});
  EXPECT_EQ(Entries(7).size(), 299u);
  const shell::ListedEntries after = shell::NewestEntries(testing_support::FileBytes("hist007.dat"));
  EXPECT_EQ(after.Line(255), shell::EntryLine(records::ReadEntry(*records::OpenHistoryFile(7), 45)));
  EXPECT_TRUE(Saw(22, after.Line(255).substr(0, 30)));
}

TEST_F(HistoryScreen, AMonthWithoutCaloriesChangesOnlyTheHistory) {
  Log("260101", 4, 30);
  records::MasterRecord m = User(7);
  m.CaloriesBurned[0] = Real6{};  // as after the year end
  WriteMasterFile(7, m);
  // Taken after the calories were cleared, so a difference can only come from the delete.
  const std::vector<std::uint8_t> master = FileBytes("vexa007.dat");
  Type("7");
  device.QueueCodes({key::kEnter, 'y', key::kEsc});
  shell::HistoryScreen(con, SessionFromFile());
  EXPECT_EQ(FileBytes("vexa007.dat"), master);
  EXPECT_TRUE(Entries(7).empty());
}

// The month holds 2 points and the entry is worth 4.5. The result is held at 0 instead of going to
// -2.5, and the fitness level falls to 0 with it. The month's calories are left as logged, unlike
// in the test before, so the master is updated here. The capital Y counts as yes too.
TEST_F(HistoryScreen, PointsAboveTheMonthsTotalLeaveZero) {
  Log("260101", 4, 30);
  Log("260102", 4, 30);
  records::MasterRecord m = User(7);
  m.AerobicPoints[0] = Real6::FromDouble(2);
  WriteMasterFile(7, m);
  Browse({key::kEnter, 'Y'});
  EXPECT_EQ(User(7).AerobicPoints[0].Value(), 0);
  EXPECT_EQ(User(7).FitnessLevel[0], 0);
  EXPECT_EQ(Entries(7).size(), 1u);
}

// The chooser opens on January, so one Tab reaches February. The 1395 minutes of tennis give the
// 93.0 points on row 24, and the 3 sets come from the entry's value.
TEST_F(HistoryScreen, MonthlyTotalsOfAChosenMonth) {
  Log("260105", 1, 24, 3);
  Log("260210", 15, 1395, 3);
  Browse({key::kF1, key::kTab, key::kEnter, key::kEsc});  // February's totals, then back to the entries
  EXPECT_TRUE(Saw(24, "F1 = MONTHLY TOTALS FOR February  Fitness Level 3     93.0"));
  EXPECT_TRUE(Saw(20, "       15 tennis- singles            1395 mins         3 sets "));
  EXPECT_TRUE(Saw(12, "JAN  FEB  MAR"));
}

// [DETAIL] chosen in the month chooser is no month: the line on row 24
// stays the last month's, also when a delete draws it again.
TEST_F(HistoryScreen, DetailInTheMonthChooserKeepsTheMonthLineOnAMonth) {
  Log("260105", 4, 30);
  Log("260110", 4, 20);
  // January's totals and back; the chooser again, Left to [DETAIL]; then a delete.
  Browse({key::kF1, key::kEnter, key::kEsc, key::kF1, key::kLeft, key::kEnter, key::kEnter, 'Y'});
  EXPECT_EQ(Entries(7).size(), 1u);
  std::string row24;
  // The list after the delete, where the first Esc was read.
  const platform::Frame& after = device.seen[device.seen.size() - 2];
  // The row is read from this one frame because January's line was also on row 24 before the
  // delete, and Saw could be satisfied by that earlier picture.
  for (int c = 1; c <= 80; ++c) row24 += static_cast<char>(after.At(c, 24).ch);
  EXPECT_NE(row24.find("F1 = MONTHLY TOTALS FOR January"), std::string::npos) << row24;
}

// Figures of any size keep to their columns: the month's line never runs
// past the screen or one figure into the next.
TEST_F(HistoryScreen, AMonthLineOfHugeFiguresKeepsItsColumns) {
  // Points too wide for one decimal are shown as a whole number, 123456.7 as 123457, and calories
  // too wide for that go to an exponent, 98765432.1 as 9.9e+07. The level is taken from the
  // record, since the screen shows the stored one and does not work it out again from the changed
  // points.
  Log("260105", 4, 30);
  records::MasterRecord m = User(7);
  m.AerobicPoints[0] = Real6::FromDouble(123456.7);
  m.CaloriesBurned[0] = Real6::FromDouble(98765432.1);
  WriteMasterFile(7, m);
  Browse({key::kF1, key::kEnter, key::kEsc});
  EXPECT_TRUE(Saw(
      24, "F1 = MONTHLY TOTALS FOR January   Fitness Level " + base::IntText(m.FitnessLevel[0]) + "   123457 9.9e+07"));
}

// Another diary changes the history while the delete question waits: it
// logs an entry that the list shows above the highlighted one or below it,
// or deletes the one above it.  Y deletes the entry the screen showed, and
// no other.
struct ChangeWhileAsked {
  const char* what;
  // A plain function pointer, so the lambdas in the table can capture nothing and must reach the
  // files through free functions.
  void (*meanwhile)();
  // The dates expected afterwards, in file order, oldest first.
  std::vector<std::string> left;
};

// LogEntry keeps the file in date order, so an earlier date moves the records behind it up by one
// number.
void LogElsewhere(const char* date) {
  records::MasterRecord m = records::ReadMasterRecord(*records::OpenMasterFile(7));
  HistoryEntry e = Made(date, 1, 20);
  exercise::WorkOut(e, m.Weight);
  records::Store store;  // another diary's
  exercise::LogEntry(store, 7, e, m);
}

void DeleteElsewhere(const char* date) {
  records::Store store;  // another diary's
  const records::RecordFile history = *records::OpenHistoryFile(7);
  // Record 0 is the header and is skipped. The dates in these tests are all different, so a date
  // picks out one entry.
  for (std::size_t r = 1; r < history.Count(); ++r) {
    const HistoryEntry e = records::ReadEntry(history, r);
    records::MasterRecord m;
    if (e.EntryDate.Str() == date) exercise::DeleteEntry(store, 7, e, m);
  }
}

const ChangeWhileAsked kChangesWhileAsked[] = {
    {"an entry logged after it", [] { LogElsewhere("260125"); }, {"260110", "260125", "260130"}},
    {"an entry logged before it", [] { LogElsewhere("260105"); }, {"260105", "260110", "260130"}},
    {"the entry above it deleted", [] { DeleteElsewhere("260130"); }, {"260110"}},
};

// GoogleTest finds this by its name and argument type and prints the label; otherwise it would
// dump the struct's bytes.
void PrintTo(const ChangeWhileAsked& change, std::ostream* out) { *out << change.what; }

class HistoryScreenAsked : public HistoryScreen, public ::testing::WithParamInterface<ChangeWhileAsked> {};

TEST_P(HistoryScreenAsked, YDeletesTheEntryShownWhateverChangedMeanwhile) {
  for (const char* d : {"260110", "260120", "260130"}) Log(d, 4, 30);
  device.before_key = [](std::size_t n) {
    // The number is the count of keys already read, so it must change with the keys given to
    // Browse below. The change then falls between drawing the question and reading the y.
    if (n == 4) GetParam().meanwhile();  // the 7 and Enter, Down to 260120, Enter: the question waits
  };
  Browse({key::kDown, key::kEnter, 'y'});
  EXPECT_TRUE(Saw(13, "DELETE THE RECORD (Y/N) ? "));
  std::vector<std::string> dates;
  for (const HistoryEntry& e : Entries(7)) dates.push_back(e.EntryDate.Str());
  EXPECT_EQ(dates, GetParam().left) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(WhileTheQuestionWaits, HistoryScreenAsked, ::testing::ValuesIn(kChangesWhileAsked),
                         [](const ::testing::TestParamInfo<ChangeWhileAsked>& param) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the first case becomes an_entry_logged_after_it.
                           std::string name;
                           for (const char* c = param.param.what; *c; ++c) name += std::isalnum(*c) ? *c : '_';
                           return name;
                         });

// This password file names user 7, so the screen opens on that user without asking, and a single
// Esc leaves it.
TEST_F(HistoryScreen, WithoutFullAccessEscReturnsToTheMenu) {
  WritePasswordFile("BOSS", "Y", 7, "pw");
  Log("260105", 4, 30);
  device.QueueCode(key::kEsc);
  shell::HistoryScreen(con, SessionFromFile());
  EXPECT_EQ(device.Remaining(), 0u);
  EXPECT_TRUE(Saw(3, "USER ID   7"));
}

}  // namespace
