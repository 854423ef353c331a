// Updates of a user's files cut at every step: by a failing write (a full
// or broken disk), by a kill right before the step, or by a signal that
// ends the program.  After the next diary's recovery the files must be all
// old or all new, with nothing of the update left beside them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "records/change_count.h"
#include "records/crc32c.h"
#include "records/file_names.h"
#include "records/file_steps.h"
#include "records/folder_locks.h"
#include "records/history_file.h"
#include "records/little_endian.h"
#include "records/lock_file.h"
#include "records/master_file.h"
#include "records/redo_log_aside.h"
#include "records/redo_log_file.h"
#include "records/transaction.h"
#include "records/user_update.h"
#include "support/diary_fixture.h"
#include "support/power_loss.h"
#include "support/temp_directory.h"
#include "support/walk_folder.h"
#include "tools/folder_repair.h"

namespace {

// No update of users' files without the update lock: a commit is made
// only through a transaction, which holds it.
static_assert(!std::is_default_constructible_v<records::FilesUpdate>);
static_assert(!std::is_constructible_v<records::FilesUpdate, records::FilesUpdate::Way>);
static_assert(!std::is_constructible_v<records::UserUpdate, int>);
static_assert(std::is_constructible_v<records::UserUpdate, records::Transaction&, int>);
static_assert(!std::is_default_constructible_v<records::Transaction>);
static_assert(!std::is_copy_constructible_v<records::Transaction>);

using testing_support::FolderState;
using testing_support::State;

using records::HistoryEntry;
using records::MasterRecord;
using records::StepFault;
using testing_support::Entry;
using testing_support::FileBytes;
using testing_support::LogForSeven;
using testing_support::WriteFileBytes;

// User 7 with twenty entries in January, stored as the logging screen would.
void SevenWithTwentyEntries() {
  testing_support::UserWithEntries(7, "SEVEN", 20);
  records::Store store;
  store.Log().Make();  // as diary-init makes it
}

// The file steps of an entry logged, as they reach the disk.
std::vector<testing_support::RecordedStep> StepsOfLogging(const char* date) {
  const testing_support::StepRecording recording;
  LogForSeven(date);
  return recording.steps;
}

struct Update {
  const char* name;
  std::function<void()> run;
  // What the folder holds besides user 7 before the update, if anything.
  std::function<void()> prepare = nullptr;
  // What the update keeps beside the data before its decision, which a cut
  // may leave beside the old state.
  testing_support::KeptBeside kept = nullptr;
};

// The redo log so full that the next entry's record does not fit: the
// update checkpoints it first.  One record of writes that change nothing.
void FillTheLog() {
  records::Store store;
  records::Transaction lock(store);
  const std::vector<std::uint8_t> master = FileBytes("vexa007.dat");
  const std::vector<records::LoggedWrite> writes(1954, {"vexa007.dat", 0, master, master.size()});
  store.Log().Append(writes, lock.Count(), [] {});
}

// User 7's files as a repair finds them: a total changed, an entry that
// does not read back, the newest one cut short.
void DamageSeven() {
  std::vector<std::uint8_t> master = FileBytes("vexa007.dat");
  master[records::master_offset::kExerciseTotals] ^= 1;
  WriteFileBytes("vexa007.dat", master);
  std::vector<std::uint8_t> history = FileBytes("hist007.dat");
  history[5 * HistoryEntry::kSize + records::history_offset::kEntryDate] = 9;
  history.resize(history.size() - 20);
  WriteFileBytes("hist007.dat", history);
}

const Update kUpdates[] = {
    {"an entry after all others", [] { LogForSeven("260131"); }},
    {"an entry when the log is full", [] { LogForSeven("260131"); }, FillTheLog},
    {"a back-dated entry", [] { LogForSeven("260105"); }},
    {"deleting an entry",
     [] {
       records::Store store;
       MasterRecord m = records::ReadMasterRecord(*records::OpenMasterFile(7));
       exercise::DeleteEntry(store, 7, records::ReadEntry(*records::OpenHistoryFile(7), 3), m);
     }},
    {"saving a new user",
     [] {
       records::Store store;
       MasterRecord m;
       m.UserName = "EIGHT";
       exercise::SaveUser(store, 8, m, records::MasterRecord{}, false);
     }},
    {"changing a user",
     [] {
       records::Store store;
       const MasterRecord shown = records::ReadMasterRecord(*records::OpenMasterFile(7));
       MasterRecord m = shown;
       m.UserName = "SEVEN B";
       exercise::SaveUser(store, 7, m, shown, true);
     }},
    {"deleting a user",
     [] {
       records::Store store;
       exercise::DeleteUser(store, 7);
     }},
    {"importing entries",
     [] {
       records::Store store;
       exercise::ImportedEntries entries;
       for (const char* date : {"260110", "260131", "260102"}) entries.push_back({7, Entry(date, 5, 30).Encode()});
       exercise::ImportEntries(store, entries, true, [](int, const HistoryEntry&, const MasterRecord&) {});
     }},
    {"repairing the folder",
     [] {
       records::Store store;
       tools::RepairFolder(store, 1, 999, [](const std::string&) {});
     },
     DamageSeven, [](const std::string& name) { return name.ends_with(".damaged"); }},
};

void PrintTo(const Update& update, std::ostream* out) { *out << update.name; }

// Where a cut child's standard error goes: outside the folder, one file
// for each test process.
std::string CutErrorsName() { return "../cut-errors-" + std::to_string(::getpid()) + ".txt"; }

// What the last cut child wrote to standard error.
std::string last_cut_errors;
const std::string& CutErrors() { return last_cut_errors; }

// Runs the update in a child process with the fault at the step; the
// child's wait status.
int RunCut(const Update& update, long step, StepFault fault, int signal = 0) {
  const std::string errors = CutErrorsName();
  const pid_t child = ::fork();
  if (child == 0) {
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, STDERR_FILENO);
    records::PlanStepFault(step, fault, signal);
    update.run();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  const std::vector<std::uint8_t> bytes = FileBytes(errors);
  last_cut_errors.assign(bytes.begin(), bytes.end());
  std::filesystem::remove(errors);
  return status;
}

// The change count of the folder's lock file: even whenever no update is
// under way, so that readers take no pair of files as torn.
std::uint64_t ChangeCountNow() {
  records::ChangeWatch watch;
  return watch.Now().value_or(0);
}

class UserUpdateCut : public testing_support::InTempDirectory, public ::testing::WithParamInterface<Update> {
 protected:
  // The folder before and after the update, and the steps it takes.
  void SetUp() override {
    InTempDirectory::SetUp();
    SevenWithTwentyEntries();
    if (GetParam().prepare) GetParam().prepare();
    before = State();
    disk = testing_support::WholeFolder();
    records::PlanStepFault(0, StepFault::Fail);
    {
      const testing_support::StepRecording recording;
      GetParam().run();
      recorded = recording.steps;
    }
    steps = records::StepsTaken();
    after = State();
    ASSERT_NE(before, after);
    ASSERT_GT(steps, 0);
  }
  void Reset() const {
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e.path());
    SevenWithTwentyEntries();
    if (GetParam().prepare) GetParam().prepare();
  }
  // All of the old data, what the update kept beside it aside.
  bool Old(const FolderState& state) const { return testing_support::WithoutKept(state, GetParam().kept) == before; }

