// diary-check: sound folders pass whatever the diary did in them; each kind
// of damage is named and gives exit code 1; totals that differ are notes;
// the folder is the same afterwards, byte for byte.
#include "tools/folder_check.h"
#include "tools/history_faults.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "records/folder_locks.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/redo_log_file.h"
#include "records/transaction.h"
#include "support/concurrency_model.h"
#include "support/diary_fixture.h"
#include "support/folder_bytes.h"

namespace {

namespace fs = std::filesystem;
using records::HistoryEntry;
using records::MasterRecord;
using testing_support::FileBytes;
using testing_support::WriteFileBytes;

// Starts each test from a sound folder: user 7 with four entries in date order, two of them in
// February, and user 8 with one. The record numbers and totals in the expected findings rest on
// these entries.
class FolderCheck : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    WritePasswordFile("BOSS", "N", 0, "");
    WriteUser(Member(7, "pw", "F", 150));
    WriteUser(Member(8, "pw", "M", 180));
    for (const char* date : {"260105", "260210", "260211", "260301"}) Log(7, date);
    Log(8, "260401");
  }
  // Returns the entry as it was logged, so that a test can delete the same one or import it once
  // more.
  static HistoryEntry Log(int user, const char* date, int code = 1, double minutes = 30) {
    records::Store store;  // of a program of its own
    MasterRecord m = User(user);
    HistoryEntry e;
    e.EntryDate = date;
    e.ExerciseCode = static_cast<std::int16_t>(code);
    e.EntryField1 = base::Real6::FromDouble(minutes);
    e.EntryField2 = base::Real6::FromDouble(2.5);
    exercise::WorkOut(e, m.Weight);
    EXPECT_EQ(exercise::LogEntry(store, user, e, m), exercise::UpdateOutcome::kDone);
    return e;
  }
  // The findings, a line each, and the counts.
  static tools::CheckCounts Check(std::vector<std::string>& lines) {
    records::Store store;  // of a program of its own
    lines.clear();
    // 1 to 999 is the whole range of user IDs, so files of users that should not be there are seen
    // as well.
    return tools::CheckFolder(store, 1, 999,
                              [&lines](const tools::Finding& f) { lines.push_back(tools::FindingLine(f)); });
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(FolderCheck, WhatTheDiaryLeavesIsSound) {
  std::vector<std::string> lines;
  // Checks for damage and for an unchanged folder after every step, and hands back the counts so
  // that each step can judge its notes. It uses EXPECT because ASSERT cannot stand in a lambda
  // that returns a value.
  const auto sound = [&](const char* after) {
    const testing_support::FolderState before = testing_support::State();
    const tools::CheckCounts counts = Check(lines);
    EXPECT_EQ(counts.damage, 0) << after << ": " << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(testing_support::State(), before) << after << ": the check changed the folder";
    return counts;
  };
  EXPECT_EQ(sound("logging").notes, 0);
  EXPECT_EQ(sound("logging").users, 2);
  Log(7, "260120", 4);  // back-dated
  MasterRecord m;
  // The inner Log runs first, so the entry is added and then taken out again. The totals must come
  // back to what the remaining entries give.
  exercise::DeleteEntry(store, 7, Log(7, "260215", 3, 20), m);
  // Log already stores this entry once and the import stores it again. Two equal entries are
  // therefore sound, and both count in the totals.
  const exercise::ImportedEntries rows{{8, Log(8, "260402").Encode()}};
  exercise::ImportEntries(store, rows, true, [](int, const HistoryEntry&, const MasterRecord&) {});
  EXPECT_EQ(sound("back-dated, deleted and imported entries").notes, 0);
  exercise::ProcessYearEnd(store, "123126", false, true, [](int) {});
  EXPECT_EQ(sound("a year-end that closed the totals and kept the history").notes, 0)
      << "the entries before the closing count no more";
  exercise::ProcessYearEnd(store, "053127", true, false, [](int) {});
  sound("a year-end that removed the entries of other years");
}

TEST_F(FolderCheck, EachKindOfDamageIsNamed) {
  const auto history = FileBytes("hist007.dat");
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* named;
  };
  // Record 0 is the header, so record 1 starts at byte 41 and record 2 at byte 82. The first case
  // swaps these two: the dates run 260210, 260105, 260211, 260301, and record 2 is the one named.
  const Case cases[] = {
      {"an entry out of order",
       [&] {
         auto b = history;
         std::swap_ranges(b.begin() + 41, b.begin() + 82, b.begin() + 82);
         WriteFileBytes("hist007.dat", b);
       },
       "hist007.dat record 2: not in date order (expected 260210 or later, found 260105)"},
      {"a history cut short",
       [&] {
         WriteFileBytes("hist007.dat", {history.begin(), history.end() - 5});
       },
       "hist007.dat: not a whole number of records"},
      {"a leftover temporary", [] { WriteFileBytes("temp007.dat", FileBytes("hist007.dat")); },
       "temp007.dat: a leftover of an update"},
      {"a history without its master file", [] { fs::remove("vexa008.dat"); },
       "hist008.dat: a history without its master file"},
      {"a master record of another user", [] { WriteMasterFile(8, User(7)); },
       "vexa008.dat record 0: the user ID is not that of the file's name (expected 8, found 7)"},
      {"a password file of one record", [] { WriteFileBytes("vexapw.dat", std::vector<std::uint8_t>(24, 0)); },
       "vexapw.dat: not two records"},
      {"a leftover commit record",
       [] {
         WriteFileBytes("vexa.cmt", {1, 2, 3});
       },
       "vexa.cmt: a leftover of an update that never reached its decision"},
      {"a redo log cut short", [] { WriteFileBytes("vexa.log", std::vector<std::uint8_t>(100, 0)); },
       "vexa.log: not of the log's size (4194304 bytes)"},
      {"an update cut short in place",
       [] {
         Log(7, "260302");  // a record in the log
         std::vector<std::uint8_t> lock = FileBytes("vexa.lck");
         // Byte 8 of the lock file holds the lowest bit of the change count. Setting it makes the
         // count odd, as it is in the middle of an update, while the log still holds that update's
         // record.
         lock.at(8) |= 1;  // and the change count odd: cut short
         WriteFileBytes("vexa.lck", lock);
       },
       "vexa.log: an update was cut short in place; the next start writes it in from the log"},
      {"a log record that cannot be applied",
       [] {
         records::Store writer;
         records::Transaction lock(writer);
         // The offset is 16 below 2 to the power of 64, so adding 41 bytes wraps round to 25,
         // exactly the length given. A check that only added the two would find the record
         // consistent.
         writer.Log().Append(
             std::vector<records::LoggedWrite>{{"hist007.dat", 0xFFFFFFFFFFFFFFF0, std::vector<std::uint8_t>(41), 25}},
             lock.Count(), [] {});
       },
       "vexa.log: record 1 of the log cannot be applied: a record's write of hist007.dat reaches beyond the largest "
       "history there can be (offset 18446744073709551600, 41 bytes, length 25)"},
      {"a directory at the lock file's name", [] { fs::remove("vexa.lck"), fs::create_directory("vexa.lck"); },
       "vexa.lck: not a plain file"},
      {"a link at a data file's name",
       [] { fs::remove("hist008.dat"), fs::create_symlink("hist007.dat", "hist008.dat"); },
       "hist008.dat: not a plain file"},
  };
  for (const Case& c : cases) {
    const testing_support::FolderState sound = testing_support::State();
    c.make();
    // Taken after the damage, so the comparison below shows that the check reports without
    // repairing.
    const testing_support::FolderState damaged = testing_support::State();
    std::vector<std::string> lines;
    const tools::CheckCounts counts = Check(lines);
    EXPECT_GT(counts.damage, 0) << c.what;
    EXPECT_TRUE(Has(lines, "damage: " + std::string(c.named))) << c.what << ": " << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(testing_support::State(), damaged) << c.what << ": the check changed the folder";
    // All files go before the sound ones are written back. Otherwise a leftover such as
    // temp007.dat would stay for the next case, and writing hist008.dat through the link would
    // change hist007.dat.
    for (const auto& e : fs::directory_iterator(".")) fs::remove(e.path());
    for (const auto& [name, bytes] : sound) WriteFileBytes(name, bytes);
  }
}

