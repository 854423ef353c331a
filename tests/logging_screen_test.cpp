// LOG IN EXERCISES, driven with queued keys; the files checked byte for byte.
#include "shell/logging_screen.h"

#include <gtest/gtest.h>

#include "console/key_reader.h"
#include "console/text_fields.h"
#include "records/history_file.h"
#include "support/diary_fixture.h"
#include "support/hex.h"

namespace {

namespace key = console::key;
using records::HistoryEntry;
using testing_support::FileBytes;

class LoggingScreen : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    WritePasswordFile("BOSS", "N", 0, "");
    WriteUser(Member(7, "pw", "F", 150));
  }
  // One entry: the user ID (typed when given), date, code and fields, then
  // the answer to "OK (Y) ?".
  void Entry(const char* id, const char* date, const char* code, std::initializer_list<const char*> fields,
             std::uint8_t answer = key::kEnter) {
    if (id != nullptr) Type(id);
    Type(date);
    Type(code);
    for (const char* f : fields) Type(f);
    device.QueueCode(answer);
  }
  void Run() {
    device.QueueCode(key::kEsc);  // at the user ID that comes back
    shell::LoggingScreen(con, SessionFromFile());
    EXPECT_EQ(device.Remaining(), 0u);
  }
};

TEST_F(LoggingScreen, AnEntryIsStoredAndAddedToTheMonth) {
  Entry("7", "013199", "4", {"30"});
  Run();
  // 30 minutes of hockey at 150 pounds: 4.5 points, 234 calories.
  const auto expected_entry = testing_support::ExpectedBytes(41)
                                  .At(2, "06 39 39 30 31 33 31")
                                  .At(9, "04 00")
                                  .At(11, "85 00 00 00 00 70")
                                  .At(29, "83 00 00 00 00 10")
                                  .At(35, "88 00 00 00 00 6A")
                                  .Bytes();
  std::vector<std::uint8_t> expected = testing_support::ExpectedBytes(41).At(0, "01 00").Bytes();
  expected.insert(expected.end(), expected_entry.begin(), expected_entry.end());
  EXPECT_EQ(FileBytes("hist007.dat"), expected);
  const std::vector<std::uint8_t> master = FileBytes("vexa007.dat");
  EXPECT_EQ(std::vector<std::uint8_t>(master.begin() + 141, master.begin() + 147),
            testing_support::Hex("83 00 00 00 00 10"));
  EXPECT_EQ(std::vector<std::uint8_t>(master.begin() + 213, master.begin() + 219),
            testing_support::Hex("88 00 00 00 00 6A"));
  EXPECT_EQ(std::vector<std::uint8_t>(master.begin() + 117, master.begin() + 119), testing_support::Hex("01 00"));
  EXPECT_EQ(std::vector<std::uint8_t>(master.begin() + 621, master.begin() + 623), testing_support::Hex("1E 00"));
  EXPECT_TRUE(Saw(7, "01/31/99"));
  EXPECT_TRUE(Saw(8, " 4     hockey/lacrosse"));
  EXPECT_TRUE(Saw(21, "POINTS EARNED          4.5     CALORIES BURNED        234.0"));
}

TEST_F(LoggingScreen, TheTypedIdIsShownWhateverTheFileHolds) {
  records::MasterRecord odd = Member(7, "pw", "F", 150);
  odd.UserId = 12;
  WriteMasterFile(7, odd);
  Type("7");
  device.QueueCode(key::kEsc);
  shell::LoggingScreen(con, SessionFromFile());
  EXPECT_TRUE(Saw(5, "USER ID   7"));
  EXPECT_FALSE(Saw(5, "USER ID  12"));
}

TEST_F(LoggingScreen, AnImpossibleDateIsRefusedWithoutAMessage) {
  Type("7");
  Type("023099");
  device.QueueCode(key::kEsc);
  shell::LoggingScreen(con, SessionFromFile());
  EXPECT_TRUE(Entries(7).empty());
  const auto& at_esc = device.seen.back();
  for (int c = 19; c <= 24; ++c) EXPECT_EQ(at_esc.At(c, 7).ch, 250) << "the date field comes back empty";
  for (const char* bad : {"1231", "12/31/", "12319x"}) {
    Type("7");
    Type(bad);
    device.QueueCode(key::kEsc);
    shell::LoggingScreen(con, SessionFromFile());
    EXPECT_TRUE(Entries(7).empty()) << bad;
  }
}

