// The failure-count file of a shared folder and the wait it makes: the
// rule as a table, the file's exact bytes, whatever a planted file holds,
// processes gated one after another, and what the system log is told.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "platform/auth_log.h"
#include "records/file_names.h"
#include "records/login_delay.h"
#include "records/login_failures.h"
#include "records/login_guard.h"
#include "support/captured_log.h"
#include "support/folder_bytes.h"
#include "support/hex.h"
#include "support/temp_directory.h"

namespace {

using records::FailureSlot;
using testing_support::ExpectedBytes;
using testing_support::FileBytes;
using testing_support::WriteFileBytes;

constexpr std::int64_t kNow = 1'700'000'000;
// A time or count at its type's limit leaves no room for one more second or one more failure, so
// cases built on these two catch arithmetic that overflows or wraps.
constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max();
constexpr std::uint32_t kMost = std::numeric_limits<std::uint32_t>::max();

// From the third failure the wait is 2 to the power of count - 3, cut to 60, less the seconds
// already gone. Seven failures make 16 s, so 13 are left three seconds later; nine would make 64
// and are cut to 60. A last failure 900 s old makes no wait.
TEST(LoginDelay, WaitByCountAndTimeSinceTheLastFailure) {
  struct Case {
    std::uint32_t count;
    std::int64_t last;  // from kNow
    std::int64_t wait;
  };
  const Case cases[] = {
      {0, 0, 0},   {2, 0, 0},   {3, 0, 1},    {3, -1, 0},   {4, 0, 2},      {4, -1, 1},  {5, 0, 4},
      {6, 0, 8},   {7, -3, 13}, {8, 0, 32},   {9, 0, 60},   {10, 0, 60},    {40, 0, 60}, {kMost, 0, 60},
      {9, -59, 1}, {9, -60, 0}, {9, -899, 0}, {3, -900, 0}, {20, -1000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(records::SecondsToWait({c.count, kNow + c.last}, kNow), c.wait) << c.count << " at " << c.last;
  }
}

// The border lies at exactly 900 s: a slot 899 s old goes from 9 to 10, one 900 s old starts again
// at 1. The largest count stays as it is, since wrapping to 0 would lift the wait.
TEST(LoginDelay, FailuresAreCountedWithinFifteenMinutesOfTheLastOne) {
  struct Case {
    FailureSlot before;
    std::uint32_t count_after;
  };
  const Case cases[] = {
      {{0, 0}, 1},          {{4, kNow - 10}, 5},    {{9, kNow - 899}, 10},
      {{9, kNow - 900}, 1}, {{kMost, kNow}, kMost}, {{7, kNow + 5000}, 8},  // a clock set back: the failure is now
  };
  for (const Case& c : cases) {
    EXPECT_EQ(records::AfterFailure(c.before, kNow), (FailureSlot{c.count_after, kNow})) << c.before.count;
  }
}

// Tries 4 clocks by 7 counts by 9 times. The smallest time and the largest clock lie further apart
// than a signed 64-bit number can hold, so a plain now - last would overflow, which is undefined
// in C++.
TEST(LoginDelay, WhateverASlotHoldsTheWaitIsAMinuteAtMost) {
  const std::int64_t lasts[] = {
      std::numeric_limits<std::int64_t>::min(), -1, 0, kNow - 1, kNow, kNow + 1, kNow + 59, kNow + 100000, kFar};
  const std::uint32_t counts[] = {0, 1, 3, 4, 9, 1000, kMost};
  const std::int64_t nows[] = {std::numeric_limits<std::int64_t>::min(), 0, kNow, kFar};
  for (const std::int64_t now : nows) {
    for (const std::uint32_t count : counts) {
      for (const std::int64_t last : lasts) {
        const std::int64_t wait = records::SecondsToWait({count, last}, now);
        EXPECT_GE(wait, 0);
        EXPECT_LE(wait, records::kLongestWait) << count << " " << last << " " << now;
      }
    }
  }
  // A last failure far ahead counts from now: after the wait it makes, the try is judged.
  EXPECT_EQ(records::SecondsToWait({5, kFar}, kNow), 4);
  // CountingAt brings the future time back to the clock's, so the 4 s run out. Asked with the
  // untouched slot, SecondsToWait would answer 4 again at every look until the clock caught up
  // with that time.
  EXPECT_EQ(records::SecondsToWait(records::CountingAt({5, kFar}, kNow), kNow + 4), 0);
}

TEST(FailureSlotLayout, SixteenLittleEndianBytes) {
  // The count fills bytes 0 to 3, zeros 4 to 7, the time 8 to 15. Each byte of the two values
  // differs, so a swapped or shifted one shows.
  const records::FailureSlotBytes bytes = records::EncodeFailureSlot({0x01020304u, 0x1122334455667788});
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
            testing_support::Hex("04 03 02 01  00 00 00 00  88 77 66 55 44 33 22 11"));
  // The spare bytes are never read; fewer than sixteen bytes hold nothing.
  const std::vector<std::uint8_t> planted = testing_support::Hex("05 00 00 00 ff ff ff ff 00 f1 53 65 00 00 00 00");
  EXPECT_EQ(records::DecodeFailureSlot(planted), (FailureSlot{5, 0x6553f100}));
  EXPECT_EQ(records::DecodeFailureSlot(std::span(planted).first(15)), FailureSlot{});
}

// Runs a LoginFailures on a clock the test sets: the function reads `now` through `this` at each
// call, so changing `now` moves time without sleeping. `now` is declared first because members are
// initialised in that order.
class FailureFile : public testing_support::InTempDirectory {
 protected:
  std::int64_t now = kNow;
  records::LoginFailures failures{[this] { return now; }};
  const std::string name{records::kLoginFailuresFileName};
};

// TakeTry counts the try as a failure before the password is judged; a later Succeeded clears it
// again. A slot lies at its number times 16, so slot 7 fills bytes 112 to 127 and the file ends at
// 128.
TEST_F(FailureFile, ATryIsCountedInEachOfItsSlotsAtTheirPlaces) {
  // A mask of 0 removes no permission bits, so the 0600 checked below can come only from the code
  // that makes the file. The mask belongs to the whole process and is put back at once.
  const ::mode_t old_mask = ::umask(0);
  const int slots[] = {7, records::kSystemPasswordSlot};
  const records::TryGate gate = failures.TakeTry(slots);
  ::umask(old_mask);
  EXPECT_FALSE(gate.given_up);
  EXPECT_EQ(gate.wait, 0);
  EXPECT_EQ(gate.failures, 1u);
  // kNow is 0x6553F100.
  EXPECT_EQ(FileBytes(name), ExpectedBytes(128)
                                 .At(0, "01 00 00 00 00 00 00 00 00 F1 53 65 00 00 00 00")
                                 .At(112, "01 00 00 00 00 00 00 00 00 F1 53 65 00 00 00 00")
                                 .Bytes());
  struct stat st {};
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u) << "a data file outside a shared folder, whatever the umask";

