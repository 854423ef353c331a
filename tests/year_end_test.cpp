// PRINT USER IDS and YEAR END PROCESSING: the printed list byte for byte,
// the year-end run on small folders, and the run cut at every step.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "console/key_reader.h"
#include "exercise/data_updates.h"
#include "records/file_names.h"
#include "records/file_steps.h"
#include "records/history_entry.h"
#include "records/user_update.h"
#include "shell/user_ids_screen.h"
#include "shell/year_end.h"
#include "support/diary_fixture.h"
#include "support/fake_printer.h"
#include "support/power_loss.h"
#include "support/printed.h"

namespace {

using testing_support::FakePrinter;
using testing_support::FileBytes;
using testing_support::FolderState;
using testing_support::PrintedLines;
using testing_support::State;
using testing_support::WriteFileBytes;

namespace key = console::key;
using base::Real6;
using records::HistoryEntry;
using records::MasterRecord;

// The page number is right-aligned in three columns, so page 1 gets two blanks and page 12 one.
// The width is an unsigned subtraction, so a page number must not have more than three digits.
std::string IdsHeader(int page) {
  const std::string number = std::to_string(page);
  return PrintedLines({"01/05/27                        VANDIROX ZENTRAVOLIX                    PAGE " +
                           std::string(3 - number.size(), ' ') + number,
                       "                                  AEROBIC USER IDS",
                       "ID    PASSWORD     NAME                      SEX     WGT     AGE", std::string(80, '-')});
}

// Googletest builds a new fixture for every test, so the printer starts with nothing printed. The
// base SetUp runs before the password file is written.
class MaintenanceTest : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    WritePasswordFile("BOSS", "N", 0, "");
  }
  FakePrinter printer;
};

TEST_F(MaintenanceTest, UserIdListWithoutUsersIsTheHeaderAndTheFormFeed) {
  shell::PrintUserIds(con, store, "01/05/27");
  EXPECT_EQ(printer.printed, IdsHeader(1) + "\f\r\n");
}

// User 7 has no password, name or sex, and the blanks must still fill their columns so that weight
// and age stay under their headings.
TEST_F(MaintenanceTest, UserIdLinesArePaddedAndPagesHold52) {
  MasterRecord m = Member(7, "");
  m.UserName = "";
  m.Sex = "";
  WriteUser(m);
  WriteUser(Member(12, "pw", "M", 180));
  shell::PrintUserIds(con, store, "01/05/27");
  EXPECT_EQ(printer.printed, IdsHeader(1) +
                                 PrintedLines({"  7                                                  150      0",
                                               " 12   pw           MEMBER                     M      180      0"}) +
                                 "\f\r\n");

  for (int count : {52, 53}) {
    // All 53 possible files go first, so that neither users 7 and 12 from above nor the round
    // before add to the count. Removing a file that is not there is no error.
    for (int id = 1; id <= 53; ++id) std::filesystem::remove(records::MasterFileName(id));
    for (int id = 1; id <= count; ++id) WriteUser(Member(id, "secret99", "F", 100 + id));
    printer.printed.clear();
    shell::PrintUserIds(con, store, "01/05/27");
    const std::string last = " 52   secret99     MEMBER                     F      152      0\r\n";
    const std::size_t end_of_first = printer.printed.find("\f\r\n");
    // The text just before the first form feed must be the line of user 52, whose weight is 100 +
    // 52 = 152.
    EXPECT_EQ(printer.printed.substr(end_of_first - last.size(), last.size()), last) << count;
    // The 3 skips the form feed, CR and LF that end the first page.
    const std::string rest = printer.printed.substr(end_of_first + 3);
    const std::string second_page =
        count == 52 ? ""
                    : IdsHeader(2) + PrintedLines({" 53   secret99     MEMBER                     F      153      0"}) +
                          "\f\r\n";
    EXPECT_EQ(rest, second_page) << count << " users";
  }
}

TEST_F(MaintenanceTest, UserIdDateRefusesBadDatesAndIsKeptOnUp) {
  WriteUser(Member(3, "pw"));
  Type("023099");  // February 30: emptied, asked again
  Type("010527");
  device.QueueCode(key::kUp);  // back to the date, still there
  // No digits are typed this time, so the date accepted here is the one the field kept.
  Type("");
  device.QueueCode('N');  // no: back to the menu, nothing printed
  shell::UserIdsScreen(con, SessionFromFile());
  EXPECT_EQ(printer.printed, "");
  // An empty queue shows that the screen asked exactly as many questions as the script answers. A
  // prompt added or dropped shows up here.
  EXPECT_EQ(device.Remaining(), 0u);
  EXPECT_TRUE(Saw(4, "REPORT DATE 01/05/27"));
  EXPECT_TRUE(Saw(4, "REPORT DATE 010527"));

  Type("010527");
  device.QueueCode('Y');
  shell::UserIdsScreen(con, SessionFromFile());
  EXPECT_NE(printer.printed.find("  3   pw           MEMBER"), std::string::npos);
}

