// Several processes updating the same users of one folder at once, with
// real processes and real files: every logged entry is there exactly once,
// every deleted one is gone, and the totals agree with the histories; also
// when one of them is killed at random moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "console/key_reader.h"
#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "exercise/history_totals.h"
#include "platform/io_error.h"
#include "program/update_waiting.h"
#include "records/file_steps.h"
#include "records/folder_locks.h"
#include "records/history_file.h"
#include "records/lock_file.h"
#include "records/lock_holder.h"
#include "records/lock_waiting.h"
#include "records/master_file.h"
#include "records/redo_log_file.h"
#include "records/transaction.h"
#include "records/user_update.h"
#include "support/diary_fixture.h"
#include "support/temp_directory.h"
#include "tools/folder_repair.h"

namespace {

using exercise::UpdateOutcome;
using records::HistoryEntry;
using records::MasterRecord;

constexpr int kUsers[] = {7, 8};

// What a process did, as it tells its parent: an entry logged or deleted.
struct Done {
  int user;
  bool logged;
  HistoryEntry::Bytes entry;
};

// An entry of its own for process p, update i: the fraction of the minutes
// tells it from every other; even updates come after all others, odd ones
// are back-dated.
HistoryEntry EntryOf(int p, int i, int weight) {
  HistoryEntry e;
  const int n = p * 100 + i;
  char date[16];
  std::snprintf(date, sizeof date, "%02d%02d%02d", i % 2 == 0 ? 27 : 25, 1 + n % 12, 1 + n / 12 % 28);
  e.EntryDate = date;
  e.ExerciseCode = 4;
  e.EntryField1 = base::Real6::FromDouble(20 + p + (i + 1) / 1000.0);
  exercise::WorkOut(e, weight);
  return e;
}

// Tells the parent, whole, whatever interrupts the write.
void Tell(int out, const Done& d) {
  const char* bytes = reinterpret_cast<const char*>(&d);
  std::size_t done = 0;
  while (done < sizeof d) {
    const ssize_t n = ::write(out, bytes + done, sizeof d - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ::_exit(5);
    done += static_cast<std::size_t>(n);
  }
}

// One process's updates: logs, deletes of what it logged, saves of a user.
void Work(int p, int updates, int out) {
  records::Store store;  // the process's own
  std::vector<Done> mine;
  for (int i = 0; i < updates; ++i) {
    const int user = kUsers[i / 4 % 2];
    MasterRecord m = records::ReadMasterRecord(*records::OpenMasterFile(user));
    if (i % 4 == 3) {
      MasterRecord edited = m;  // as the users screen read it
      edited.UserName = "PROCESS " + std::to_string(p);
      if (exercise::SaveUser(store, user, edited, m, true) != UpdateOutcome::kDone) ::_exit(3);
      continue;
    }
    const auto own =
        std::find_if(mine.rbegin(), mine.rend(), [user](const Done& d) { return d.user == user && d.logged; });
    if (i % 4 == 2 && own != mine.rend()) {
      if (exercise::DeleteEntry(store, user, HistoryEntry::Decode(own->entry), m) != UpdateOutcome::kDone) ::_exit(4);
      own->logged = false;
      Tell(out, {user, false, own->entry});
      continue;
    }
    const HistoryEntry e = EntryOf(p, i, m.Weight);
    if (exercise::LogEntry(store, user, e, m) != UpdateOutcome::kDone) ::_exit(6);
    mine.push_back({user, true, e.Encode()});
    Tell(out, mine.back());
  }
}

// One report of a process, whole; false at the end of its reports.
bool ReadWhole(int in, Done& d) {
  char* bytes = reinterpret_cast<char*>(&d);
  std::size_t done = 0;
  while (done < sizeof d) {
    const ssize_t n = ::read(in, bytes + done, sizeof d - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

class SeveralAtOnce : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    for (int id : kUsers) WriteUser(Member(id, "pw", "M", 150));
  }
  // Each month's minutes of the code equal the sum of its entries; its
  // points agree with theirs to the precision of the stored reals.
  static void ExpectTotalsMatchTheHistory(int user) {
    const MasterRecord m = User(user);
    int minutes[12] = {};
    double points[12] = {};
    for (const HistoryEntry& e : Entries(user)) {
      minutes[e.Month() - 1] += exercise::RoundedTotal(e.EntryField1.Value());
      points[e.Month() - 1] += e.EntryPoints.Value();
    }
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(m.Totals.Minutes[3][static_cast<std::size_t>(i)], minutes[i]) << "user " << user << " month " << i + 1;
      EXPECT_NEAR(m.AerobicPoints[static_cast<std::size_t>(i)].Value(), points[i], 1e-6 * (1 + points[i]))
          << "user " << user << " month " << i + 1;
    }
  }
};

// Processes that each make `updates` updates (Work), each with the pipe
// that tells what it did.
std::vector<std::pair<pid_t, int>> StartWorkers(int processes, int updates) {
  std::vector<std::pair<pid_t, int>> children;
  for (int p = 0; p < processes; ++p) {
    int fds[2];
    if (::pipe(fds) != 0) {
      ADD_FAILURE() << "no pipe";
      return children;
    }
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      Work(p, updates, fds[1]);
      ::_exit(0);
    }
    ::close(fds[1]);
    children.emplace_back(child, fds[0]);
  }
  return children;
}

TEST_F(SeveralAtOnce, EveryUpdateOfEveryProcessIsThereOnce) {
  constexpr int kProcesses = 6;
  constexpr int kUpdates = 50;
  const std::vector<std::pair<pid_t, int>> children = StartWorkers(kProcesses, kUpdates);
  std::map<int, std::multiset<HistoryEntry::Bytes>> expected;
  for (const auto& [child, in] : children) {
    Done d{};
    while (ReadWhole(in, d)) {
      const HistoryEntry::Bytes& bytes = d.entry;
      if (d.logged) {
        expected[d.user].insert(bytes);
      } else {
        expected[d.user].erase(expected[d.user].find(bytes));
      }
    }
    ::close(in);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "process status " << status;
  }
  for (int user : kUsers) {
    std::multiset<HistoryEntry::Bytes> found;
    std::string last;
    for (const HistoryEntry& e : Entries(user)) {
      found.insert(e.Encode());
      EXPECT_LE(last, e.EntryDate.Str()) << "the history stays in date order";
      last = e.EntryDate.Str();
    }
    EXPECT_EQ(found, expected[user]) << "user " << user;
    ExpectTotalsMatchTheHistory(user);
    EXPECT_EQ(User(user).UserName.View().substr(0, 8), "PROCESS ");
  }
}

// A total gone wrong in each user's master record, as a repair finds it.
void PlantAWrongTotal(records::Store& store, int user) {
  records::Transaction lock(store);
  MasterRecord m = records::ReadMasterRecord(*records::OpenMasterFile(user));
  m.Totals.Minutes[9][0] += 1;  // January's cycling, which nobody logs here
  records::UserUpdate update(lock, user);
  update.ReplaceMaster(m);
  update.Commit();
}

// A repair beside processes that log: each waits for the other's update,
// so that nothing they logged is lost and what it repaired stays so.
TEST_F(SeveralAtOnce, ARepairBesideLoggingLosesNothing) {
  constexpr int kProcesses = 3;
  constexpr int kRepairs = 8;
  const std::vector<std::pair<pid_t, int>> children = StartWorkers(kProcesses, 24);
  const pid_t repairer = ::fork();
  if (repairer == 0) {
    records::Store repairing;  // the repairer's own
    for (int round = 0; round < kRepairs; ++round) {
      for (int id : kUsers) PlantAWrongTotal(repairing, id);
      if (tools::RepairFolder(repairing, kUsers[0], kUsers[1], [](const std::string&) {}).users != 2) ::_exit(1);
      // What the repair made holds every entry logged before it; those
      // logged since added on top of it.
      const records::Transaction lock(repairing);
      for (int id : kUsers) {
        const MasterRecord m = User(id);
        if (!exercise::DifferingTotals(exercise::TotalsFromHistory(m, Entries(id)), m).empty()) ::_exit(2);
      }
    }
    ::_exit(0);
  }
  std::map<int, std::multiset<HistoryEntry::Bytes>> expected;
  for (const auto& [child, in] : children) {
    Done d{};
    while (ReadWhole(in, d)) {
      if (d.logged) {
        expected[d.user].insert(d.entry);
      } else {
        expected[d.user].erase(expected[d.user].find(d.entry));
      }
    }
    ::close(in);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "process status " << status;
  }
  int status = 0;
  ASSERT_EQ(::waitpid(repairer, &status, 0), repairer);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "exit 1: a repair missed the planted totals; 2: it lost what was logged meanwhile";
  for (int user : kUsers) {
    std::multiset<HistoryEntry::Bytes> found;
    for (const HistoryEntry& e : Entries(user)) found.insert(e.Encode());
    EXPECT_EQ(found, expected[user]) << "user " << user;
    ExpectTotalsMatchTheHistory(user);
    EXPECT_EQ(User(user).Totals.Minutes[9][0], 0) << "user " << user << ": the last repair stays";
  }
}

TEST_F(SeveralAtOnce, AProcessKilledAtRandomMomentsLeavesNothingTorn) {
  // One process works all the time; another is killed and started again.
  const pid_t steady = ::fork();
  if (steady == 0) {
    Work(1, 400, ::open("/dev/null", O_WRONLY));
    ::_exit(0);
  }
  std::mt19937 random(7);
  for (int round = 0; round < 100; ++round) {
    const pid_t victim = ::fork();
    if (victim == 0) {
      Work(2 + round % 7, 1000, ::open("/dev/null", O_WRONLY));
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(victim, SIGKILL);
    ::waitpid(victim, nullptr, 0);
  }
  int status = 0;
  ::waitpid(steady, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  store.Recover();
  for (int user : kUsers) ExpectTotalsMatchTheHistory(user);
}

}  // namespace

namespace {

// Runs body in a child process while another child holds the lock `how` on
// the file; the first child's exit code.
int WhileAnotherHolds(const char* file, int how, const std::function<int()>& body) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int fd = ::open(file, O_RDWR | O_CREAT, 0600);
    ::flock(fd, how);
    if (::write(ready[1], "x", 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char x = 0;
  if (::read(ready[0], &x, 1) != 1) return -1;
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  ::waitpid(child, &status, 0);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SeveralAtOnce, YearEndNeedsTheFolderToItself) {
  WritePasswordFile("BOSS", "N", 0, "");
  const auto year_end_alone = [] {
    records::Store year_end;
    year_end.LockFolder();
    return year_end.TakeFolderAlone() ? 1 : 0;
  };
  EXPECT_EQ(WhileAnotherHolds("vexapw.dat", LOCK_SH, year_end_alone), 0) << "another diary works here";
  EXPECT_EQ(WhileAnotherHolds("unrelated.lck", LOCK_SH, year_end_alone), 1) << "alone";
}

// While another update holds the lock, row 25 says so, and Esc gives the
// update up with nothing changed.
TEST_F(SeveralAtOnce, WaitingForAnotherUpdateAndGivingUp) {
  const testing_support::FolderState before = testing_support::State();
  const int code = WhileAnotherHolds("vexa.lck", LOCK_EX, [this] {
    device.QueueCode(console::key::kEsc);
    MasterRecord m = User(7);
    const UpdateOutcome outcome = exercise::LogEntry(store, 7, EntryOf(0, 0, m.Weight), m, program::PersonWaiting(con));
    const bool seen = Saw(25, "Waiting for another user...");
    return outcome == UpdateOutcome::kGivenUp && seen ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(testing_support::State(), before);
}

// The waiting line names the account and process that hold the lock, so
// that a change left stopped (by any account) can be found; a reader
// stopped while it holds the lock shared too.
TEST_F(SeveralAtOnce, TheWaitingLineNamesWhoHoldsTheLock) {
  for (const int how : {LOCK_EX, LOCK_SH}) {
    const int code = WhileAnotherHolds("vexa.lck", how, [this] {
      const std::optional<records::LockHolder> holder = records::UpdateLockHolder();
      const passwd* me = ::getpwuid(::getuid());
      if (!holder || holder->pid <= 0 || holder->pid == ::getpid() || me == nullptr || holder->account != me->pw_name) {
        return 1;
      }
      device.QueueCode(console::key::kEsc);
      MasterRecord m = User(7);
      exercise::LogEntry(store, 7, EntryOf(0, 0, m.Weight), m, program::PersonWaiting(con));
      return Saw(25, std::string(me->pw_name) + ", process " + std::to_string(holder->pid)) ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << (how == LOCK_EX ? "a writer" : "a reader");
  }
  EXPECT_FALSE(records::UpdateLockHolder().has_value()) << "nobody holds it now";
}

// The waits that have no way back (an update cut short, finished at start;
// a reader behind an update; a program starting while a year-end holds the
// folder) wait as the run does, name the holder, and a give-up ends the
// program instead of hanging for good.
struct NoWayBack {
  const char* what;
  const char* held;
  std::function<void(records::Store&)> run;
};

int seen_holder = -1;  // how the run's waiting found the holder, for the stop below

TEST_F(SeveralAtOnce, AWaitWithNoWayBackNamesTheHolderAndAGiveUpEndsTheProgram) {
  WritePasswordFile("BOSS", "N", 0, "");
  const NoWayBack cases[] = {
      {"recovery of an update cut short", "vexa.lck",
       [](records::Store& folder) {
         folder.LockFolder();
         folder.Recover();
       }},
      {"a reader behind an update", "vexa.lck", [](records::Store& folder) { const records::ReadLock lock(folder); }},
      {"a start during a year-end", "vexapw.dat", [](records::Store& folder) { folder.LockFolder(); }},
  };
  for (const NoWayBack& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // Odd: an update was cut short, and the next program must finish it.
      const int fd = ::open("vexa.lck", O_RDWR | O_CREAT, 0600);
      ASSERT_EQ(::ftruncate(fd, records::kLockFileWithHint), 0);
      const std::uint64_t odd = 7;
      ASSERT_EQ(::pwrite(fd, &odd, sizeof odd, records::kChangeCountAt), static_cast<ssize_t>(sizeof odd));
      ::close(fd);
    }
    const std::string held = c.held;
    const int code = WhileAnotherHolds(c.held, LOCK_EX, [&] {
      const records::RunWaitingScope waiting(store, {[&](std::string_view file) {
                                                       const auto holder = records::LockHolderOf(file);
                                                       seen_holder =
                                                           file == held && holder && holder->pid != ::getpid();
                                                       return false;  // Esc
                                                     },
                                                     {}});
      platform::SetErrorStopEnd([](int stop) { ::_exit(stop == 1 && seen_holder == 1 ? 0 : 10 + seen_holder); });
      c.run(store);
      return 2;  // went on as if it held the lock
    });
    EXPECT_EQ(code, 0);
  }
}

// A process stopped while it waits in the queue for the update lock holds
// its place there, where the system's table of locks names nobody: the
// next one gives the order up after a while and takes the free lock.
TEST_F(SeveralAtOnce, AProcessStoppedInTheQueueHoldsNobodyOffForLong) {
  WritePasswordFile("BOSS", "N", 0, "");
  { const records::Transaction made(store); }  // the lock file, as the first update makes it
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int fd = ::open("vexa.lck", O_RDWR);
    ::flock(fd, LOCK_EX);
    if (::write(ready[1], "x", 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char x = 0;
  ASSERT_EQ(::read(ready[0], &x, 1), 1);
  const pid_t queued = ::fork();
  if (queued == 0) {
    const records::Transaction waits_behind_the_holder(store);
    ::_exit(0);
  }
  // Its ticket taken, its place held by a lock of the open file, and the
  // ticket counter let go again: stopped there.  The system's table names
  // the lock file by its inode; other programs' locks are passed over.
  struct stat lock_file {};
  ASSERT_EQ(::stat("vexa.lck", &lock_file), 0);
  const std::string inode = ":" + std::to_string(lock_file.st_ino) + " ";
  const auto holds_its_place = [&inode] {
    std::ifstream locks("/proc/locks");
    bool ticket = false;
    bool counter = false;
    for (std::string line; std::getline(locks, line);) {
      const std::size_t at = line.find(inode);
      if (line.find("OFDLCK") == std::string::npos || at == std::string::npos) continue;
      const long start = std::atol(line.c_str() + at + inode.size());
      (start >= records::kFirstTicketAt ? ticket : counter) = true;
    }
    return ticket && !counter;
  };
  for (int i = 0; i < 5000 && !holds_its_place(); ++i) ::usleep(1000);
  ::kill(queued, SIGSTOP);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  int waits = 0;
  const records::UpdateWaiting patient{[&](std::string_view) {
                                         ::usleep(100000);
                                         return ++waits < 100;
                                       },
                                       {}};
  {
    const records::Transaction lock(store, patient);
    EXPECT_TRUE(lock.Held()) << "still behind the stopped process after " << waits << " waits";
  }
  ::kill(queued, SIGKILL);
  ::waitpid(queued, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

// An update stopped before each of its steps in turn while another process
// makes its own: the second waits for the first, and both are there whole.
TEST_F(SeveralAtOnce, AnUpdatePausedAtAnyStepIsNeverInterleaved) {
  store.Log().Make();  // as diary-init makes it: every run takes the same steps
  records::PlanStepFault(0, records::StepFault::Fail);
  {
    MasterRecord m = User(7);
    exercise::LogEntry(store, 7, EntryOf(9, 0, m.Weight), m);
  }
  const long steps = records::StepsTaken();
  for (long step = 1; step <= steps; ++step) {
    for (int id : kUsers) WriteUser(Member(id, "pw", "M", 150));
    const pid_t a = ::fork();
    if (a == 0) {
      records::PlanStepFault(step, records::StepFault::Signal, SIGSTOP);
      MasterRecord m = User(7);
      ::_exit(exercise::LogEntry(store, 7, EntryOf(3, 0, m.Weight), m) == UpdateOutcome::kDone ? 0 : 1);
    }
    int status = 0;
    ::waitpid(a, &status, WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status)) << "step " << step;
    const pid_t b = ::fork();
    if (b == 0) {
      MasterRecord m = User(7);
      ::_exit(exercise::LogEntry(store, 7, EntryOf(4, 1, m.Weight), m) == UpdateOutcome::kDone ? 0 : 1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(a, SIGCONT);
    ::waitpid(a, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << step;
    ::waitpid(b, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << step;
    EXPECT_EQ(Entries(7).size(), 2u) << "step " << step;
    ExpectTotalsMatchTheHistory(7);
  }
}

}  // namespace