  const int system_only[] = {records::kSystemPasswordSlot};
  failures.Succeeded(system_only);
  EXPECT_EQ(failures.Slot(0), FailureSlot{});
  EXPECT_EQ(failures.Slot(7), (FailureSlot{1, kNow}));
}

TEST_F(FailureFile, TheThirdFailureMakesTheNextTryWaitAndTheWaitCanGrow) {
  const int slots[] = {4, records::kSystemPasswordSlot};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(failures.TakeTry(slots).wait, 0);
  const records::TryGate held = failures.TakeTry(slots);
  EXPECT_EQ(held.wait, 1);
  EXPECT_EQ(held.failures, 3u);
  EXPECT_EQ(failures.Slot(4), (FailureSlot{3, kNow})) << "a try held back is not counted";
  ++now;
  EXPECT_EQ(failures.TakeTry(slots).wait, 0);
  EXPECT_EQ(failures.TakeTry(slots).wait, 2);
  // The system password failed elsewhere meanwhile: the larger wait holds both.
  const int system_only[] = {records::kSystemPasswordSlot};
  now += 2;
  EXPECT_EQ(failures.TakeTry(system_only).wait, 0);
  // Slot 0 holds 5 failures since kNow + 3 and asks for 4 s; slot 4 holds 4 since kNow + 1, and
  // its 2 s are already over.
  EXPECT_EQ(failures.TakeTry(slots).wait, 4);
  now += 4;
  EXPECT_EQ(failures.TakeTry(slots).wait, 0);
  // The personal password was right: its slot forgets, the system password's takes this try back.
  const int personal_only[] = {4};
  // The first list is emptied; the second loses only the failure this try added in advance. Slot 0
  // goes from 6 back to 5 and keeps its time, so it still asks for 4 s.
  failures.Succeeded(personal_only, system_only);
  EXPECT_EQ(failures.Slot(4), FailureSlot{});
  EXPECT_EQ(failures.Slot(0), (FailureSlot{5, kNow + 7}));
  EXPECT_EQ(failures.TakeTry(slots).wait, 4) << "the system password's slot still holds it back";
  failures.Succeeded(system_only);
  EXPECT_EQ(failures.TakeTry(slots).wait, 0);
}

TEST_F(FailureFile, FailuresAreForgottenFifteenMinutesAfterTheLastOne) {
  const int slots[] = {records::kSystemPasswordSlot};
  for (int i = 0; i < 6; ++i) {
    failures.TakeTry(slots);
    now += 60;
  }
  EXPECT_EQ(failures.Slot(0).count, 6u);
  // The loop left the clock 60 s past the sixth try, so this lands exactly kFailuresForgottenAfter
  // past it, the first second at which the six no longer count.
  now += records::kFailuresForgottenAfter - 60;
  EXPECT_EQ(failures.TakeTry(slots).wait, 0);
  EXPECT_EQ(failures.Slot(0), (FailureSlot{1, now}));
}