  FolderState before, after, disk;
  long steps = 0;
  std::vector<testing_support::RecordedStep> recorded;
};

// The power cut after any step, whatever the file system kept of what was
// not flushed: the next diary finds all of the old or all of the new.
TEST_P(UserUpdateCut, PowerCutAtAnyStepLeavesAllOldOrAllNew) {
  ASSERT_EQ(recorded.size(), static_cast<std::size_t>(steps));
  EXPECT_TRUE(testing_support::WholeAfterEveryPowerCut(disk, before, after, recorded, GetParam().kept));
}

TEST_P(UserUpdateCut, KilledAtAnyStepLeavesAllOldOrAllNew) {
  records::Store store;
  int old_seen = 0;
  for (long step = 1; step <= steps; ++step) {
    Reset();
    const int status = RunCut(GetParam(), step, StepFault::Stop);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == records::kStoppedExitCode) << "step " << step;
    EXPECT_EQ(store.Log().Problem(), "") << "a log made in part, killed before step " << step;
    store.Recover();
    const FolderState state = State();
    ASSERT_TRUE(Old(state) || state == after) << "torn after a kill before step " << step << " of " << steps;
    EXPECT_EQ(ChangeCountNow() % 2, 0u) << "step " << step;
    old_seen += Old(state);
  }
  EXPECT_GT(old_seen, 0);
  EXPECT_LT(old_seen, steps) << "some cut must land after the decision";
}

// A broken or a full disk: before the decision the update is taken back;
// after it, the person is told that the change is recorded, so that nobody
// enters it again, and the next diary finishes it.
TEST_P(UserUpdateCut, FailedStepTakesBackWhatWasWrittenOrIsFinishedLater) {
  records::Store store;
  for (const StepFault fault : {StepFault::Fail, StepFault::Full}) {
    for (long step = 1; step <= steps; ++step) {
      Reset();
      const int status = RunCut(GetParam(), step, fault);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 101) << "step " << step << ": run-time error 101";
      const FolderState left = State();
      EXPECT_EQ(store.Log().Problem(), "") << "a log made in part, step " << step << " failed";
      const bool decided = left.count("vexa.cmt") != 0;
      const bool told = CutErrors().find("the change is recorded") != std::string::npos;
      ASSERT_TRUE(decided || told || Old(left) || left == after) << "step " << step << " failed, and left a torn state";
      store.Recover();
      const FolderState recovered = State();
      ASSERT_TRUE(Old(recovered) || recovered == after) << "step " << step;
      EXPECT_EQ(told, recovered == after) << "step " << step;
      EXPECT_EQ(ChangeCountNow() % 2, 0u) << "step " << step;
    }
  }
}