TEST_F(LoggingScreen, AnEmptyCodeOpensTheCodeList) {
  Type("7");
  Type("010526");
  device.QueueCode(key::kEnter);  // empty code
  for (int i = 0; i < 11; ++i) device.QueueCode(key::kRight);
  device.QueueCode(key::kEnter);  // 12 rope skipping
  Type("10");
  Type("120");
  device.QueueCode(key::kEnter);
  Run();
  ASSERT_EQ(Entries(7).size(), 1u);
  EXPECT_EQ(Entries(7)[0].ExerciseCode, 12);
  EXPECT_EQ(Entries(7)[0].EntryField2.Value(), 120);
  EXPECT_TRUE(Saw(8, "12     rope skipping"));
  EXPECT_TRUE(Saw(7, "01/05/26")) << "the date shown again after the list";
}

TEST_F(LoggingScreen, EscOnTheCodeListLeaves) {
  Type("7");
  Type("010526");
  device.QueueCodes({key::kEnter, key::kEsc});
  shell::LoggingScreen(con, SessionFromFile());
  EXPECT_TRUE(Entries(7).empty());
  EXPECT_EQ(device.Remaining(), 0u);
}

TEST_F(LoggingScreen, TimeOnlyCodeAndUpFromTheConfirmation) {
  Entry("7", "010526", "4", {"20"}, key::kUp);  // back to the time
  device.QueueCode(key::kAltD);
  Type("30");
  device.QueueCode(key::kEnter);
  Run();
  ASSERT_EQ(Entries(7).size(), 1u);
  EXPECT_EQ(Entries(7)[0].EntryField1.Value(), 30);
  EXPECT_EQ(Entries(7)[0].EntryField2.Value(), 0);
  EXPECT_EQ(Entries(7)[0].EntryField3.Value(), 0);
}

TEST_F(LoggingScreen, TreadmillUpRules) {
  Type("7");
  Type("010526");
  Type("28");
  Type("20");
  Type("3");
  device.QueueCode(key::kUp);  // from the elevation back to the speed
  device.QueueCode(key::kAltD);
  Type("4");
  Type("10");
  device.QueueCode(key::kUp);  // from the confirmation back to the elevation
  device.QueueCode(key::kAltD);
  Type("5");
  device.QueueCode(key::kEnter);
  Run();
  ASSERT_EQ(Entries(7).size(), 1u);
  EXPECT_EQ(Entries(7)[0].EntryField2.Value(), 4);
  EXPECT_EQ(Entries(7)[0].EntryField3.Value(), 5);
  EXPECT_TRUE(Saw(15, "ELEV FACTOR" + std::string(10, ' ') + "10.00"));
}

TEST_F(LoggingScreen, GolfUpOnTheHolesStartsOverAtTheCode) {
  Type("7");
  Type("010526");
  Type("13");
  Type("240");
  device.QueueCode(key::kUp);  // on the holes: everything cleared, back to the code
  Type("13");
  Type("200");
  Type("2.5");
  device.QueueCode(key::kEnter);
  Run();
  ASSERT_EQ(Entries(7).size(), 1u);
  EXPECT_EQ(Entries(7)[0].EntryField1.Value(), 200);
  EXPECT_EQ(Entries(7)[0].EntryField2.Value(), 2.5);
  EXPECT_TRUE(Saw(16, "NO. OF HOLES" + std::string(13, ' ') + "3  "));
  EXPECT_EQ(User(7).Totals.Second[12][0], 3) << "2.5 holes add 3";
  EXPECT_EQ(User(7).Totals.Minutes[12][0], 200);
}

TEST_F(LoggingScreen, DecliningWritesNothing) {
  const std::vector<std::uint8_t> master = FileBytes("vexa007.dat");
  const std::vector<std::uint8_t> history = FileBytes("hist007.dat");
  Entry("7", "010526", "4", {"30"}, 'n');
  Run();
  EXPECT_EQ(FileBytes("vexa007.dat"), master);
  EXPECT_EQ(FileBytes("hist007.dat"), history);
}

TEST_F(LoggingScreen, TwoEntriesOfAMonthAddUp) {
  Entry("7", "010526", "4", {"30"});
  Entry("", "012026", "4", {"30.4"});  // Enter keeps the same user and offers the date
  Run();
  const records::MasterRecord m = User(7);
  EXPECT_DOUBLE_EQ(m.AerobicPoints[0].Value(), base::Real6::FromDouble(4.5 + 30.4 * 0.15).Value());
  EXPECT_EQ(m.Totals.Minutes[3][0], 60) << "30 and 30.4 rounded";
  EXPECT_EQ(Entries(7).size(), 2u);
}