// The date is stored as YYMMDD, so "260102" is 2 January 2026. Field 1 is 30 in all entries, which
// leaves date and code to tell them apart.
HistoryEntry Dated(const char* date, int code) {
  HistoryEntry e;
  e.EntryDate = date;
  e.ExerciseCode = static_cast<std::int16_t>(code);
  e.EntryField1 = Real6::FromDouble(30);
  return e;
}

// Users 1, 2 and 4 with totals and a history over three years; user 3 has a
// history file but no master file.
void YearEndFolder() {
  for (int id : {1, 2, 4}) {
    MasterRecord m;
    m.UserId = static_cast<std::int16_t>(id);
    m.UserName = "USER";
    m.Sex = "F";
    m.Weight = 130;
    for (std::size_t i = 0; i < 12; ++i) {
      // The levels run from 1 to 6 and are shifted by the user id: user 1 starts with 1 + (0 + 1)
      // % 6 = 2 and reaches 1 in the sixth month. A record mixed up with another user's therefore
      // does not match.
      m.FitnessLevel[i] = static_cast<std::int16_t>(1 + (i + static_cast<std::size_t>(id)) % 6);
      m.AerobicPoints[i] = Real6::FromDouble(10.5 * static_cast<double>(i + 1));
      m.CaloriesBurned[i] = Real6::FromDouble(100.0 * static_cast<double>(i));
      m.PrevFitnessLevel[i] = 6;
      // This year's points run from 10.5 to 126 in steps of 10.5 and never equal 99, so a month
      // that was not transferred cannot pass for one that was.
      m.PrevAerobicPoints[i] = Real6::FromDouble(99);
      m.Totals.Minutes[0][i] = 60;
      m.Totals.Miles[0][i] = Real6::FromDouble(3.5);
      m.Totals.Second[2][i] = 1500;
    }
    m.TestFitnessLevel = 4;
    const auto bytes = m.Encode();
    WriteFileBytes(records::MasterFileName(id), {bytes.begin(), bytes.end()});
  }
  for (int id : {1, 2, 3, 4}) {
    std::vector<std::uint8_t> bytes;
    // One entry lies before 2026, two in it and one after it. The second of 2026 carries the user
    // id as its code, so the four files differ.
    for (const HistoryEntry& e :
         {HistoryEntry::Header(), Dated("251230", 1), Dated("260102", 2), Dated("260215", id), Dated("270101", 4)}) {
      const auto b = e.Encode();
      bytes.insert(bytes.end(), b.begin(), b.end());
    }
    WriteFileBytes(records::HistoryFileName(id), bytes);
  }
}