TEST_P(UserUpdateCut, EndingSignalsWaitForTheWholeUpdate) {
  for (long step = 1; step <= steps; ++step) {
    Reset();
    const int signal = std::array{SIGTERM, SIGHUP, SIGINT, SIGUSR1}[static_cast<std::size_t>(step % 4)];
    const int status = RunCut(GetParam(), step, StepFault::Signal, signal);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "step " << step;
    ASSERT_EQ(State(), after) << "signal " << signal << " before step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryUpdate, UserUpdateCut, ::testing::ValuesIn(kUpdates),
                         [](const ::testing::TestParamInfo<Update>& param) {
                           std::string name;
                           for (const char* c = param.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
                           return name;
                         });

class UserUpdateFiles : public testing_support::InTempDirectory {};

// A person's update changes the files in place, through the redo log; an
// import makes new files and renames them over the old.
TEST_F(UserUpdateFiles, APersonsUpdateStaysInPlaceAndAnImportGoesThroughACopy) {
  records::Store store;
  SevenWithTwentyEntries();
  const auto current_inode = [] {
    struct stat st {};
    ::stat("hist007.dat", &st);
    return st.st_ino;
  };
  const ino_t inode = current_inode();
  LogForSeven("260131");
  EXPECT_EQ(current_inode(), inode) << "an entry after all others is appended";
  LogForSeven("260102");
  EXPECT_EQ(current_inode(), inode) << "so is a back-dated entry";
  std::vector<std::string> dates;
  const records::RecordFile history = *records::OpenHistoryFile(7);
  for (std::size_t i = 1; i < history.Count(); ++i) dates.push_back(records::ReadEntry(history, i).EntryDate.Str());
  EXPECT_EQ(dates.size(), 22u);
  EXPECT_EQ(dates[2], "260102");
  EXPECT_EQ(dates.back(), "260131");
  EXPECT_EQ(State().size(), 2u) << "nothing left beside the two files";
  exercise::ImportEntries(store, exercise::ImportedEntries{{7, Entry("260103", 5, 30).Encode()}}, true,
                          [](int, const HistoryEntry&, const MasterRecord&) {});
  EXPECT_NE(current_inode(), inode) << "the import rewrites the file through tempNNN.dat";
  EXPECT_EQ(records::OpenHistoryFile(7)->Count(), 24u);
}

// Where the file system cannot set an append's space aside, the entry goes
// through a complete copy instead: never written past the end before the
// decision, never in need of new space after it.  (An entry that fits in
// the space the file has already needs none: the history here is made to
// end 37 bytes before a 4 KiB block does.)
void SevenWithAFullBlock() {
  SevenWithTwentyEntries();
  std::vector<std::uint8_t> history = FileBytes("hist007.dat");
  const std::vector<std::uint8_t> last(history.end() - HistoryEntry::kSize, history.end());
  while (history.size() < 99 * HistoryEntry::kSize) history.insert(history.end(), last.begin(), last.end());
  WriteFileBytes("hist007.dat", history);
}

TEST_F(UserUpdateFiles, AppendWithoutReservableSpaceGoesThroughACopy) {
  records::Store store;
  SevenWithAFullBlock();
  const FolderState before = State();
  records::PlanStepFault(0, StepFault::Fail);
  LogForSeven("260131");
  const long steps = records::StepsTaken();
  const FolderState after = State();
  int copied = 0;
  for (long step = 1; step <= steps; ++step) {
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e.path());
    SevenWithAFullBlock();
    struct stat st {};
    ::stat("hist007.dat", &st);
    const int status = RunCut({"append", [] { LogForSeven("260131"); }}, step, StepFault::Unsupported);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      ++copied;
      struct stat now {};
      ::stat("hist007.dat", &now);
      EXPECT_NE(now.st_ino, st.st_ino) << "through tempNNN.dat";
      EXPECT_EQ(State(), after);
      continue;
    }
    store.Recover();
    const FolderState state = State();
    EXPECT_TRUE(state == before || state == after) << "step " << step;
  }
  EXPECT_EQ(copied, 1) << "exactly one step is the reservation";
}

// Records whose figures a writer and a reader could take differently: a
// write of no bytes past a file's end makes the file that long for the
// replay as for the overlay of a reader that may not write.
TEST_F(UserUpdateFiles, TheReplayAndTheOverlayTakeEveryLogRecordAlike) {
  records::Store store;
  SevenWithTwentyEntries();
  const std::uint64_t past_the_end = 41 * 30;
  {
    records::Transaction lock(store);
    store.Log().Append(std::vector<records::LoggedWrite>{{"hist007.dat", past_the_end, {}, past_the_end}}, lock.Count(),
                       [] {});
  }
  records::LogOverlay overlay;
  overlay.Follow(store.Log(), std::nullopt);
  std::vector<std::uint8_t> read = FileBytes("hist007.dat");
  overlay.Lay("hist007.dat", read);
  store.Recover();
  EXPECT_EQ(FileBytes("hist007.dat"), read) << "the reader saw what the replay wrote";
  EXPECT_EQ(read.size(), past_the_end);
}

using UserUpdateFilesDeathTest = UserUpdateFiles;

// The change count as a killed update leaves it.
void MakeTheCountOdd() {
  std::vector<std::uint8_t> lock = FileBytes("vexa.lck");
  lock.at(records::kChangeCountAt) |= 1;
  WriteFileBytes("vexa.lck", lock);
}