std::vector<std::uint8_t> SlotBytes(const FailureSlot& slot) {
  const records::FailureSlotBytes b = records::EncodeFailureSlot(slot);
  return {b.begin(), b.end()};
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

TEST_F(FailureFile, AMissingCutOrHostileFileNeverHoldsATryBackMoreThanAMinute) {
  EXPECT_EQ(failures.Slot(0), FailureSlot{}) << "no file: no failures";
  EXPECT_FALSE(std::filesystem::exists(name)) << "a look makes no file";
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;  // slot 0 and what follows
    std::int64_t wait;
  };
  // A slot cut to 12 bytes reads as empty although its count is complete. In the noise, 0x5A
  // leaves the sign bit of the time clear, which gives a huge future time and 60 s; 0xA5 sets it,
  // which gives a negative time, long forgotten.
  const Case cases[] = {
      {"empty", {}, 0},
      {"cut inside slot 0", Cut(SlotBytes({40, kNow}), 12), 0},
      {"the largest count, the farthest time", SlotBytes({kMost, kFar}), 60},
      {"the last failure a day ahead", SlotBytes({5, kNow + 86400}), 4},
      {"the earliest time", SlotBytes({kMost, std::numeric_limits<std::int64_t>::min()}), 0},
      {"noise: a huge count, a time far ahead", std::vector<std::uint8_t>(100, 0x5A), 60},
      {"noise: a time long past", std::vector<std::uint8_t>(100, 0xA5), 0},
  };
  for (const Case& c : cases) {
    WriteFileBytes(name, c.bytes);
    const int slots[] = {records::kSystemPasswordSlot};
    const records::TryGate gate = failures.TakeTry(slots);
    EXPECT_EQ(gate.wait, c.wait) << c.what;
    // Never held back for good: once the wait is over, the try is judged.
    now += gate.wait;
    // With a time ahead of the clock this holds only if the try held back has already moved that
    // time to the clock's; otherwise the full wait would start again here.
    EXPECT_EQ(failures.TakeTry(slots).wait, 0) << c.what;
    EXPECT_LE(failures.Slot(0).last_failure, now) << c.what;
    now = kNow;
  }
}

TEST_F(FailureFile, ANameThatIsNoPlainFileStopsWithError5) {
  std::filesystem::create_directory(name);
  const int slots[] = {records::kSystemPasswordSlot};
  // EXPECT_EXIT runs the call in a child process, so its exit leaves the test program running, and
  // matches the pattern against the child's standard error.
  EXPECT_EXIT(failures.TakeTry(slots), ::testing::ExitedWithCode(5), "run-time error 5 .* vexa.try");
}

// Processes trying at the same moment: the file's lock lets one count at a
// time, so exactly three are judged at once and one more a second later.
TEST_F(FailureFile, ProcessesTryingAtOnceAreJudgedOneAfterAnother) {
  constexpr int kProcesses = 12;
  const auto judged_of = [](std::int64_t at) {
    int go[2];
    EXPECT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
      // Nobody writes to the pipe, so read returns 0 only once every copy of the write end is
      // closed: each child closes its own first, and the parent closes its copy after the last
      // fork. It must do so before waitpid, or both sides would wait for good.
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(go[1]);
        char c = 0;
        if (::read(go[0], &c, 1) != 0) ::_exit(3);  // all start when the pipe closes
        // Made after the fork, so the processes share the file and no object. They leave through
        // _exit, which skips the exit handlers inherited from the test program.
        records::LoginFailures mine([at] { return at; });
        const int slots[] = {9, records::kSystemPasswordSlot};
        ::_exit(mine.TakeTry(slots).wait == 0 ? 0 : 1);
      }
      children.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    int judged = 0;
    for (const pid_t pid : children) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << status;
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) ++judged;
    }
    return judged;
  };
  // Three processes find counts 0, 1 and 2; the other nine find 3 and must wait 1 s. A second
  // later one gets through, and its count of 4 holds the rest for 2 s.
  EXPECT_EQ(judged_of(kNow), 3);
  EXPECT_EQ(judged_of(kNow + 1), 1);
  EXPECT_EQ(failures.Slot(9), (FailureSlot{4, kNow + 1}));
  EXPECT_EQ(failures.Slot(0), (FailureSlot{4, kNow + 1}));
}

