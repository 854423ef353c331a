// The record operations on real files: opening, reading, writing, the
// insertion in date order and the rebuild through the temporary file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "records/file_names.h"
#include "records/history_file.h"
#include "records/listed_users.h"
#include "records/master_file.h"
#include "records/password_file.h"
#include "records/transaction.h"
#include "records/user_update.h"
#include "support/hex.h"
#include "support/temp_directory.h"

namespace {

using records::HistoryEntry;
using records::RebuildHeader;
using testing_support::FileBytes;
using testing_support::InTempDirectory;
using testing_support::WriteFileBytes;

class RecordFiles : public InTempDirectory {};

// Dates are yymmdd text and are compared as text, which is why year 00 comes before 99.
HistoryEntry Entry(const std::string& date, int code, double minutes = 30) {
  HistoryEntry e;
  e.EntryDate = date;
  e.ExerciseCode = static_cast<std::int16_t>(code);
  e.EntryField1 = base::Real6::FromDouble(minutes);
  return e;
}

std::vector<std::string> Dates(const records::RecordFile& file) {
  std::vector<std::string> dates;
  // Record 0 is the header, so the entries start at 1. The dates come in file order, which is what
  // the insertion tests check.
  for (std::size_t i = 1; i < file.Count(); ++i) dates.push_back(records::ReadEntry(file, i).EntryDate.Str());
  return dates;
}

// The insertion one record at a time, from the end, as the files have
// always been written: the reference for the block-wise version.
void ReferenceInsert(std::vector<HistoryEntry::Bytes>& records, const HistoryEntry& entry) {
  // Walks down from the end and moves each later-dated record up by one. The loop stops at 1, so
  // the header at 0 stays put. An equal date stops it too: 990105 put into header, 990105, 990210
  // passes 990210 only and lands at index 2, behind its equal.
  std::size_t i = records.size();
  records.push_back({});
  while (i > 1) {
    const HistoryEntry before = HistoryEntry::Decode(records[i - 1]);
    if (entry.EntryDate.View() >= before.EntryDate.View()) break;
    records[i] = records[i - 1];
    --i;
  }
  records[i] = entry.Encode();
}

// Through the one update of the history file, as the logging screen does.
void Insert(int id, const HistoryEntry& e) {
  // The file must already be there, since the optional is taken without a check: tests call
  // NewHistory or write the bytes first.
  records::RecordFile history = *records::OpenHistoryFile(id);
  records::Store store;
  records::Transaction tx(store);
  records::UserUpdate update(tx, id);
  update.InsertEntry(history, e);
  update.Commit();
}

void NewHistory(int id) {
  records::Store store;
  records::Transaction tx(store);
  records::UserUpdate update(tx, id);
  // Replacing the history with no entries creates the file with its header alone.
  update.ReplaceHistory({});
  update.Commit();
}

TEST_F(RecordFiles, NewHistoryFileHoldsOnlyTheHeader) {
  NewHistory(7);
  // One record is 41 bytes, and in the header only the first byte is not zero.
  EXPECT_EQ(FileBytes("hist007.dat"), testing_support::ExpectedBytes(41).At(0, "01 00").Bytes());
  EXPECT_FALSE(records::OpenHistoryFile(8).has_value());
}

TEST_F(RecordFiles, InsertionInDateOrder) {
  NewHistory(7);
  Insert(7, Entry("990105", 1));
  EXPECT_EQ(Dates(*records::OpenHistoryFile(7)), (std::vector<std::string>{"990105"}));
  Insert(7, Entry("990210", 2));
  Insert(7, Entry("990101", 3));  // before all: everything moves up
  Insert(7, Entry("990105", 4));  // after the entry of the same date
  Insert(7, Entry("990105", 5));
  Insert(7, Entry("000105", 6));  // year 00 sorts before 99
  const records::RecordFile file = *records::OpenHistoryFile(7);
  EXPECT_EQ(Dates(file), (std::vector<std::string>{"000105", "990101", "990105", "990105", "990105", "990210"}));
  // Records 3 to 5 share a date and keep the order in which they were inserted: codes 1, 4, 5.
  EXPECT_EQ(records::ReadEntry(file, 3).ExerciseCode, 1);
  EXPECT_EQ(records::ReadEntry(file, 4).ExerciseCode, 4);
  EXPECT_EQ(records::ReadEntry(file, 5).ExerciseCode, 5);
  EXPECT_EQ(records::ReadEntry(file, 0), HistoryEntry::Header());
}

// The place is searched from the end in growing blocks: it must be the
// place of the one-by-one search on a long file with many equal dates.
TEST_F(RecordFiles, BlockwiseSearchFindsThePlaceOfTheOneByOneSearch) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> day(1, 28);
  std::uniform_int_distribution<int> month(1, 12);
  std::vector<HistoryEntry::Bytes> reference{HistoryEntry::Header().Encode()};
  char date[8];
  for (int i = 0; i < 3000; ++i) {
    std::snprintf(date, sizeof date, "99%02d%02d", month(random), day(random));
    // The loop number as minutes makes each record different, so a comparison of bytes tells
    // entries of one date apart. With 12 * 28 = 336 possible dates for 3000 entries, about nine
    // share each date.
    ReferenceInsert(reference, Entry(date, 1 + i % 50, i));
  }
  std::vector<std::uint8_t> bytes;
  for (const auto& r : reference) bytes.insert(bytes.end(), r.begin(), r.end());
  // Writes the reference's own bytes, so the search runs on a file whose order does not depend on
  // the code under test.
  WriteFileBytes("hist005.dat", bytes);
  const records::RecordFile file = *records::OpenHistoryFile(5);
  for (int i = 0; i < 400; ++i) {
    // Days 29 to 31 occur in no stored entry, so the search also has to place dates that have no
    // equal in the file.
    std::snprintf(date, sizeof date, "99%02d%02d", month(random), 1 + i % 31);
    const HistoryEntry e = Entry(date, 1);
    std::vector<HistoryEntry::Bytes> expected = reference;
    ReferenceInsert(expected, e);
    // Only the place is asked for and nothing is inserted, so all 400 searches run on the same
    // file, and the reference is copied anew for each.
    const std::size_t place = records::InsertPlace(file, e);
    // The new entry has code 1 and 30 minutes. The only stored record with 30 minutes has code 31,
    // so a match here can be nothing but the inserted entry.
    ASSERT_EQ(expected[place], e.Encode()) << date;
    // The record that stood at the place must now follow the new one. A place at the very end has
    // no such record, and expected[place + 1] would not exist.
    ASSERT_TRUE(place == reference.size() || expected[place + 1] == reference[place]) << date;
  }
}

