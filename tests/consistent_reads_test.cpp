// What only reads, beside updates of other processes: a user's two files
// as one update left them, files renamed over while they are opened, a
// start that writes nothing, and a folder that may only be read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/key_reader.h"
#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "records/file_names.h"
#include "records/file_steps.h"
#include "records/folder_locks.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/password_file.h"
#include "records/transaction.h"
#include "records/user_snapshot.h"
#include "records/user_update.h"
#include "reports/entry_reader.h"
#include "reports/user_files.h"
#include "shell/history_screen.h"
#include "shell/login.h"
#include "support/diary_fixture.h"
#include "support/power_loss.h"
#include "support/temp_directory.h"

namespace {

using exercise::UpdateOutcome;
using records::HistoryEntry;
using records::MasterRecord;
using testing_support::FileBytes;
using testing_support::FolderState;
using testing_support::State;

class ConsistentReads : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    WritePasswordFile("BOSS", "N", 0, "");
    WriteUser(Member(7, "pw", "M", 150));
  }
  void TearDown() override {
    records::SetBetweenOpens({});
    DiaryTest::TearDown();
  }
  static HistoryEntry Log(const char* date, double minutes = 30) {
    records::Store store;  // of a program of its own
    MasterRecord m = User(7);
    HistoryEntry e;
    e.EntryDate = date;
    e.ExerciseCode = 4;
    e.EntryField1 = base::Real6::FromDouble(minutes);
    exercise::WorkOut(e, m.Weight);
    EXPECT_EQ(exercise::LogEntry(store, 7, e, m), UpdateOutcome::kDone);
    return e;
  }
  // March's minutes in the master record and in the history a report reads.
  static std::pair<int, int> MarchAsAReportReadsIt(reports::UserFiles& files) {
    EXPECT_TRUE(files.Open(7));
    reports::EntryReader entries(files.History());
    int minutes = 0;
    for (std::size_t r = 1; r < entries.Count(); ++r)
      minutes += exercise::RoundedTotal(entries.At(r).EntryField1.Value());
    return {files.Master().Totals.Minutes[3][2], minutes};
  }
};

// A reader stopped between its two opens while another run logs: it opens
// both again and gets a pair that agrees; an update there at every try
// makes it open them under the read lock, after which it still agrees.
TEST_F(ConsistentReads, AnUpdateBetweenTheTwoOpensIsReadAgain) {
  Log("260310");
  for (const int updates : {1, 3}) {
    int opens = 0;
    records::SetBetweenOpens([&] {
      if (++opens <= updates) Log(opens % 2 ? "260320" : "260305");  // appended, then inserted before
    });
    reports::UserFiles files(store);
    const auto [total, listed] = MarchAsAReportReadsIt(files);
    records::SetBetweenOpens({});
    EXPECT_EQ(opens, updates + 1) << updates;
    EXPECT_EQ(total, listed) << "the month's total and the entries listed, after " << updates << " updates";
    EXPECT_EQ(total, User(7).Totals.Minutes[3][2]);
  }
}