// The guard works on the inherited `failures`, so a test can plant and read slots beside it. Its
// `step` receives the seconds left and returns true to go on waiting; false gives up.
class Guard : public FailureFile {
 protected:
  testing_support::CapturedLog log;
  records::LoginGuard guard{failures, log};
  std::vector<std::int64_t> shown;
  // A second of the clock each step, as a person who waits.
  records::WaitStep step = [this](std::int64_t left) {
    shown.push_back(left);
    ++now;
    return true;
  };
  const std::string from = " from account " + platform::RealAccount();
};

TEST_F(Guard, EachFailureAndEachWaitIsLoggedWithoutWhatWasTyped) {
  const records::TryOf user = records::DiaryLoginTry(12);
  EXPECT_EQ(user.slots, (std::vector<int>{12, 0}));
  EXPECT_EQ(records::DiaryLoginTry(0).slots, std::vector<int>{0});
  // AwaitJudgement has already counted the try. Failed writes the log line and adds no second
  // failure, or the first wait would not come after exactly three.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(guard.AwaitJudgement(user, step));
    guard.Failed(user);
  }
  EXPECT_TRUE(shown.empty());
  ASSERT_TRUE(guard.AwaitJudgement(user, step));
  EXPECT_EQ(shown, std::vector<std::int64_t>{1});
  guard.Failed(user);
  ASSERT_TRUE(guard.AwaitJudgement(records::SystemPasswordTry(), step));
  guard.Failed(records::SystemPasswordTry());
  // Three failures, then a delay and a failure for each of the two kinds of try. User 12's four
  // tries also counted in slot 0, so the system password starts with a wait of 2 s.
  ASSERT_EQ(log.lines.size(), 7u);
  EXPECT_EQ(log.lines[0].text, "FAILED LOGIN for user ID 12" + from);
  EXPECT_EQ(log.lines[0].level, platform::LogLevel::kNotice);
  EXPECT_EQ(log.lines[3].text, "LOGIN DELAYED for user ID 12" + from + ": 1 s after 3 failures");
  EXPECT_EQ(log.lines[3].level, platform::LogLevel::kWarning);
  EXPECT_EQ(log.lines[4].text, "FAILED LOGIN for user ID 12" + from);
  EXPECT_EQ(log.lines[5].text, "LOGIN DELAYED for the system password" + from + ": 2 s after 4 failures");
  EXPECT_EQ(log.lines[6].text, "FAILED LOGIN for the system password" + from);
  EXPECT_EQ(shown, (std::vector<std::int64_t>{1, 2, 1}));
}

TEST_F(Guard, AWaitCountsDownAndIsAskedAgainWhenAnotherProcessFailedMeanwhile) {
  WriteFileBytes(name, SlotBytes({6, kNow - 3}));  // judged at kNow + 5
  const records::TryOf what = records::SystemPasswordTry();
  bool failed_elsewhere = false;
  // As the first countdown ends, at kNow + 5, a second object on the same file takes the try and
  // raises the count from 6 to 7, so the guard finds a new wait of 16 s. The flag stops this from
  // repeating when the second countdown reaches 1.
  const records::WaitStep other_fails = [&](std::int64_t left) {
    shown.push_back(left);
    ++now;
    if (left == 1 && !failed_elsewhere) {
      failed_elsewhere = true;
      records::LoginFailures elsewhere([this] { return now; });
      const int slots[] = {0};
      EXPECT_EQ(elsewhere.TakeTry(slots).wait, 0);
    }
    return true;
  };
  ASSERT_TRUE(guard.AwaitJudgement(what, other_fails));
  EXPECT_EQ(shown, (std::vector<std::int64_t>{5, 4, 3, 2, 1, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(failures.Slot(0), (FailureSlot{8, now}));
  EXPECT_EQ(log.Count("LOGIN DELAYED"), 2u);
  guard.Succeeded(what, what.slots);
  EXPECT_EQ(failures.Slot(0), FailureSlot{});
}

TEST_F(Guard, GivingUpCountsNothingAndAClockSetBackAddsNoWait) {
  WriteFileBytes(name, SlotBytes({4, kNow}));
  const records::TryOf what = records::SystemPasswordTry();
  EXPECT_FALSE(guard.AwaitJudgement(what, [](std::int64_t) { return false; }));
  EXPECT_EQ(failures.Slot(0), (FailureSlot{4, kNow}));
  int steps = 0;
  const records::WaitStep set_back = [&](std::int64_t left) {
    shown.push_back(left);
    // The first step sets the clock back an hour. Measured to the old end 3602 s would remain, yet
    // 2 is shown. After 2 and 1 the file is asked again; its time is still ahead and counts as
    // now, which makes 2 and 1 once more.
    now = ++steps == 1 ? now - 3600 : now + 1;
    return true;
  };
  ASSERT_TRUE(guard.AwaitJudgement(what, set_back));
  EXPECT_EQ(shown, (std::vector<std::int64_t>{2, 2, 1, 2, 1}))
      << "asked again after its own count: the file's time is ahead";
}

}  // namespace
