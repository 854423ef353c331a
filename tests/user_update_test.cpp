// Updates of a user's files cut at every step: by a failing write (a full
// or broken disk), by a kill right before the step, or by a signal that
// ends the program.  After the next diary's recovery the files must be all
// old or all new, with nothing of the update left beside them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exercise/entry_totals.h"
#include "records/file_names.h"
#include "records/file_steps.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/user_update.h"
#include "shell/history_screen.h"
#include "shell/instance_lock.h"
#include "shell/users_screen.h"
#include "support/diary_fixture.h"
#include "support/temp_directory.h"

namespace {

using testing_support::FolderState;
using testing_support::State;

using records::HistoryEntry;
using records::MasterRecord;
using records::StepFault;
using testing_support::FileBytes;
using testing_support::WriteFileBytes;

HistoryEntry Entry(const char* date, int code, double minutes) {
  HistoryEntry e;
  e.EntryDate = date;
  e.ExerciseCode = static_cast<std::int16_t>(code);
  e.EntryField1 = records::Real6::FromDouble(minutes);
  e.EntryField2 = records::Real6::FromDouble(minutes / 10);
  return e;
}

// User 7 with twenty entries in January, stored as the logging screen would.
void SevenWithTwentyEntries() {
  MasterRecord m;
  m.UserId = 7;
  m.UserName = "SEVEN";
  m.Sex = "F";
  m.Weight = 140;
  std::vector<HistoryEntry> entries;
  char date[8];
  for (int day = 1; day <= 20; ++day) {
    std::snprintf(date, sizeof date, "2601%02d", day);
    HistoryEntry e = Entry(date, 1 + day % 3, 20 + day);
    exercise::WorkOut(e, m.Weight);
    exercise::AddToTotals(m, e);
    entries.push_back(e);
  }
  const MasterRecord::Bytes master = m.Encode();
  WriteFileBytes("vexa007.dat", {master.begin(), master.end()});
  entries.insert(entries.begin(), HistoryEntry::Header());
  std::vector<std::uint8_t> history;
  for (const HistoryEntry& e : entries) {
    const HistoryEntry::Bytes b = e.Encode();
    history.insert(history.end(), b.begin(), b.end());
  }
  WriteFileBytes("hist007.dat", history);
}

void Log(const char* date) {
  MasterRecord m = records::ReadMasterRecord(*records::OpenMasterFile(7));
  const records::RecordFile history = *records::OpenHistoryFile(7);
  HistoryEntry e = Entry(date, 4, 45);
  exercise::WorkOut(e, m.Weight);
  exercise::StoreEntry(7, m, history, e);
}

struct Update {
  const char* name;
  std::function<void()> run;
};

const Update kUpdates[] = {
    {"an entry after all others", [] { Log("260131"); }},
    {"a back-dated entry", [] { Log("260105"); }},
    {"deleting an entry",
     [] {
       MasterRecord m = records::ReadMasterRecord(*records::OpenMasterFile(7));
       std::optional<records::RecordFile> history = records::OpenHistoryFile(7);
       shell::DeleteHistoryEntry(7, history, m, 3);
     }},
    {"saving a new user",
     [] {
       MasterRecord m;
       m.UserName = "EIGHT";
       shell::SaveUser(8, m);
     }},
    {"changing a user",
     [] {
       MasterRecord m = records::ReadMasterRecord(*records::OpenMasterFile(7));
       m.UserName = "SEVEN B";
       shell::SaveUser(7, m);
     }},
    {"deleting a user", [] { shell::DeleteUser(7); }},
};

void PrintTo(const Update& update, std::ostream* out) { *out << update.name; }

// Runs the update in a child process with the fault at the step; the
// child's wait status.
int RunCut(const Update& update, long step, StepFault fault, int signal = 0) {
  const pid_t child = ::fork();
  if (child == 0) {
    records::PlanStepFault(step, fault, signal);
    update.run();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

class UserUpdateCut : public testing_support::InTempDirectory, public ::testing::WithParamInterface<Update> {
 protected:
  // The folder before and after the update, and the steps it takes.
  void SetUp() override {
    InTempDirectory::SetUp();
    SevenWithTwentyEntries();
    before = State();
    records::PlanStepFault(0, StepFault::Fail);
    GetParam().run();
    steps = records::StepsTaken();
    after = State();
    ASSERT_NE(before, after);
    ASSERT_GT(steps, 0);
  }
  void Reset() const {
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e.path());
    SevenWithTwentyEntries();
  }

  FolderState before, after;
  long steps = 0;
};

TEST_P(UserUpdateCut, KilledAtAnyStepLeavesAllOldOrAllNew) {
  int old_seen = 0;
  for (long step = 1; step <= steps; ++step) {
    Reset();
    const int status = RunCut(GetParam(), step, StepFault::Stop);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == records::kStoppedExitCode) << "step " << step;
    records::RecoverAllUsers();
    const FolderState state = State();
    ASSERT_TRUE(state == before || state == after) << "torn after a kill before step " << step << " of " << steps;
    old_seen += state == before;
  }
  EXPECT_GT(old_seen, 0);
  EXPECT_LT(old_seen, steps) << "some cut must land after the decision";
}

TEST_P(UserUpdateCut, FailedStepTakesBackWhatWasWrittenOrIsFinishedLater) {
  for (long step = 1; step <= steps; ++step) {
    Reset();
    const int status = RunCut(GetParam(), step, StepFault::Fail);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 101) << "step " << step << ": run-time error 101";
    const FolderState left = State();
    const bool decided = left.count("vexa.cmt") != 0;
    ASSERT_TRUE(decided || left == before || left == after) << "step " << step << " failed, and left a torn state";
    records::RecoverAllUsers();
    ASSERT_EQ(State(), decided || left == after ? after : before) << "step " << step;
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

TEST_F(UserUpdateFiles, AppendStaysInPlaceAndAnInsertGoesThroughACopy) {
  SevenWithTwentyEntries();
  const auto current_inode = [] {
    struct stat st {};
    ::stat("hist007.dat", &st);
    return st.st_ino;
  };
  const ino_t inode = current_inode();
  Log("260131");
  EXPECT_EQ(current_inode(), inode) << "an entry after all others is appended";
  Log("260102");
  EXPECT_NE(current_inode(), inode) << "a back-dated entry rewrites the file through tempNNN.dat";
  std::vector<std::string> dates;
  const records::RecordFile history = *records::OpenHistoryFile(7);
  for (std::size_t i = 1; i < history.Count(); ++i) dates.push_back(records::ReadEntry(history, i).EntryDate.Str());
  EXPECT_EQ(dates.size(), 22u);
  EXPECT_EQ(dates[2], "260102");
  EXPECT_EQ(dates.back(), "260131");
  EXPECT_EQ(State().size(), 2u) << "nothing left beside the two files";
}

TEST_F(UserUpdateFiles, LeftoversAndCutCommitRecordsAreTakenBack) {
  SevenWithTwentyEntries();
  const FolderState before = State();
  struct Case {
    const char* name;
    std::size_t bytes;
  };
  for (const Case& c : {Case{"temp007.dat", 41}, Case{"vexa007.new", 2111}, Case{"vexa.cmt", 30},
                        Case{"vexa.cmt", 62}}) {
    WriteFileBytes("temp007.dat", std::vector<std::uint8_t>(41, 1));
    WriteFileBytes(c.name, std::vector<std::uint8_t>(c.bytes, 0x55));  // a commit record cut short or garbled
    records::RecoverAllUsers();
    EXPECT_EQ(State(), before) << c.name << " of " << c.bytes << " bytes";
  }
}

TEST_F(UserUpdateFiles, PlantedSymlinkIsNeverFollowed) {
  SevenWithTwentyEntries();
  WriteFileBytes("victim.txt", {'k', 'e', 'e', 'p'});
  for (const char* planted : {"temp007.dat", "vexa007.new", "vexa.cmt"}) {
    std::filesystem::create_symlink("victim.txt", planted);
    {
      MasterRecord m = records::ReadMasterRecord(*records::OpenMasterFile(7));
      std::optional<records::RecordFile> history = records::OpenHistoryFile(7);
      ASSERT_TRUE(shell::DeleteHistoryEntry(7, history, m, 1));
    }
    EXPECT_EQ(FileBytes("victim.txt"), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'})) << planted;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(planted))) << planted;
  }
  EXPECT_EQ(records::OpenHistoryFile(7)->Count(), 18u);
}

using UserUpdateFilesDeathTest = UserUpdateFiles;

TEST_F(UserUpdateFilesDeathTest, DataFileThatIsNoRegularFileIsRefused) {
  for (const char* name : {"hist007.dat", "vexa007.dat"}) {
    ASSERT_EQ(::mkfifo(name, 0600), 0);
    EXPECT_EXIT(records::RecordFile::Open(name, 41), ::testing::ExitedWithCode(5),
                std::string("run-time error 5 .* ") + name);
    std::filesystem::remove(name);
  }
  ASSERT_EQ(::mkfifo("vexapw.dat", 0600), 0);
  EXPECT_EXIT(shell::LockDataDirectory(), ::testing::ExitedWithCode(5), "run-time error 5 .* vexapw.dat");
}

TEST_F(UserUpdateFilesDeathTest, NoFileNameOfAnIdOutsideTheRange) {
  for (int id : {-1, 0, 1000}) {
    EXPECT_EXIT(records::MasterFileName(id), ::testing::ExitedWithCode(2), "user ID");
  }
  EXPECT_EQ(records::MasterFileName(1), "vexa001.dat");
  EXPECT_EQ(records::NewMasterFileName(999), "vexa999.new");
}

}  // namespace
