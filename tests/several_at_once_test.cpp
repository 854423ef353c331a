// Several processes updating the same users of one folder at once, with
// real processes and real files: every logged entry is there exactly once,
// every deleted one is gone, and the totals agree with the histories; also
// when one of them is killed at random moments.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/user_update.h"
#include "support/diary_fixture.h"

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
  char date[8];
  std::snprintf(date, sizeof date, "%02d%02d%02d", i % 2 == 0 ? 27 : 25, 1 + n % 12, 1 + n / 12 % 28);
  e.EntryDate = date;
  e.ExerciseCode = 4;
  e.EntryField1 = records::Real6::FromDouble(20 + p + (i + 1) / 1000.0);
  exercise::WorkOut(e, weight);
  return e;
}

// One process's updates: logs, deletes of what it logged, saves of a user.
void Work(int p, int updates, int out) {
  std::vector<Done> mine;
  for (int i = 0; i < updates; ++i) {
    const int user = kUsers[i / 4 % 2];
    MasterRecord m = records::ReadMasterRecord(*records::OpenMasterFile(user));
    if (i % 4 == 3) {
      MasterRecord edited = m;  // as the users screen read it
      edited.UserName = "PROCESS " + std::to_string(p);
      if (exercise::SaveUser(user, edited, m, true) != UpdateOutcome::kDone) ::_exit(3);
      continue;
    }
    const auto own = std::find_if(mine.rbegin(), mine.rend(), [user](const Done& d) { return d.user == user && d.logged; });
    if (i % 4 == 2 && own != mine.rend()) {
      if (exercise::DeleteEntry(user, HistoryEntry::Decode(own->entry), m) != UpdateOutcome::kDone) ::_exit(4);
      own->logged = false;
      const Done d{user, false, own->entry};
      if (::write(out, &d, sizeof d) != static_cast<ssize_t>(sizeof d)) ::_exit(5);
      continue;
    }
    const HistoryEntry e = EntryOf(p, i, m.Weight);
    if (exercise::LogEntry(user, e, m) != UpdateOutcome::kDone) ::_exit(6);
    mine.push_back({user, true, e.Encode()});
    const Done d = mine.back();
    if (::write(out, &d, sizeof d) != static_cast<ssize_t>(sizeof d)) ::_exit(5);
  }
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

TEST_F(SeveralAtOnce, EveryUpdateOfEveryProcessIsThereOnce) {
  constexpr int kProcesses = 6;
  constexpr int kUpdates = 50;
  std::vector<std::pair<pid_t, int>> children;
  for (int p = 0; p < kProcesses; ++p) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      Work(p, kUpdates, fds[1]);
      ::_exit(0);
    }
    ::close(fds[1]);
    children.emplace_back(child, fds[0]);
  }
  std::map<int, std::multiset<std::vector<std::uint8_t>>> expected;
  for (const auto& [child, in] : children) {
    Done d{};
    while (::read(in, &d, sizeof d) == static_cast<ssize_t>(sizeof d)) {
      std::vector<std::uint8_t> bytes(d.entry.begin(), d.entry.end());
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
    std::multiset<std::vector<std::uint8_t>> found;
    std::string last;
    for (const HistoryEntry& e : Entries(user)) {
      const auto b = e.Encode();
      found.insert({b.begin(), b.end()});
      EXPECT_LE(last, e.EntryDate.Str()) << "the history stays in date order";
      last = e.EntryDate.Str();
    }
    EXPECT_EQ(found, expected[user]) << "user " << user;
    ExpectTotalsMatchTheHistory(user);
    EXPECT_EQ(User(user).UserName.View().substr(0, 8), "PROCESS ");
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
  records::RecoverAllUsers();
  for (int user : kUsers) ExpectTotalsMatchTheHistory(user);
}

}  // namespace