TEST_F(LoggingScreen, FitnessLevelThresholdsOfTheMonth) {
  WriteUser(Member(8, "pw", "M", 150));
  // Tennis singles earns T / 15 points.
  Entry("8", "011026", "15", {"1395", "3"});  // 93 points in January: level 3
  Entry("", "041026", "15", {"1350", "3"});   // 90 points in April: level 3
  Entry("", "051026", "15", {"1350", "3"});   // 90 points in May: level 2
  Entry("", "061026", "35", {"60", "20"});    // archery earns nothing: level 1
  Run();
  const records::MasterRecord m = User(8);
  EXPECT_EQ(m.FitnessLevel[0], 3);
  EXPECT_EQ(m.FitnessLevel[3], 3);
  EXPECT_EQ(m.FitnessLevel[4], 2);
  EXPECT_EQ(m.FitnessLevel[5], 1);
  EXPECT_EQ(m.AerobicPoints[5].Value(), 0);
  EXPECT_EQ(m.Totals.Second[34][5], 20);
}

TEST_F(LoggingScreen, LastYearsMonthAndBackDatedEntries) {
  Entry("7", "010526", "4", {"30"});
  Entry("", "121525", "5", {"30"});  // December of last year: into December
  Entry("", "010326", "7", {"30"});  // before the entry of 01/05/26
  Run();
  const std::vector<HistoryEntry> e = Entries(7);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].EntryDate.View(), "251215");
  EXPECT_EQ(e[1].EntryDate.View(), "260103");
  EXPECT_EQ(e[2].EntryDate.View(), "260105");
  EXPECT_GT(User(7).AerobicPoints[11].Value(), 0);
  EXPECT_EQ(User(7).Totals.Minutes[4][11], 30);
}

TEST_F(LoggingScreen, WithoutFullAccessTheOwnUserAtOnce) {
  WritePasswordFile("BOSS", "Y", 7, "pw");
  Type("010526");
  Type("4");
  Type("30");
  device.QueueCode(key::kEnter);
  device.QueueCode(key::kEsc);  // at the next date
  shell::LoggingScreen(con, SessionFromFile());
  EXPECT_EQ(Entries(7).size(), 1u);
  EXPECT_TRUE(Saw(5, "7   NAME MEMBER"));
}

TEST_F(LoggingScreen, AUserWithoutFilesIsAskedAgain) {
  Type("9");  // no master file: the ID is asked again
  device.QueueCode(key::kAltD);
  Type("");  // an empty ID leaves
  shell::LoggingScreen(con, SessionFromFile());
  EXPECT_EQ(device.Remaining(), 0u);
}

}  // namespace

namespace {

// A swimmer past 32767 yards in a month: the entry is stored whole, the
// 16-bit total stays at its limit, and row 25 says so.
TEST_F(LoggingScreen, AnEntryBeyondTheMonthsLimitIsStoredAndTheFullTotalSaid) {
  records::MasterRecord m = Member(7, "pw", "F", 150);
  m.Totals.Second[2][2] = 32000;  // swimming, March
  WriteMasterFile(7, m);
  Entry("7", "031526", "3", {"30", "1500"});
  device.QueueCode(key::kEnter);  // the message on row 25
  Run();
  ASSERT_EQ(Entries(7).size(), 1u);
  EXPECT_EQ(Entries(7)[0].EntryField2.Value(), 1500);
  EXPECT_EQ(User(7).Totals.Second[2][2], 32767);
  EXPECT_TRUE(Saw(25, "This month's total of the code is full at 32767; the history keeps the entry"));
}

}  // namespace

namespace {

// Once the logging screen reaches an entry, every field of the run that
// holds text starts with its cursor at position 1; Esc at the ID before
// that leaves it just after the text.
TEST_F(LoggingScreen, TheCursorAtTheStartIsTheRunsFromTheFirstEntryOn) {
  device.QueueCode(key::kEsc);  // at the user ID
  shell::LoggingScreen(con, SessionFromFile());
  EXPECT_FALSE(con.cursor_at_start);
  Type("7");
  device.QueueCode(key::kEsc);  // at the date of the first entry
  device.QueueCode(key::kEsc);
  shell::LoggingScreen(con, SessionFromFile());
  EXPECT_TRUE(con.cursor_at_start);
  // Any later field, a report's date say, starts at its first position.
  std::string date = "123195";
  int column_at_key = 0;
  device.before_key = [&column_at_key](std::size_t) { column_at_key = CursorColumn(); };
  device.QueueCode(key::kEnter);
  console::ReadText(con, 13, 18, 6, date, {console::kAcceptOrBackKeys});
  EXPECT_EQ(column_at_key, 13);
}

}  // namespace