TEST_F(RecordFiles, FileWithoutHeaderGetsOneAndPartialRecordIsNoEntry) {
  // A history file of no bytes opens, but has no header; the first insertion writes the header as
  // well as the entry, which makes two records.
  WriteFileBytes("hist001.dat", {});
  Insert(1, Entry("990105", 1));
  EXPECT_EQ(records::OpenHistoryFile(1)->Count(), 2u);
  EXPECT_EQ(records::ReadEntry(*records::OpenHistoryFile(1), 0), HistoryEntry::Header());
  std::vector<std::uint8_t> bytes = FileBytes("hist001.dat");
  // 82 bytes grow to 102, and 102 / 41 still counts 2 whole records.
  bytes.resize(bytes.size() + 20, 0xEE);  // a torn last record
  WriteFileBytes("hist001.dat", bytes);
  EXPECT_EQ(records::OpenHistoryFile(1)->Count(), 2u);
  Insert(1, Entry("990106", 2));
  // The new entry goes to bytes 82 to 122 and covers the 20 torn bytes, so the file ends on a
  // record boundary again.
  EXPECT_EQ(FileBytes("hist001.dat").size(), 3u * 41);
  EXPECT_EQ(Dates(*records::OpenHistoryFile(1)), (std::vector<std::string>{"990105", "990106"}));
}