// A record in the log that the diary could not have written (planted, or
// made by hand), between two that it could: the replay, the overlay of a
// reader that may not write and a checkpoint each stop with the report,
// naming the log and why, before they use any record, and the folder stays
// as it was.  Set aside, the log leaves the folder with every record that
// can be applied written in, and the next start works.
TEST_F(UserUpdateFilesDeathTest, ALogRecordThatCannotBeAppliedIsReportedAndCanBeSetAside) {
  const std::vector<std::uint8_t> fives(41, 5);
  struct Case {
    const char* what;
    records::LoggedWrite write;
    const char* why;
  };
  const Case cases[] = {
      {"bytes past a master record", {"vexa007.dat", 4096, {1, 2, 3}, 4099}, "vexa007.dat is not one whole master"},
      {"an offset and a count that wrap past 2^64",  // a multiple of 41: + 41 is 25
       {"hist007.dat", 0xFFFFFFFFFFFFFFF0, fives, 25},
       "hist007.dat reaches beyond the largest history"},
      {"a length past the largest history", {"hist007.dat", 41ull << 25, {}, 41ull << 25}, "beyond the largest"},
      {"part of an entry", {"hist007.dat", 40, fives, 81}, "hist007.dat is not of whole entries"},
      {"a length where no byte ends", {"hist007.dat", 41, fives, 41 * 5}, "does not end the history where"},
      {"no header left", {"hist007.dat", 0, {}, 0}, "without its header record"},
      {"the password file", {"vexapw.dat", 0, fives, 41}, "\"vexapw.dat\", no user's master file or history"},
      {"a path out of the folder", {"../hist007.dat", 41, fives, 82}, "no user's master file or history"},
  };
  for (const Case& c : cases) {
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e.path());
    SevenWithTwentyEntries();
    records::Store store;
    MasterRecord renamed = records::ReadMasterRecord(*records::OpenMasterFile(7));
    renamed.UserName = "SEVEN B";
    const MasterRecord::Bytes master = renamed.Encode();
    std::vector<std::uint8_t> history = FileBytes("hist007.dat");
    history.resize(history.size() - 41);  // the last entry deleted
    {
      records::Transaction lock(store);
      const auto append = [&](records::LoggedWrite w) {
        store.Log().Append(std::vector{std::move(w)}, lock.Count(), [] {});
      };
      append({"vexa007.dat", 0, {master.begin(), master.end()}, MasterRecord::kSize});
      append(c.write);
      append({"hist007.dat", history.size(), {}, history.size()});
    }
    MakeTheCountOdd();
    const FolderState before = State();
    const std::string report =
        std::string("run-time error 100 .* on vexa.log\n.*record 2 of the log cannot be applied: .*") + c.why;
    EXPECT_EXIT(store.Recover(), ::testing::ExitedWithCode(100), report) << c.what;
    EXPECT_EXIT(records::LogOverlay().Follow(store.Log(), std::nullopt), ::testing::ExitedWithCode(100), report)
        << c.what;
    EXPECT_EXIT(
        {
          records::Transaction lock(store, {}, records::Transaction::Recovery::Later);
          store.Log().Checkpoint(false, lock.Count());
        },
        ::testing::ExitedWithCode(100), report)
        << c.what;
    EXPECT_EQ(State(), before) << c.what;
    EXPECT_NE(store.Log().Problem().find(c.why), std::string::npos) << c.what << ": " << store.Log().Problem();

    EXPECT_EQ(records::SetRedoLogAside(store), "vexa.log.damaged") << c.what;
    EXPECT_EQ(FileBytes("vexa007.dat"), std::vector<std::uint8_t>(master.begin(), master.end())) << c.what;
    EXPECT_EQ(FileBytes("hist007.dat"), history) << c.what;
    EXPECT_EQ(ChangeCountNow() % 2, 0u) << c.what;
    EXPECT_TRUE(testing_support::NextStartEndsWell()) << c.what;
    LogForSeven("260131");
    EXPECT_EQ(store.Log().Problem(), "") << c.what << ": a new log";
  }
  // A name of its own each time, never one that is there.
  records::Store store;
  EXPECT_EQ(records::SetRedoLogAside(store), "vexa.log.damaged2");
  EXPECT_EQ(records::SetRedoLogAside(store), "");
}

// A record of the log spoiled after it was written, with whole ones after
// it: every start stops, naming it, rather than take the log up to it
// alone; the check says so; set aside, every other record is written in.
TEST_F(UserUpdateFilesDeathTest, ASpoiledRecordAmidTheLogIsSaidAndCrossed) {
  SevenWithTwentyEntries();
  for (const char* date : {"260121", "260122", "260123"}) LogForSeven(date);
  std::vector<std::uint8_t> log = FileBytes("vexa.log");
  const std::size_t second = records::kRedoLogHeaderBytes + records::GetLittleEndian(log, 4096, 4) + 8;
  log.at(second + 20) ^= 0x55;
  WriteFileBytes("vexa.log", log);
  LogForSeven("260124");  // after it, as the hint says
  records::Store store;
  EXPECT_NE(store.Log().Problem().find("record 2 of the log is damaged"), std::string::npos) << store.Log().Problem();
  EXPECT_EXIT(store.Recover(), ::testing::ExitedWithCode(100), "vexa.log\n.*record 2 of the log is damaged");
  EXPECT_EQ(records::SetRedoLogAside(store), "vexa.log.damaged");
  EXPECT_EQ(records::OpenHistoryFile(7)->Count(), 25u) << "the header, twenty entries and the four logged";
  EXPECT_TRUE(testing_support::NextStartEndsWell());
}