// A file renamed over between a reader's open and its look at the file has
// no name left: it is the complete old version, and readers take it.
TEST_F(ConsistentReads, ReadersNeverStopWhileFilesAreRenamedOver) {
  for (int i = 0; i < 20; ++i) Log("260301");
  const pid_t writer = ::fork();
  if (writer == 0) {
    const std::vector<std::uint8_t> history = FileBytes("hist007.dat");
    const std::vector<std::uint8_t> master = FileBytes("vexa007.dat");
    for (;;) {  // what every update does: a copy, then a rename over
      testing_support::WriteFileBytes("temp007.dat", history);
      ::rename("temp007.dat", "hist007.dat");
      testing_support::WriteFileBytes("vexa007.new", master);
      ::rename("vexa007.new", "vexa007.dat");
    }
  }
  const pid_t reader = ::fork();
  if (reader == 0) {
    records::SnapshotReader snapshots(store);
    for (int i = 0; i < 3000; ++i) {
      const records::UserSnapshot s = snapshots.Open(7);
      if (!s.master || !s.history || s.history->size() != 21 * records::HistoryEntry::kSize) ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(reader, &status, 0);
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // A second name is still refused.
  std::filesystem::create_hard_link("hist007.dat", "hist008.dat");
  EXPECT_EXIT(records::OpenHistoryFileForReading(8), ::testing::ExitedWithCode(5), "run-time error 5 .* hist008.dat");
}

// A history far larger than any can be stops its reader with the report,
// never by running out of memory.
TEST_F(ConsistentReads, AHistoryFarTooLargeIsNeverReadWhole) {
  std::filesystem::resize_file("hist007.dat", std::uintmax_t{64} << 30);  // sparse: no space taken
  records::SnapshotReader reader(store);
  EXPECT_EXIT(reader.Open(7), ::testing::ExitedWithCode(100),
              "run-time error 100 .* hist007.dat\n.*larger than any history can be: see diary-check");
  // Also where only its newest entries are read, for the history list.
  EXPECT_EXIT(reader.OpenNewest(7, 255), ::testing::ExitedWithCode(100),
              "run-time error 100 .* hist007.dat\n.*larger than any history can be: see diary-check");
  std::filesystem::resize_file("hist007.dat", 41);
}

// A start with nothing to recover writes nothing, not even the lock file;
// one with leftovers or a decided update takes the lock and finishes it.
TEST_F(ConsistentReads, AStartLooksBeforeItLocks) {
  store.Recover();
  EXPECT_FALSE(records::FileExists("vexa.lck"));
  testing_support::WriteFileBytes("temp007.dat", std::vector<std::uint8_t>(41, 1));
  store.Recover();
  EXPECT_FALSE(records::FileExists("temp007.dat"));
  EXPECT_TRUE(records::FileExists("vexa.lck"));
}

// A process killed after its last change but before it made the count even
// again leaves it odd: readers still read (under the read lock, after
// their tries), and the next start makes it even.
TEST_F(ConsistentReads, AnOddCountLeftByAKilledUpdateNeitherStopsReadersNorStays) {
  Log("260310");
  std::vector<std::uint8_t> lock = FileBytes("vexa.lck");
  ASSERT_GE(lock.size(), 16u);
  lock[8] |= 1;  // odd
  testing_support::WriteFileBytes("vexa.lck", lock);
  reports::UserFiles files(store);
  EXPECT_EQ(MarchAsAReportReadsIt(files), (std::pair{30, 30}));
  store.Recover();
  EXPECT_EQ(FileBytes("vexa.lck")[8] % 2, 0) << "made even by the start";
}

// Runs body in a child process that may read the folder but not change
// it: as root, the account nobody, owning files it may only read, in a
// folder of root; otherwise the folder and its files made read-only.
int AsReader(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    const bool root = ::geteuid() == 0;
    ::chmod(".", root ? 0755 : 0555);
    for (const auto& e : std::filesystem::directory_iterator(".")) {
      const std::string name = e.path().filename().string();
      if (root && ::chown(name.c_str(), 65534, 65534) != 0) ::_exit(90);
      ::chmod(name.c_str(), 0400);
    }
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(91);
    if (::access(".", R_OK | X_OK) != 0) ::_exit(92);  // the test folder is out of reach
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Back as it was, for the checks and the clean-up.
  if (::geteuid() == 0) {
    for (const auto& e : std::filesystem::directory_iterator(".")) {
      EXPECT_EQ(::chown(e.path().c_str(), 0, 0), 0) << e.path();
    }
  }
  ::chmod(".", 0700);
  for (const auto& e : std::filesystem::directory_iterator(".")) ::chmod(e.path().c_str(), 0600);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A folder that may only be read opens: recovery of mere leftovers waits,
// the login counts for the run, the history shows, a report reads; an
// update stops at its first write, and nothing has changed.
TEST_F(ConsistentReads, AFolderThatMayOnlyBeReadIsViewed) {
  Log("260310");
  WritePasswordFile("BOSS", "Y", 0, "");
  testing_support::WriteFileBytes("temp007.dat", std::vector<std::uint8_t>(41, 1));
  const FolderState before = State();
  const int viewed = AsReader([this] {
    if (records::MayChangeFolder()) return 1;
    store.LockFolder();
    store.Recover();
    records::Session session{store, records::ReadLogon()};
    Type("7");
    Type("pw");
    device.QueueCodes({console::key::kEnter});  // the message on row 25
    if (!shell::Login(con, session) || session.logon.LogonUserId != 7) return 2;
    if (!Saw(25, "This folder may only be read")) return 3;
    device.QueueCodes({console::key::kEsc});
    shell::HistoryScreen(con, session);
    if (!Saw(6, "260310")) return 4;
    reports::UserFiles files(store);
    if (MarchAsAReportReadsIt(files) != std::pair{30, 30}) return 5;
    MasterRecord m = files.Master();
    exercise::LogEntry(store, 7, reports::EntryReader(files.History()).At(1), m);
    return 6;
  });
  EXPECT_EQ(viewed, 5) << "the update stops with error 5 on the lock file";
  EXPECT_EQ(State(), before) << "nothing written, the logon record neither";
}

// The newest entries of a history, for its list: the first record and the
// last ones, as the whole file has them.
TEST_F(ConsistentReads, TheNewestEntriesAloneAreReadAsTheWholeFileHasThem) {
  for (const char* date : {"260301", "260302", "260303", "260304", "260305"}) Log(date);
  records::SnapshotReader reader(store);
  const std::vector<std::uint8_t> whole = *reader.Open(7).history;
  ASSERT_EQ(whole.size(), 6 * HistoryEntry::kSize);
  for (const std::size_t newest : {0u, 1u, 3u, 5u, 9u}) {
    const records::UserSnapshot s = reader.OpenNewest(7, newest);
    const std::size_t kept = std::min<std::size_t>(newest, 5);
    std::vector<std::uint8_t> want(whole.begin(), whole.begin() + HistoryEntry::kSize);
    want.insert(want.end(), whole.end() - static_cast<std::ptrdiff_t>(kept * HistoryEntry::kSize), whole.end());
    ASSERT_TRUE(s.history && s.master) << newest;
    EXPECT_EQ(*s.history, want) << newest;
  }
  EXPECT_FALSE(reader.OpenNewest(8, 3).history) << "no such user";
}

// A decided update that could not be carried out in a folder that may only
// be read is never shown half-made.  One made in place is in the redo log,
// which the reader lays over the files; one of new files renamed over the
// old (an import) cannot be, and the start says why and opens nothing.
TEST_F(ConsistentReads, ADecidedUpdateInAFolderThatMayOnlyBeReadIsShownWholeOrStopsTheStart) {
  Log("260310");
  const auto import_one = [this](const char* date) {
    HistoryEntry e = Entries(7)[0];
    e.EntryDate = date;
    exercise::ImportEntries(store, exercise::ImportedEntries{{7, e.Encode()}}, true,
                            [](int, const HistoryEntry&, const MasterRecord&) {});
  };
  struct Cut {
    const char* name;
    std::function<void(const char*)> update;
    std::string decision;  // the file whose flush decides it
    int code;              // what the reader's start then does
  };
  const Cut cuts[] = {
      {"in place", [this](const char* date) { Log(date); }, "vexa.log", 0},
      {"by copies", import_one, "vexa.cmt", 5},
  };
  std::size_t entries = 1;
  for (const Cut& c : cuts) {
    std::vector<testing_support::RecordedStep> steps;
    {
      const testing_support::StepRecording recording;
      c.update("260301");
      steps = recording.steps;
    }
    ++entries;
    long decided = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].kind == records::FileStep::Kind::Flush && steps[i].name == c.decision)
        decided = static_cast<long>(i) + 1;
    }
    ASSERT_GT(decided, 0) << c.name;
    // Killed right after the decision's flush.
    const pid_t cut = ::fork();
    if (cut == 0) {
      records::PlanStepFault(decided + 1, records::StepFault::Stop);
      c.update("260302");
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(cut, &status, 0);
    ASSERT_EQ(Entries(7).size(), entries) << c.name << ": nothing carried out yet";
    const FolderState before = State();
    const int code = AsReader([entries] {
      records::Store reader_store;
      reader_store.LockFolder();
      reader_store.Recover();
      records::SnapshotReader reader(reader_store);
      const records::UserSnapshot s = reader.Open(7);
      if (!s.history || s.history->size() != (entries + 2) * HistoryEntry::kSize) return 1;
      // The newest entry alone, with the log laid over it too.
      const records::UserSnapshot newest = reader.OpenNewest(7, 1);
      return newest.history && std::equal(newest.history->begin() + HistoryEntry::kSize, newest.history->end(),
                                          s.history->end() - HistoryEntry::kSize, s.history->end())
                 ? 0
                 : 1;
    });
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(State(), before) << c.name << ": the reader wrote nothing";
    store.Recover();
    EXPECT_FALSE(records::DecisionToFinish());
    EXPECT_EQ(Entries(7).size(), ++entries) << c.name;
  }
}

// A reader that lays the log over what it reads (one that may not write)
// follows it for its whole run: each read tells which records it laid
// over, and takes another update, or a checkpoint, as the files show it.
TEST_F(ConsistentReads, AReaderThatLaysTheLogOverFollowsIt) {
  records::Store viewer;
  viewer.LayLogOverReads();
  records::SnapshotReader reader(viewer);
  const auto entries = [&reader] {
    const records::UserSnapshot s = reader.Open(7);
    return std::pair{s.history->size() / HistoryEntry::kSize - 1, s.log};
  };
  Log("260105");
  const auto [one, first_log] = entries();
  EXPECT_EQ(one, 1u);
  ASSERT_TRUE(first_log.has_value());
  Log("260106");
  EXPECT_EQ(entries().first, 2u) << "the next update, read again from the log";
  {
    records::Store writer;
    records::Transaction tx(writer);
    writer.Log().Checkpoint(false, tx.Count());
  }
  const auto [two, checkpointed] = entries();
  EXPECT_EQ(two, 2u);
  EXPECT_NE(checkpointed, first_log) << "a new salt after the checkpoint";
}

}  // namespace
