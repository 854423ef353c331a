// diary-check --repair: the totals made what the history gives, the damage
// taken out of the history and kept beside it byte for byte, and then the
// check finds nothing; what is sound, or kept already, is left as it is.
#include "tools/folder_repair.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "records/folder_locks.h"
#include "records/redo_log_file.h"
#include "records/transaction.h"
#include "support/diary_fixture.h"
#include "support/folder_bytes.h"
#include "tools/folder_check.h"

namespace {

using records::HistoryEntry;
using records::MasterRecord;
using testing_support::FileBytes;
using testing_support::FolderState;
using testing_support::State;
using testing_support::WriteFileBytes;

class FolderRepair : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    WritePasswordFile("BOSS", "N", 0, "");
    for (const int id : {7, 8, 9}) {
      WriteUser(Member(id, "pw", "F", 150));
      for (const char* date : {"260105", "260106", "260210"}) Log(id, date);
    }
  }
  static void Log(int user, const char* date) {
    MasterRecord m = User(user);
    HistoryEntry e;
    e.EntryDate = date;
    e.ExerciseCode = 4;
    e.EntryField1 = base::Real6::FromDouble(30 + date[5] - '0');
    exercise::WorkOut(e, m.Weight);
    records::Store store;  // of a program of its own
    exercise::LogEntry(store, user, e, m);
  }
  static std::vector<std::string> Repair(tools::RepairCounts* counts = nullptr) {
    std::vector<std::string> lines;
    records::Store store;  // of a program of its own
    const tools::RepairCounts done =
        tools::RepairFolder(store, 1, 999, [&lines](const std::string& l) { lines.push_back(l); });
    if (counts != nullptr) *counts = done;
    return lines;
  }
  static tools::CheckCounts Check() {
    records::Store store;  // of a program of its own
    return tools::CheckFolder(store, 1, 999, [](const tools::Finding& f) { ADD_FAILURE() << tools::FindingLine(f); });
  }
};

TEST_F(FolderRepair, TotalsChangedAHistoryCutAndARecordUnreadable) {
  const MasterRecord seven = User(7);
  MasterRecord changed = seven;
  changed.Totals.Minutes[3][0] += 5;
  changed.AerobicPoints[1] = base::Real6::FromDouble(99);
  WriteMasterFile(7, changed);
  const std::vector<std::uint8_t> eight = FileBytes("hist008.dat");
  WriteFileBytes("hist008.dat", {eight.begin(), eight.end() - 20});  // the February entry cut short
  std::vector<std::uint8_t> nine = FileBytes("hist009.dat");
  nine[2 * 41 + records::history_offset::kEntryDate] = 9;  // January 6th's date, longer than a date can be
  WriteFileBytes("hist009.dat", nine);

  tools::RepairCounts counts;
  const std::vector<std::string> lines = Repair(&counts);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "rebuilt: vexa007.dat: the totals as the history gives them (2 figures differed)",
                       "kept aside: hist008.dat: a record cut short at the end (21 bytes) in hist008.damaged",
                       "rebuilt: vexa008.dat: the totals as the history gives them (4 figures differed)",
                       "kept aside: hist009.dat record 2 in hist009.damaged (the entry does not read back as stored)",
                       "rebuilt: vexa009.dat: the totals as the history gives them (3 figures differed)",
                   }));
  EXPECT_EQ(counts.users, 3);
  EXPECT_EQ(counts.kept, 2);

  EXPECT_EQ(User(7), seven) << "the totals as the diary added them";
  EXPECT_EQ(FileBytes("hist008.damaged"), std::vector<std::uint8_t>(eight.end() - 41, eight.end() - 20));
  EXPECT_EQ(FileBytes("hist008.dat"), std::vector<std::uint8_t>(eight.begin(), eight.end() - 41));
  EXPECT_EQ(User(8).AerobicPoints[1].Value(), 0) << "the entry cut short is out of February";
  EXPECT_EQ(FileBytes("hist009.damaged"), std::vector<std::uint8_t>(nine.begin() + 82, nine.begin() + 123));
  ASSERT_EQ(Entries(9).size(), 2u);
  EXPECT_EQ(User(9).Totals.Minutes[3][0], 35) << "January without the entry taken out";
  EXPECT_EQ((std::filesystem::status("hist009.damaged").permissions() & std::filesystem::perms::all),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  const tools::CheckCounts checked = Check();
  EXPECT_EQ(checked.damage, 0);
  EXPECT_EQ(checked.notes, 0);
  const FolderState repaired = State();
  EXPECT_TRUE(Repair().empty());
  EXPECT_EQ(State(), repaired) << "a repaired folder is left as it is";
}