// Encodes the entries just as YearEndFolder does, header included if given, so that a test can
// compare a whole history file byte for byte.
std::vector<std::uint8_t> HistoryOf(std::initializer_list<HistoryEntry> entries) {
  std::vector<std::uint8_t> bytes;
  for (const HistoryEntry& e : entries) {
    const auto b = e.Encode();
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  return bytes;
}

TEST_F(MaintenanceTest, YearEndSteps) {
  struct Case {
    const char* name;
    bool remove, transfer;
  };
  for (const Case& c :
       {Case{"transfer only", false, true}, Case{"remove only", true, false}, Case{"both", true, true}}) {
    // The case before has changed the files, so they are written again and the starting state is
    // taken afresh.
    YearEndFolder();
    const FolderState before = State();
    // The date is typed as MMDDYY, so this is 5 January 2026 and the entries to keep are those of
    // 2026. The last argument receives the progress of the run, which is of no interest here.
    exercise::ProcessYearEnd(store, "010526", c.remove, c.transfer, [](int) {});
    const FolderState after = State();
    EXPECT_EQ(after.size(), before.size()) << c.name << ": nothing left beside the files";
    for (int id : {1, 2, 4}) {
      if (c.transfer) {
        // The fixture's year, by its values: this year's points and levels
        // are last year's now, and nothing of this year is left.
        const MasterRecord m = User(id);
        for (std::size_t i = 0; i < 12; ++i) {
          EXPECT_EQ(m.PrevAerobicPoints[i].Value(), 10.5 * static_cast<double>(i + 1)) << c.name << " month " << i;
          // Repeats the formula of YearEndFolder, so a change to the levels there has to be made
          // here too.
          EXPECT_EQ(m.PrevFitnessLevel[i], 1 + (i + static_cast<std::size_t>(id)) % 6) << c.name << " month " << i;
        }
        EXPECT_EQ(m.AerobicPoints, records::MonthlyReal{}) << c.name;
        EXPECT_EQ(m.CaloriesBurned, records::MonthlyReal{}) << c.name;
        EXPECT_EQ(m.FitnessLevel, records::Monthly16{}) << c.name;
        EXPECT_EQ(m.Totals, records::ExerciseTotals{}) << c.name;
        EXPECT_EQ(m.TestFitnessLevel, 0) << c.name;
        // Only the yearly figures are cleared; name and weight must come through the transfer
        // unchanged.
        EXPECT_EQ(m.UserName.View(), "USER");
        EXPECT_EQ(m.Weight, 130);
      } else {
        EXPECT_EQ(after.at(records::MasterFileName(id)), before.at(records::MasterFileName(id))) << c.name;
      }
      const std::string history = records::HistoryFileName(id);
      if (c.remove) {
        // Only this year's entries, in their old order; 2025 and 2027 are gone.
        EXPECT_EQ(after.at(history), HistoryOf({HistoryEntry::Header(), Dated("260102", 2), Dated("260215", id)}))
            << c.name << " user " << id;
      } else {
        EXPECT_EQ(after.at(history), before.at(history)) << c.name;
      }
    }
    EXPECT_EQ(after.at("hist003.dat"), before.at("hist003.dat")) << "no master file: the history is not touched";
  }
}

// A transfer is not a step that can be repeated: the first moves the 10.5 and so on into last year
// and empties this year, the second moves the empty months over them.
TEST_F(MaintenanceTest, TransferTwiceLeavesBothYearsEmpty) {
  YearEndFolder();
  exercise::ProcessYearEnd(store, "010526", false, true, [](int) {});
  exercise::ProcessYearEnd(store, "010526", false, true, [](int) {});
  MasterRecord m = User(2);
  EXPECT_EQ(m.PrevAerobicPoints, records::MonthlyReal{});
  EXPECT_EQ(m.PrevFitnessLevel, records::Monthly16{});
  EXPECT_EQ(m.AerobicPoints, records::MonthlyReal{});
}

using MaintenanceDeathTest = MaintenanceTest;

// User 4 is the last with a master file. If the histories were opened one by one as the changes
// were made, users 1 and 2 would already be changed when the run stops.
TEST_F(MaintenanceDeathTest, MissingHistoryStopsBeforeAnyChange) {
  YearEndFolder();
  std::filesystem::remove("hist004.dat");
  const FolderState before = State();
  // EXPECT_EXIT runs the call in a child process, so the test goes on after the exit. The child
  // works on the same folder, so the State check that follows sees whatever it changed.
  EXPECT_EXIT(exercise::ProcessYearEnd(store, "010526", true, true, [](int) {}), ::testing::ExitedWithCode(2),
              "run-time error 2 .* hist004.dat");
  EXPECT_EQ(State(), before);
  exercise::ProcessYearEnd(store, "010526", false, true, [](int) {});  // the transfer alone needs no history file
  EXPECT_EQ(User(4).AerobicPoints, records::MonthlyReal{});
}

// The cases answer the prompts in their order: date, removal, transfer, OK, warning. Each breaks
// off one step later or says no, and the last agrees to everything but chose neither step.
TEST_F(MaintenanceTest, YearEndQuestionsLeaveEverythingAlone) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> keys;
  };
  const std::vector<std::uint8_t> date = {'0', '1', '0', '5', '2', '6', key::kEnter};
  const auto with_date = [&](std::vector<std::uint8_t> rest) {
    std::vector<std::uint8_t> k = date;
    k.insert(k.end(), rest.begin(), rest.end());
    return k;
  };
  const Case cases[] = {
      {"Esc at the date", {key::kEsc}},
      {"Esc at the removal", with_date({key::kEsc})},
      {"Esc at the transfer", with_date({'Y', key::kEsc})},
      {"Esc at OK", with_date({'Y', 'Y', key::kEsc})},
      {"no at OK", with_date({'Y', 'Y', 'N'})},
      {"Esc at the warning", with_date({'Y', 'Y', 'Y', key::kEsc})},
      {"no at the warning", with_date({'Y', 'Y', 'Y', 'N'})},
      {"no to both steps", with_date({'N', 'N', 'Y', 'Y'})},
  };
  YearEndFolder();
  // One starting state serves all the cases, because none of them may change a byte.
  const FolderState before = State();
  for (const Case& c : cases) {
    for (std::uint8_t k : c.keys) device.QueueCode(k);
    shell::YearEndScreen(con, SessionFromFile());
    EXPECT_EQ(device.Remaining(), 0u) << c.name;
    EXPECT_EQ(State(), before) << c.name;
  }
  EXPECT_TRUE(Saw(4, "TODAYS DATE 01/05/26 (MMDDYY)           PREVIOUS YEAR 2025"));
  EXPECT_TRUE(Saw(17, "W A R N I N G: Year End Processing will begin!"));
  EXPECT_GE(device.beeps, 2);
}

