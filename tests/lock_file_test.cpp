// The update lock file is anyone's who may write the folder: whatever it
// holds, the diary works or stops with a clear report.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "platform/io_error.h"
#include "records/folder_locks.h"
#include "records/lock_file.h"
#include "records/redo_log_file.h"
#include "records/user_update.h"
#include "support/diary_fixture.h"
#include "support/folder_bytes.h"

namespace {

using exercise::UpdateOutcome;
using records::HistoryEntry;
using records::MasterRecord;

class LockFile : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    WriteUser(Member(7, "pw", "M", 150));
  }
  static UpdateOutcome Log(const char* date) {
    records::Store store;  // of a program of its own
    MasterRecord m = User(7);
    HistoryEntry e;
    e.EntryDate = date;
    e.ExerciseCode = 4;
    e.EntryField1 = base::Real6::FromDouble(30);
    exercise::WorkOut(e, m.Weight);
    return exercise::LogEntry(store, 7, e, m);
  }
  // A start and two updates in a child: its exit code.
  static int StartAndLog() {
    records::Store store;  // of a program of its own
    const pid_t child = ::fork();
    if (child == 0) {
      store.Recover();
      ::_exit(Log("260301") == UpdateOutcome::kDone && Log("260302") == UpdateOutcome::kDone ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
  }
};

std::vector<std::uint8_t> Counter(std::uint64_t value, std::size_t bytes = 8) {
  std::vector<std::uint8_t> b(bytes, 0);
  std::memcpy(b.data(), &value, std::min<std::size_t>(8, bytes));
  return b;
}

TEST_F(LockFile, AnyContentLeavesAWorkingDiary) {
  std::mt19937 random(29);
  std::vector<std::uint8_t> noise(4000);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"three bytes", {1, 2, 3}},
      {"a counter at the largest signed offset", Counter(0x7FFFFFFFFFFFFFFF)},
      {"a counter of all ones and an odd change count", std::vector<std::uint8_t>(16, 0xFF)},
      {"a counter just under the round", Counter(records::kTickets - 1, 16)},
      {"4000 bytes of noise", noise},
  };
  for (const Case& c : cases) {
    testing_support::WriteFileBytes("vexa.lck", c.bytes);
    const std::size_t before = Entries(7).size();
    EXPECT_EQ(StartAndLog(), 0) << c.what;
    EXPECT_EQ(Entries(7).size(), before + 2) << c.what;
  }
}

TEST_F(LockFile, ADirectoryOrALinkAtItsNameIsAClearError) {
  std::filesystem::create_directory("vexa.lck");
  EXPECT_EXIT(Log("260301"), ::testing::ExitedWithCode(5), "run-time error 5 .* vexa.lck");
  std::filesystem::remove("vexa.lck");
  std::filesystem::create_symlink("vexa007.dat", "vexa.lck");
  EXPECT_EXIT(Log("260301"), ::testing::ExitedWithCode(5), "run-time error 5 .* vexa.lck");
}

// The ticket the count gives is held by a process that is still at work
// (the count was set back): it is passed over, and this update waits its turn.
TEST_F(LockFile, ATicketAnotherProcessHoldsIsPassedOver) {
  ASSERT_EQ(Log("260301"), UpdateOutcome::kDone);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int fd = ::open("vexa.lck", O_RDWR);
    struct flock byte {};
    byte.l_type = F_WRLCK;
    byte.l_whence = SEEK_SET;
    byte.l_start = records::kFirstTicketAt;
    byte.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &byte) != 0 || ::write(ready[1], "x", 1) != 1) ::_exit(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::_exit(0);
  }
  char x = 0;
  ASSERT_EQ(::read(ready[0], &x, 1), 1);
  testing_support::WriteFileBytes("vexa.lck", Counter(0, 16));
  EXPECT_EQ(StartAndLog(), 0);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(Entries(7).size(), 3u);
}

// The lock file removed while an update waited for it: the waiting update
// takes the lock again by its name, so that it never works beside one that
// locked the new file.
TEST_F(LockFile, ALockFileReplacedWhileWaitingIsTakenAgain) {
  ASSERT_EQ(Log("260301"), UpdateOutcome::kDone);
  int ready[2];
  int go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {  // holds the lock, then moves the file away and lets go
    const int fd = ::open("vexa.lck", O_RDWR);
    char x = 0;
    if (::flock(fd, LOCK_EX) != 0 || ::write(ready[1], "x", 1) != 1 || ::read(go[0], &x, 1) != 1) ::_exit(1);
    std::filesystem::rename("vexa.lck", "old.lck");
    ::_exit(0);
  }
  char x = 0;
  ASSERT_EQ(::read(ready[0], &x, 1), 1);
  const pid_t child = ::fork();
  if (child == 0) ::_exit(Log("260302") == UpdateOutcome::kDone ? 0 : 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(::write(go[1], "x", 1), 1);
  ::waitpid(holder, nullptr, 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(std::filesystem::exists("vexa.lck")) << "made again and locked by its name";
  EXPECT_EQ(Entries(7).size(), 2u);
  for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
}

int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

struct Stopped : std::runtime_error {
  Stopped() : std::runtime_error("stopped") {}
};

// A constructor that stops (here: recovery refuses a commit record that
// asks for an action nobody writes) closes the lock file, so that its
// ticket and lock go with it.
TEST_F(LockFile, AStopInTheConstructorLetsTheLockGo) {
  constexpr std::uint8_t kHead[] = {'V', 'X', 'C', 'O', 'M', 'M', 'I', 'T', 1, 0, 7, 0, 16};
  std::vector<std::uint8_t> record(sizeof kHead + 8 + HistoryEntry::kSize, 0);
  std::copy(std::begin(kHead), std::end(kHead), record.begin());
  std::uint32_t h = 2166136261u;  // as the diary checked records before CRC-32C, still read
  for (const std::uint8_t b : record) h = (h ^ b) * 16777619u;
  for (int i = 0; i < 4; ++i) record.push_back(static_cast<std::uint8_t>(h >> (8 * i)));
  testing_support::WriteFileBytes("vexa.cmt", record);
  // An odd change count: the update that wrote the record was cut short.
  std::vector<std::uint8_t> lock(16, 0);
  lock[8] = 1;
  testing_support::WriteFileBytes("vexa.lck", lock);
  platform::SetErrorStopEnd([](int) { throw Stopped(); });
  store.Log().HoldsRecords();  // the redo log this process kept open for another folder let go
  const int before = OpenDescriptors();
  EXPECT_THROW(records::Transaction{store}, Stopped);
  platform::SetErrorStopEnd(nullptr);
  EXPECT_EQ(OpenDescriptors(), before);
  std::filesystem::remove("vexa.cmt");
  EXPECT_EQ(Log("260301"), UpdateOutcome::kDone) << "nobody holds the lock";
}

}  // namespace