// A year-end that closed the totals and kept the history is no damage: its
// users are left as they are.
TEST_F(FolderRepair, AClosedYearIsLeftClosed) {
  exercise::ProcessYearEnd(store, "010227", false, true, [](int) {});
  const FolderState closed = State();
  EXPECT_TRUE(Repair().empty());
  EXPECT_EQ(State(), closed);
}

// What a repair keeps aside is never written over: the next one takes a
// name of its own.
TEST_F(FolderRepair, WhatWasKeptStaysAsItWas) {
  WriteFileBytes("hist007.damaged", {1, 2, 3});
  const std::vector<std::uint8_t> seven = FileBytes("hist007.dat");
  WriteFileBytes("hist007.dat", {seven.begin(), seven.end() - 1});
  Repair();
  EXPECT_EQ(FileBytes("hist007.damaged"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(FileBytes("hist007-2.damaged").size(), 40u);
}

// The program: the lines of the repair, its count, then the check's.
TEST_F(FolderRepair, TheProgramSaysWhatItDid) {
  {
    // As a diary leaves the folder: else the program's start writes the
    // log's records in again, the cut one too.
    records::Transaction lock(store);
    store.Log().Checkpoint(false, lock.Count());
  }
  const std::vector<std::uint8_t> eight = FileBytes("hist008.dat");
  WriteFileBytes("hist008.dat", {eight.begin(), eight.end() - 20});
  const int status = std::system(DIARY_CHECK_PROGRAM " --repair >out.txt 2>&1");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream out("out.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "kept aside: hist008.dat: a record cut short at the end (21 bytes) in hist008.damaged",
                       "rebuilt: vexa008.dat: the totals as the history gives them (4 figures differed)",
                       "diary-check: 1 user repaired, 1 file kept aside",
                       "diary-check: 3 users checked; damage: 0, notes: 0",
                   }));
}

// A log that holds what no update writes stops every start; the check says
// so, and the repair sets it aside, every other record written in, so the
// folder starts again.
TEST_F(FolderRepair, TheProgramSetsALogThatStopsEveryStartAside) {
  {
    records::Transaction lock(store);
    store.Log().Append(std::vector<records::LoggedWrite>{{"hist007.dat", 40, std::vector<std::uint8_t>(41), 81}},
                       lock.Count(), [] {});
  }
  const auto run = [](const char* command) {
    const int status = std::system(command);
    std::ifstream out("out.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    return std::pair{WIFEXITED(status) ? WEXITSTATUS(status) : -1, lines};
  };
  const auto [checked, check_lines] = run(DIARY_CHECK_PROGRAM " >out.txt 2>&1");
  EXPECT_EQ(checked, 1);  // the record after the nine the fixture logged
  ASSERT_FALSE(check_lines.empty());
  EXPECT_NE(check_lines[0].find("damage: vexa.log: record 10 of the log cannot be applied"), std::string::npos)
      << check_lines[0];
  const auto [repaired, lines] = run(DIARY_CHECK_PROGRAM " --repair >out.txt 2>&1");
  EXPECT_EQ(repaired, 0);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "kept aside: vexa.log as vexa.log.damaged (it held what no update of the diary writes)");
  EXPECT_EQ(lines.back(), "diary-check: 3 users checked; damage: 0, notes: 0");
  EXPECT_TRUE(std::filesystem::exists("vexa.log.damaged"));
  records::Store next;
  next.Recover();  // starts again
}

}  // namespace