TEST_F(FolderCheck, ATotalThatDiffersIsANoteAndTheProgramSaysSo) {
  MasterRecord m = User(7);
  // The first index is the code less one and the second the month less one. February has two
  // entries of 30 minutes, so the history gives 60 and the record now says 61.
  m.Totals.Minutes[0][1] += 1;  // February's walking minutes, one too many
  WriteMasterFile(7, m);
  std::vector<std::string> lines;
  const tools::CheckCounts counts = Check(lines);
  EXPECT_EQ(counts.damage, 0);
  EXPECT_EQ(lines,
            std::vector<std::string>{"note: vexa007.dat record 0: February code 1 minutes (expected 60, found 61)"});
  // Notes alone leave the exit code at 0. The shell's out.txt lies in the checked folder and must
  // not become a finding itself.
  const int status = std::system(DIARY_CHECK_PROGRAM " >out.txt 2>&1");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream out("out.txt");
  std::string first, last;
  std::getline(out, first);
  std::getline(out, last);
  EXPECT_EQ(first, lines[0]);
  EXPECT_EQ(last, "diary-check: 2 users checked; damage: 0, notes: 1");
  // User 8 keeps a master file but has no history now, which is damage and no longer a note.
  fs::remove("hist008.dat");
  EXPECT_EQ(WEXITSTATUS(std::system(DIARY_CHECK_PROGRAM " >out.txt 2>&1")), 1) << "damage";
  EXPECT_EQ(WEXITSTATUS(std::system(DIARY_CHECK_PROGRAM " -C /nonexistent >out.txt 2>&1")), 2) << "could not run";
}