// Anyone who may write the folder may write the lock file: a hint of where
// the log's next record goes that is forged, its check made right, costs a
// read of the log, never an update.  A power cut after any step of the next
// update leaves all of it or none, and all of it once it is told done.
TEST_F(UserUpdateFiles, AForgedHintNeverPutsARecordWhereNoReplayFindsIt) {
  using Hint = records::ChangeCount::LogHint;
  struct Case {
    const char* what;
    std::function<Hint(const Hint& true_one)> forge;
  };
  const Case cases[] = {
      {"the true hint", [](const Hint& h) { return h; }},
      {"the end a page on",
       [](const Hint& h) {
         return Hint{h.salt, h.next, h.start + 4096, h.end + 4096};
       }},
      {"a sequence ahead",
       [](const Hint& h) {
         return Hint{h.salt, h.next + 5, h.start, h.end};
       }},
      {"the record before begun elsewhere",
       [](const Hint& h) {
         return Hint{h.salt, h.next, h.start + 41, h.end};
       }},
      {"the log empty",
       [](const Hint& h) {
         return Hint{h.salt, h.next - 2, 4096, 4096};
       }},
      {"past the log's end",
       [](const Hint& h) {
         return Hint{h.salt, h.next, h.start, std::uint64_t{1} << 40};
       }},
  };
  for (const Case& c : cases) {
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e.path());
    SevenWithTwentyEntries();
    LogForSeven("260121");
    LogForSeven("260122");  // two records in the log, and a hint true to them
    {
      records::Store store;
      records::Transaction lock(store);
      records::ChangeCount& count = lock.Count();
      const std::optional<Hint> true_one = count.Hint();
      ASSERT_TRUE(true_one.has_value());
      count.SetHint(c.forge(*true_one));
    }
    const FolderState before = State();
    const FolderState disk = testing_support::WholeFolder();
    const std::vector<testing_support::RecordedStep> steps = StepsOfLogging("260131");
    const FolderState after = State();
    ASSERT_NE(before, after) << c.what;
    EXPECT_TRUE(testing_support::WholeAfterEveryPowerCut(disk, before, after, steps)) << c.what;
  }
}

// After a power cut, the log's records are written in again by the first
// program that may change the folder, even when another program (a viewer
// that may only read, which cannot) is in the folder already: else a copy
// update's checkpoint would empty the log over files that lack its writes.
TEST_F(UserUpdateFiles, AfterAPowerCutTheLogIsWrittenInWhoeverStartedFirst) {
  SevenWithTwentyEntries();
  WriteFileBytes("vexapw.dat", {});  // which the folder lock locks
  const FolderState before = State();
  LogForSeven("260131");  // told done: the record flushed, the files not
  const std::vector<std::uint8_t> logged = FileBytes("hist007.dat");
  for (const auto& [name, bytes] : before) {
    if (name != "vexa.log" && name != "vexa.lck") WriteFileBytes(name, bytes);  // what the cut lost
  }
  records::Store viewer;
  viewer.LockFolder();
  records::Store writer;
  writer.LockFolder();
  writer.Recover();
  EXPECT_EQ(FileBytes("hist007.dat"), logged) << "written in before anybody reads";
  exercise::ImportedEntries entries;
  entries.push_back({7, Entry("260201", 5, 30).Encode()});
  exercise::ImportEntries(writer, entries, true, [](int, const HistoryEntry&, const MasterRecord&) {});
  EXPECT_EQ(records::OpenHistoryFile(7)->Count(), 23u)
      << "the header, twenty entries, the logged one and the imported one, after the checkpoint";
}

// An update killed after it wrote its log record, before it flushed it,
// is finished in place by the next update's lock; a power cut after any
// step of both then leaves all of it or none, and once the lock is let go,
// all of it: the record is made durable before the files are written.
TEST_F(UserUpdateFiles, AnUpdateFinishedForAnotherIsDurableBeforeTheLockGoes) {
  records::Store store;
  SevenWithTwentyEntries();
  store.Log().Make();  // as diary-init makes it
  const FolderState before = State();
  const FolderState disk = testing_support::WholeFolder();
  std::vector<testing_support::RecordedStep> steps = StepsOfLogging("260131");
  const FolderState after = State();
  const auto append = std::find_if(steps.begin(), steps.end(), [](const testing_support::RecordedStep& s) {
    return s.kind == records::FileStep::Kind::Write && s.name == "vexa.log";
  });
  ASSERT_NE(append, steps.end());
  const testing_support::RecordedStep logged_record = *append;
  steps.erase(append + 1, steps.end());  // killed there, as kill -9 would
  const std::size_t killed_after = steps.size();
  testing_support::WriteFolder(disk);
  const std::uint64_t odd = ChangeCountNow() | 1;  // the killed update's count
  const auto as_the_kill_left_it = [&] {
    testing_support::WriteFolder(disk);
    const int log = ::open("vexa.log", O_WRONLY);
    const bool logged =
        ::pwrite(log, logged_record.bytes.data(), logged_record.bytes.size(),
                 static_cast<off_t>(logged_record.offset)) == static_cast<ssize_t>(logged_record.bytes.size());
    ::close(log);
    const int lock = ::open("vexa.lck", O_WRONLY);
    const bool counted = ::pwrite(lock, &odd, sizeof odd, records::kChangeCountAt) == static_cast<ssize_t>(sizeof odd);
    ::close(lock);
    return logged && counted;
  };
  ASSERT_TRUE(as_the_kill_left_it());
  {
    const testing_support::StepRecording recording;
    { const records::Transaction next(store); }  // which finishes what was cut short
    steps.insert(steps.end(), recording.steps.begin(), recording.steps.end());
  }
  ASSERT_EQ(State(), after);
  EXPECT_TRUE(testing_support::WholeAfterEveryPowerCut(disk, before, after, steps));

  // The finishing one killed at any of its steps: the next start finishes.
  const auto finishing_steps = static_cast<long>(steps.size() - killed_after);
  for (long step = 1; step <= finishing_steps; ++step) {
    ASSERT_TRUE(as_the_kill_left_it());
    const pid_t finishing = ::fork();
    if (finishing == 0) {
      records::PlanStepFault(step, StepFault::Stop);
      { const records::Transaction next(store); }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(finishing, &status, 0);
    ASSERT_TRUE(testing_support::NextStartEndsWell()) << "step " << step;
    EXPECT_EQ(State(), after) << "killed at step " << step;
  }
}

// The first update of a folder without a log makes it: cut at any step
// (killed, or the disk full), it leaves a whole log or none.
TEST_F(UserUpdateFiles, ALogIsMadeWholeOrNotAtAll) {
  records::Store store;
  SevenWithTwentyEntries();
  std::filesystem::remove("vexa.log");  // a folder of before the log
  const FolderState before = State();
  const FolderState disk = testing_support::WholeFolder();
  records::PlanStepFault(0, StepFault::Fail);
  const std::vector<testing_support::RecordedStep> recorded = StepsOfLogging("260131");
  const long steps = records::StepsTaken();
  EXPECT_TRUE(testing_support::WholeAfterEveryPowerCut(disk, before, State(), recorded));
  for (const StepFault fault : {StepFault::Stop, StepFault::Full}) {
    for (long step = 1; step <= steps; ++step) {
      for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e.path());
      SevenWithTwentyEntries();
      std::filesystem::remove("vexa.log");
      RunCut({"the first entry", [] { LogForSeven("260131"); }}, step, fault);
      EXPECT_EQ(store.Log().Problem(), "") << "step " << step;
    }
  }
}