TEST_F(RecordFiles, RebuildKeepsTheChosenEntriesInOrder) {
  HistoryEntry odd_header = HistoryEntry::Header();
  // A header unlike the standard one, so that a copied header and a fresh one can be told apart.
  odd_header.EntryCalories = base::Real6::FromDouble(5);
  std::vector<std::uint8_t> bytes;
  for (const HistoryEntry& e :
       {odd_header, Entry("990101", 1), Entry("990102", 1), Entry("990103", 1), Entry("990104", 1)}) {
    const HistoryEntry::Bytes b = e.Encode();
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  WriteFileBytes("hist003.dat", bytes);
  // Opens the file anew on each call, so the second rebuild works on what the first one left. The
  // keep function is given the record number and the entry, and returns whether the entry stays.
  const auto rebuild = [](RebuildHeader header, const records::KeepEntry& keep) {
    records::RecordFile file = *records::OpenHistoryFile(3);
    records::Store store;
    records::Transaction tx(store);
    records::UserUpdate update(tx, 3);
    update.RebuildHistory(file, header, keep);
    update.Commit();
  };
  // Numbers count with the header as 0, so record 2 is 990102.
  rebuild(RebuildHeader::Copied, [](std::size_t record, const HistoryEntry&) { return record != 2; });
  EXPECT_FALSE(std::filesystem::exists("temp003.dat"));
  EXPECT_EQ(Dates(*records::OpenHistoryFile(3)), (std::vector<std::string>{"990101", "990103", "990104"}));
  EXPECT_EQ(records::ReadEntry(*records::OpenHistoryFile(3), 0), odd_header) << "the header copied";

  // Chooses by date instead: of the three entries left, 990101 goes. The fresh header replaces the
  // odd one that the first rebuild had copied.
  rebuild(RebuildHeader::Fresh, [](std::size_t, const HistoryEntry& e) { return e.EntryDate.View() > "990101"; });
  EXPECT_EQ(Dates(*records::OpenHistoryFile(3)), (std::vector<std::string>{"990103", "990104"}));
  EXPECT_EQ(records::ReadEntry(*records::OpenHistoryFile(3), 0), HistoryEntry::Header());
}

TEST_F(RecordFiles, TerminationDuringARebuildWaitsForItsEnd) {
  std::vector<std::uint8_t> bytes;
  // A header and 100000 entries, enough for the signal sent at record 1000 to fall well inside the
  // rebuild.
  for (int i = 0; i <= 100000; ++i) {
    const auto e = (i == 0 ? HistoryEntry::Header() : Entry("990101", 1 + i % 50)).Encode();
    bytes.insert(bytes.end(), e.begin(), e.end());
  }
  WriteFileBytes("hist009.dat", bytes);
  // The rebuild runs in a child because the signal is meant to end the process that does it; the
  // test itself lives on to look at the file.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      // These objects live in a block of their own so that they are destroyed before _exit, which
      // runs no destructors.
      records::RecordFile history = *records::OpenHistoryFile(9);
      records::Store store;
      records::Transaction tx(store);
      records::UserUpdate update(tx, 9);
      // The signal arrives in the middle of the rebuild.
      update.RebuildHistory(history, RebuildHeader::Copied, [](std::size_t record, const HistoryEntry&) {
        if (record == 1000) ::kill(::getpid(), SIGTERM);
        return record % 2 == 0;
      });
      update.Commit();
    }
    ::_exit(0);  // not reached: SIGTERM ends the child as soon as the update is done
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A normal exit with 0 would mean that the signal was lost, not just delayed.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  // The even records 2 to 100000 are 50000 entries, and the header makes 50001.
  EXPECT_EQ(FileBytes("hist009.dat").size(), 50001u * 41) << "the whole rebuild ran before the signal took effect";
  EXPECT_FALSE(std::filesystem::exists("temp009.dat"));
}

TEST_F(RecordFiles, MasterFileWrittenWholeAndReadBack) {
  EXPECT_FALSE(records::OpenMasterFile(12).has_value());
  records::MasterRecord m;
  m.UserId = 12;
  m.UserName = "JO";
  {
    // The block ends the transaction before the file is measured and read back.
    records::Store store;
    records::Transaction tx(store);
    records::UserUpdate update(tx, 12);
    update.ReplaceMaster(m);
    update.Commit();
  }
  EXPECT_EQ(FileBytes("vexa012.dat").size(), 2111u);
  EXPECT_EQ(records::ReadMasterRecord(*records::OpenMasterFile(12)), m);
  // The first round removes the file, the second finds nothing to remove and must still commit.
  for (int i = 0; i < 2; ++i) {  // a missing file is no error
    records::Store store;
    records::Transaction tx(store);
    records::UserUpdate update(tx, 12);
    update.EraseUser();
    update.Commit();
  }
  EXPECT_FALSE(std::filesystem::exists("vexa012.dat"));
}