// A file far larger than any of the diary's can be is damage, never read
// whole (a sparse one takes no space on the disk).
TEST_F(FolderCheck, AFileFarTooLargeIsDamageNotReadWhole) {
  // 64 shifted by 30 is 68719476736 bytes, the size in the finding. The wide type is needed
  // because the result does not fit in 32 bits.
  fs::resize_file("hist008.dat", std::uintmax_t{64} << 30);
  std::vector<std::string> lines;
  const tools::CheckCounts counts = Check(lines);
  EXPECT_GT(counts.damage, 0);
  EXPECT_TRUE(Has(lines, "damage: hist008.dat: larger than any data file of the diary can be (68719476736 bytes)"))
      << (lines.empty() ? "" : lines[0]);
  fs::resize_file("hist008.dat", 41);
}

// A real total that differs below ten digits is shown to as many as make
// the two figures differ.
TEST_F(FolderCheck, TwoFiguresOfANoteAlwaysDiffer) {
  MasterRecord m = User(7);
  const double calories = m.CaloriesBurned[1].Value();
  m.CaloriesBurned[1] = base::Real6::FromDouble(calories + 3e-8);  // in the eleventh digit
  WriteMasterFile(7, m);
  std::vector<std::string> lines;
  Check(lines);
  // An ASSERT, because everything below reads lines[0]; the change must give this one note and no
  // other.
  ASSERT_EQ(lines.size(), 1u);
  const std::size_t at = lines[0].find("(expected ");
  const std::size_t comma = lines[0].find(", found ");
  ASSERT_NE(at, std::string::npos);
  ASSERT_NE(comma, std::string::npos);
  // "(expected " has 10 characters and ", found " has 8. The 9 in the next line is those 8 and the
  // closing bracket, so both strings hold the bare figures.
  const std::string expected = lines[0].substr(at + 10, comma - at - 10);
  const std::string found = lines[0].substr(comma + 8, lines[0].size() - comma - 9);
  EXPECT_NE(expected, found) << lines[0];
  EXPECT_NE(lines[0].find("February calories"), std::string::npos) << lines[0];
}

// One date written wrong is the one out of order, never every entry after
// it: what the check calls damage is what the repair sets aside.
TEST(HistoryOrder, OneDateWrittenWrongIsTheOneOutOfOrder) {
  struct Case {
    std::vector<const char*> dates;
    std::vector<std::size_t> damaged;
  };
  // The third case shows the rule: with 260210 first, the two entries after it are earlier, yet
  // only record 1 is damaged, since taking it out leaves the rest in order. In the first case 96
  // means 1996, so record 2 lies before its neighbours.
  const Case cases[] = {
      {{"260101", "960102", "260103", "260104", "260105"}, {2}},  // a year digit turned
      {{"260110", "200111", "260112"}, {2}},
      {{"260210", "260105", "260106"}, {1}},
      {{"260105", "260105", "260106"}, {}},  // one day twice is in order
  };
  for (const Case& c : cases) {
    // The header takes record 0, so the numbers in damaged count the dates from 1.
    const HistoryEntry::Bytes header = HistoryEntry::Header().Encode();
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    for (const char* date : c.dates) {
      HistoryEntry e;
      e.EntryDate = date;
      e.ExerciseCode = 4;
      e.EntryField1 = base::Real6::FromDouble(30);
      const HistoryEntry::Bytes b = e.Encode();
      bytes.insert(bytes.end(), b.begin(), b.end());
    }
    const tools::JudgedHistory judged = tools::JudgeHistory(bytes);
    EXPECT_EQ(judged.damaged, c.damaged) << c.dates[1];
    // An entry is either kept or named as damaged, so the two counts must add up to all the dates.
    EXPECT_EQ(judged.entries.size(), c.dates.size() - c.damaged.size());
  }
}

}  // namespace