TEST_F(UserUpdateFiles, LeftoversAndCutCommitRecordsAreTakenBack) {
  records::Store store;
  SevenWithTwentyEntries();
  const FolderState before = State();
  struct Case {
    const char* name;
    std::size_t bytes;
  };
  for (const Case& c :
       {Case{"temp007.dat", 41}, Case{"vexa007.new", 2111}, Case{"vexa.cmt", 30}, Case{"vexa.cmt", 62}}) {
    WriteFileBytes("temp007.dat", std::vector<std::uint8_t>(41, 1));
    WriteFileBytes(c.name, std::vector<std::uint8_t>(c.bytes, 0x55));  // a commit record cut short or garbled
    store.Recover();
    EXPECT_EQ(State(), before) << c.name << " of " << c.bytes << " bytes";
  }
}

TEST_F(UserUpdateFiles, PlantedSymlinkIsNeverFollowed) {
  records::Store store;
  SevenWithTwentyEntries();
  WriteFileBytes("victim.txt", {'k', 'e', 'e', 'p'});
  for (const char* planted : {"temp007.dat", "vexa007.new", "vexa.cmt"}) {
    std::filesystem::create_symlink("victim.txt", planted);
    {
      MasterRecord m = records::ReadMasterRecord(*records::OpenMasterFile(7));
      ASSERT_EQ(exercise::DeleteEntry(store, 7, records::ReadEntry(*records::OpenHistoryFile(7), 1), m),
                exercise::UpdateOutcome::kDone);
    }
    EXPECT_EQ(FileBytes("victim.txt"), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'})) << planted;
    // The copy path makes its files afresh where the link was.
    exercise::ImportEntries(store, exercise::ImportedEntries{{7, Entry("260131", 5, 30).Encode()}}, true,
                            [](int, const HistoryEntry&, const MasterRecord&) {});
    EXPECT_EQ(FileBytes("victim.txt"), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'})) << planted;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(planted))) << planted;
  }
  EXPECT_EQ(records::OpenHistoryFile(7)->Count(), 21u);
}

// A file that may not be opened for writing, even by root (which every
// permission lets through): immutable where the file system can say so.
bool MakeUnwritable(const char* name) {
  if (::geteuid() != 0) return ::chmod(name, 0400) == 0;
  const int fd = ::open(name, O_RDONLY);
  int flags = 0;
  const bool made = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                    (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (fd >= 0) ::close(fd);
  return made;
}

void MakeWritable(const char* name) {
  const int fd = ::open(name, O_RDONLY);
  int flags = 0;
  if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  if (fd >= 0) ::close(fd);
  ::chmod(name, 0600);
}

// Only a file that is not there is "not there": anything else at a data
// file's name, or a file that may not be opened, is the error report with
// its true number, and a link is never followed.
TEST_F(UserUpdateFilesDeathTest, DataFileThatIsNoPlainFileIsRefused) {
  records::Store store;
  SevenWithTwentyEntries();
  WriteFileBytes("hist002.dat", std::vector<std::uint8_t>(41, 0));
  struct Case {
    const char* what;
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a FIFO", "hist008.dat", [] { ::mkfifo("hist008.dat", 0600); }},
      {"a FIFO", "vexa008.dat", [] { ::mkfifo("vexa008.dat", 0600); }},
      {"a directory", "hist008.dat", [] { std::filesystem::create_directory("hist008.dat"); }},
      {"a symbolic link to another user's history", "hist008.dat",
       [] { std::filesystem::create_symlink("hist002.dat", "hist008.dat"); }},
      {"a second name of another user's history", "hist008.dat",
       [] { std::filesystem::create_hard_link("hist002.dat", "hist008.dat"); }},
      {"a dangling symbolic link", "vexa008.dat", [] { std::filesystem::create_symlink("nowhere", "vexa008.dat"); }},
  };
  for (const Case& c : cases) {
    c.make();
    EXPECT_EXIT(records::RecordFile::Open(c.name, 41), ::testing::ExitedWithCode(5),
                std::string("run-time error 5 .* ") + c.name)
        << c.what;
    EXPECT_EXIT(records::RecordFile::OpenForReading(c.name, 41), ::testing::ExitedWithCode(5),
                std::string("run-time error 5 .* ") + c.name)
        << c.what;
    std::filesystem::remove(c.name);
  }
  if (MakeUnwritable("hist007.dat")) {
    EXPECT_EXIT(records::OpenHistoryFile(7), ::testing::ExitedWithCode(5), "run-time error 5 .* hist007.dat");
    // What only reads, the reports and the export, still reads it.
    ASSERT_TRUE(records::OpenHistoryFileForReading(7).has_value());
    EXPECT_EQ(records::OpenHistoryFileForReading(7)->CountWhenOpened(), 21u);
    MakeWritable("hist007.dat");
  }
  ASSERT_EQ(::mkfifo("vexapw.dat", 0600), 0);
  EXPECT_EXIT(store.LockFolder(), ::testing::ExitedWithCode(5), "run-time error 5 .* vexapw.dat");
  std::filesystem::remove("vexapw.dat");
  std::filesystem::create_symlink("hist002.dat", "vexapw.dat");
  EXPECT_EXIT(store.LockFolder(), ::testing::ExitedWithCode(5), "run-time error 5 .* vexapw.dat");
}

// An update never decides what it cannot carry out: a history that may not
// be opened, or anything but a plain file where an update puts or removes
// one, stops it before its commit record, and nothing changes.
TEST_F(UserUpdateFilesDeathTest, UpdateRefusedBeforeItsDecision) {
  records::Store store;
  struct Case {
    const char* what;
    std::function<bool()> make;  // false: the case cannot be made here
    std::function<void()> undo;
    std::function<void()> update;
  };
  const auto save_seven = [&store] {
    const MasterRecord shown = records::ReadMasterRecord(*records::OpenMasterFile(7));
    MasterRecord m = shown;
    m.UserName = "SEVEN B";
    exercise::SaveUser(store, 7, m, shown, true);
  };
  const auto hist_directory = [] {
    std::filesystem::rename("hist007.dat", "hist007.dat.keep");
    return std::filesystem::create_directory("hist007.dat");
  };
  const auto undo_directory = [] {
    std::filesystem::remove("hist007.dat");
    std::filesystem::rename("hist007.dat.keep", "hist007.dat");
  };
  const Case cases[] = {
      {"saving a user whose history may not be opened", [] { return MakeUnwritable("hist007.dat"); },
       [] { MakeWritable("hist007.dat"); }, save_seven},
      {"a new history meant for where a directory stands", hist_directory, undo_directory,
       [&store] {
         records::Transaction tx(store);
         records::FilesUpdate update(tx);
         update.ReplaceMaster(7, records::MasterRecord{});
         update.ReplaceHistory(7, {});
         update.Commit();
       }},
      {"a history that is a second name of another file",
       [] {
         std::filesystem::create_hard_link("hist007.dat", "hist007.bak");
         return true;
       },
       [] { std::filesystem::remove("hist007.bak"); },
       [&store] {
         records::Transaction tx(store);
         records::FilesUpdate update(tx);
         update.ReplaceMaster(7, records::MasterRecord{});
         update.EraseUser(7);
         update.Commit();
       }},
  };
  for (const Case& c : cases) {
    SevenWithTwentyEntries();
    const FolderState before = State();
    if (!c.make()) continue;
    EXPECT_EXIT(c.update(), ::testing::ExitedWithCode(5), "run-time error 5 .* hist007.dat") << c.what;
    c.undo();
    EXPECT_EQ(State(), before) << c.what << ": nothing written, nothing decided";
    store.Recover();
    EXPECT_EQ(State(), before) << c.what;
  }
}

// A commit record as an update writes it, checksum and all: the mark, the
// number of users, each user's actions, FNV-1a over what went before.
struct CraftedAction {
  int user_id;
  std::uint8_t actions;
  std::uint64_t append_at;
};
void WriteCommitRecord(const std::vector<CraftedAction>& users, const HistoryEntry& appended) {
  std::vector<std::uint8_t> b = {'V', 'X', 'C', 'O', 'M', 'M', 'I', 'T'};
  const auto put = [&b](std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  put(users.size(), 2);
  for (const CraftedAction& u : users) {
    put(static_cast<std::uint64_t>(u.user_id), 2);
    b.push_back(u.actions);
    put(u.append_at, 8);
    const HistoryEntry::Bytes e = appended.Encode();
    b.insert(b.end(), e.begin(), e.end());
  }
  put(records::Crc32c(b), 4);
  WriteFileBytes("vexa.cmt", b);
}

// Recovery carries out a decided record only when every action fits the
// files as they are; otherwise it stops, names the record and changes nothing.
TEST_F(UserUpdateFilesDeathTest, CommitRecordThatDoesNotFitTheFilesIsNeverCarriedOut) {
  records::Store store;
  constexpr std::uint8_t kMaster = 1, kHistory = 2, kAppend = 4, kErase = 8;
  const HistoryEntry appended = Entry("260131", 4, 45);
  struct Case {
    const char* what;
    std::vector<CraftedAction> users;
    std::size_t new_master_bytes;  // a vexa007.new of this size; 0: none
  };
  const Case cases[] = {
      {"an append five records past the end", {{7, kAppend, 21 + 5}}, 0},
      {"an append at 2^40", {{7, kAppend, std::uint64_t{1} << 40}}, 0},
      {"an append over the header", {{7, kAppend, 0}}, 0},
      {"an append past a history that is not there", {{9, kAppend, 1}}, 0},
      {"an action nobody writes", {{7, 16, 0}}, 0},
      {"an append and a new history at once", {{7, kAppend | kHistory, 21}}, 0},
      {"the same user twice", {{7, kErase, 0}, {7, kErase, 0}}, 0},
      {"a new master record of the wrong size", {{7, kMaster, 0}}, 100},
  };
  for (const Case& c : cases) {
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e.path());
    SevenWithTwentyEntries();
    if (c.new_master_bytes != 0) WriteFileBytes("vexa007.new", std::vector<std::uint8_t>(c.new_master_bytes, 1));
    WriteCommitRecord(c.users, appended);
    const FolderState before = State();
    EXPECT_EXIT(store.Recover(), ::testing::ExitedWithCode(100), "run-time error 100 .* vexa.cmt") << c.what;
    EXPECT_EQ(State(), before) << c.what;
  }
  // Set aside, the record leaves the files as they were before it.
  std::filesystem::rename("vexa.cmt", "../vexa.cmt.aside");
  store.Recover();
  EXPECT_EQ(records::OpenHistoryFile(7)->Count(), 21u);
  EXPECT_FALSE(std::filesystem::exists("vexa007.new"));
  std::filesystem::remove("../vexa.cmt.aside");
}

TEST_F(UserUpdateFiles, AppendsThatFitAreFinishedOnceAndGarbageOfAnySizeIsNone) {
  records::Store store;
  const HistoryEntry appended = Entry("260131", 4, 45);
  // Decided, not yet done; and done before a cut, with only the record removal left.
  for (const bool done : {false, true}) {
    SevenWithTwentyEntries();
    if (done) {
      std::vector<std::uint8_t> bytes = FileBytes("hist007.dat");
      const HistoryEntry::Bytes e = appended.Encode();
      bytes.insert(bytes.end(), e.begin(), e.end());
      WriteFileBytes("hist007.dat", bytes);
    }
    WriteCommitRecord({{7, 4, 21}}, appended);
    store.Recover();
    EXPECT_FALSE(std::filesystem::exists("vexa.cmt"));
    ASSERT_EQ(records::OpenHistoryFile(7)->Count(), 22u) << done;
    EXPECT_EQ(records::ReadEntry(*records::OpenHistoryFile(7), 21).Encode(), appended.Encode()) << done;
  }
  // A sparse record of 64 GiB is garbage, not an allocation of its size.
  SevenWithTwentyEntries();
  const FolderState before = State();
  WriteFileBytes("vexa.cmt", {'V', 'X'});
  ASSERT_EQ(::truncate("vexa.cmt", std::int64_t{64} << 30), 0);
  store.Recover();
  EXPECT_EQ(State(), before);
}

TEST_F(UserUpdateFilesDeathTest, NoFileNameOfAnIdOutsideTheRange) {
  for (int id : {-1, 0, 1000}) {
    EXPECT_EXIT(records::MasterFileName(id), ::testing::ExitedWithCode(2), "user ID");
  }
  EXPECT_EQ(records::MasterFileName(1), "vexa001.dat");
  EXPECT_EQ(records::NewMasterFileName(999), "vexa999.new");
}

}  // namespace

namespace {

// Entries stored as diary-import stores them land where inserting them one
// by one would put each: after every record of the same or an earlier
// date, those of one date in the order given; the old records unchanged.
TEST_F(UserUpdateFiles, ManyEntriesGoWhereOneByOneWouldPutThem) {
  std::mt19937 random(11);
  const auto date = [&random] {
    char text[16];
    std::snprintf(text, sizeof text, "2603%02d", static_cast<int>(1 + random() % 6));
    return std::string(text);
  };
  std::vector<std::string> old_dates(30);
  for (std::string& d : old_dates) d = date();
  std::sort(old_dates.begin(), old_dates.end());
  std::vector<HistoryEntry::Bytes> expected = {HistoryEntry::Header().Encode()};
  std::vector<std::string> expected_dates = {""};
  for (std::size_t i = 0; i < old_dates.size(); ++i) {
    expected.push_back(Entry(old_dates[i].c_str(), 4, 10 + static_cast<double>(i)).Encode());
    expected_dates.push_back(old_dates[i]);
  }
  std::vector<std::uint8_t> bytes;
  for (const HistoryEntry::Bytes& r : expected) bytes.insert(bytes.end(), r.begin(), r.end());
  WriteFileBytes("hist007.dat", bytes);
  std::vector<HistoryEntry> added;
  for (int k = 0; k < 50; ++k) {
    const std::string d = date();
    added.push_back(Entry(d.c_str(), 1, 100 + k));
    std::size_t place = expected.size();  // the rule, entry by entry
    while (place > 1 && d < expected_dates[place - 1]) --place;
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(place), added.back().Encode());
    expected_dates.insert(expected_dates.begin() + static_cast<std::ptrdiff_t>(place), d);
  }
  {
    records::Store store;
    records::Transaction tx(store);
    records::FilesUpdate update(tx);
    update.InsertEntries(7, *records::OpenHistoryFile(7), added);
    update.Commit();
  }
  std::vector<std::uint8_t> want;
  for (const HistoryEntry::Bytes& r : expected) want.insert(want.end(), r.begin(), r.end());
  EXPECT_EQ(FileBytes("hist007.dat"), want);
}

}  // namespace