TEST_F(RecordFiles, LogonRecordIsRecordOne) {
  // Two records of 24 bytes, filled with a pattern that would show a write in the wrong place.
  WriteFileBytes("vexapw.dat", std::vector<std::uint8_t>(48, 0xAA));
  records::RecordFile file = records::OpenPasswordFile();
  records::LogonRecord r;
  r.SystemPassword = "KEY";
  r.LogonUserId = 3;
  records::WriteLogonRecord(file, r);
  EXPECT_EQ(records::ReadLogonRecord(file), r);
  const std::vector<std::uint8_t> bytes = FileBytes("vexapw.dat");
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 24), std::vector<std::uint8_t>(24, 0xAA))
      << "record 0 is never written";
  // Writing record 1 fills bytes 24 to 47 and must not lengthen the file.
  EXPECT_EQ(bytes.size(), 48u);
}

using RecordFilesDeathTest = RecordFiles;

// EXPECT_EXIT runs each statement in a child process and matches the pattern against its error
// output. GoogleTest runs suites with names ending in DeathTest ahead of the others.
TEST_F(RecordFilesDeathTest, MissingOrShortFilesStopTheProgram) {
  EXPECT_EXIT(records::OpenPasswordFile(), ::testing::ExitedWithCode(2), "run-time error 2 .* vexapw.dat");
  // One byte short: record 1 needs bytes 24 to 47. The file opens, and the read is what ends the
  // program, with code 100 instead of the 2 of a missing file.
  WriteFileBytes("vexapw.dat", std::vector<std::uint8_t>(47, 0));
  EXPECT_EXIT(records::ReadLogonRecord(records::OpenPasswordFile()), ::testing::ExitedWithCode(100),
              "run-time error 100 \\(disk read error\\) on vexapw.dat");
  // Again one byte short, of the 2111 that a master record takes.
  WriteFileBytes("vexa001.dat", std::vector<std::uint8_t>(2110, 0));
  EXPECT_EXIT(records::ReadMasterRecord(*records::OpenMasterFile(1)), ::testing::ExitedWithCode(100),
              "run-time error 100 .* vexa001.dat");
}

}  // namespace

namespace {

// A walk over every ID as a reader makes it: after 32 IDs in a row without
// a user's files, one listing of the folder says which IDs to look for; a
// folder that may not be listed has every ID looked for.
TEST_F(RecordFiles, AWalkOverTheIdsListsTheFolderOnceManyAreMissing) {
  // Only the first three names belong to users 3, 5 and 600. The rest come close, with another
  // prefix, ending, case or number of digits, and must not pass for a user's files. They are empty
  // because the walk asks only whether a file exists.
  for (const char* name : {"vexa003.dat", "hist005.dat", "vexa600.dat", "temp007.dat", "vexa008.new", "VEXA009.DAT",
                           "vexa100.dat.bak", "vexa1000.dat", "vexapw.dat"}) {
    WriteFileBytes(name, {});
  }
  // Returns the IDs that were looked for, not those found. Each look has to be reported through
  // Found, hit or miss, since ListedUsers counts the misses in a row from it.
  const auto walk = [] {
    records::ListedUsers listed;
    std::vector<int> looked;
    for (int id = records::kFirstUserId; id <= records::kLastUserId; ++id) {
      if (!listed.MayHave(id)) continue;
      looked.push_back(id);
      listed.Found(std::filesystem::exists(records::MasterFileName(id)) ||
                   std::filesystem::exists(records::HistoryFileName(id)));
    }
    return looked;
  };
  std::vector<int> want;
  // User 5 is the last one found before the gap, so the misses run from 6 to 37. With 32 of them
  // the folder is listed, and from there only 600 is worth a look.
  for (int id = 1; id <= 5 + records::ListedUsers::kMissesBeforeListing; ++id) want.push_back(id);
  want.push_back(600);
  EXPECT_EQ(walk(), want);

  // A child takes the changed identity, as a process that has given up root cannot take it back.
  const pid_t child = ::fork();
  if (child == 0) {
    // Entering without listing: the owner without read permission, or
    // another account where the test runs as root.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec |
                                          std::filesystem::perms::others_exec | std::filesystem::perms::others_write);
    // Root may list the folder whatever its permissions, hence the other account. The group has to
    // change first, because after setuid the process may no longer do so. Exit code 2 tells a
    // failed switch from a wrong walk, which gives 1.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(walk().size() == static_cast<std::size_t>(records::kLastUserId) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The permissions belong to the folder and outlast the child, so they are put back before the
  // check and the end of the test.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