TEST_F(MaintenanceTest, YearEndFromTheScreenShowsEveryId) {
  YearEndFolder();
  // There is no month 13, so the field asks again and the next line answers it.
  Type("134526");  // refused
  Type("010526");
  device.QueueCodes({'Y', 'N', 'Y', 'Y'});  // remove only
  shell::YearEndScreen(con, SessionFromFile());
  EXPECT_EQ(device.Remaining(), 0u);
  EXPECT_EQ(FileBytes("hist002.dat"), HistoryOf({HistoryEntry::Header(), Dated("260102", 2), Dated("260215", 2)}));
  // The counter ends at 999 although the highest user is 4, since the run goes through the whole
  // range of ids and not just those with files.
  EXPECT_EQ(RowText(24).substr(0, 22), "processing user id 999");
}

// The whole run cut at every one of its steps, by a kill or by a failing
// write: after the next diary's recovery every file is all old or all new.
TEST_F(MaintenanceTest, YearEndCutAtAnyStepIsAllOrNothing) {
  YearEndFolder();
  const FolderState before = State();
  // The steps count from 1, so a fault planned for step 0 never strikes. This run goes through,
  // which gives the number of places to cut and the finished state to compare with.
  records::PlanStepFault(0, records::StepFault::Fail);
  exercise::ProcessYearEnd(store, "010526", true, true, [](int) {});
  const long steps = records::StepsTaken();
  const FolderState after = State();
  // Without this a count of zero would let the loops below pass without a single cut.
  ASSERT_GT(steps, 10);
  for (const records::StepFault fault : {records::StepFault::Stop, records::StepFault::Fail}) {
    int old_seen = 0;
    for (long step = 1; step <= steps; ++step) {
      // Everything goes, including what the last cut left beside the files, so that recovery
      // cannot act on leftovers of an earlier round. The password file goes with it and is written
      // again.
      for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e.path());
      WritePasswordFile("BOSS", "N", 0, "");
      YearEndFolder();
      // The fault ends the process, so the run is cut in a child. The parent lives on and plays
      // the next start of the diary on the same folder.
      const pid_t child = ::fork();
      if (child == 0) {
        records::PlanStepFault(step, fault);
        exercise::ProcessYearEnd(store, "010526", true, true, [](int) {});
        ::_exit(0);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      // The child exits with 0 only if the run got through uncut, so this proves that the planned
      // step was really reached.
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "step " << step;
      // Recovery has to come before State is read, because a cut may leave the folder half changed
      // until then.
      store.Recover();
      const FolderState state = State();
      ASSERT_TRUE(state == before || state == after) << "torn after a cut at step " << step << " of " << steps;
      old_seen += state == before;
      if (state ==
          after) {  // a second run after the recovery would transfer twice: the test makes sure it is not needed
        EXPECT_EQ(User(1).PrevAerobicPoints[0].Value(), 10.5);
      }
    }
    // Both outcomes must occur. If every cut gave the old state, or every cut the new one, the
    // test would not have crossed the point where the update takes effect.
    EXPECT_GT(old_seen, 0);
    EXPECT_LT(old_seen, steps);
  }
}

// Year-end changes every user's files in one update: after a power cut at
// any step, whatever the file system kept, the next start finds none of it
// or all of it.
TEST_F(MaintenanceTest, YearEndAfterAPowerCutAtAnyStepIsAllOrNothing) {
  YearEndFolder();
  const FolderState before = State();
  const FolderState disk = testing_support::WholeFolder();
  std::vector<testing_support::RecordedStep> recorded;
  {
    // The recorder lives only in this block, so the steps are copied out before it is destroyed
    // and nothing after the run is recorded.
    const testing_support::StepRecording recording;
    exercise::ProcessYearEnd(store, "010526", true, true, [](int) {});
    recorded = recording.steps;
  }
  const FolderState after = State();
  EXPECT_TRUE(testing_support::WholeAfterEveryPowerCut(disk, before, after, recorded));
}

}  // namespace
