// The login and the users screen of a folder shared by accounts: each try
// waits for what the failure-count file allows, counted down on the login
// line, and no user is saved or let in without a password of their own.
// The clock goes on by the device's waits, so nothing waits for real.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "console/key_reader.h"
#include "platform/auth_log.h"
#include "records/file_names.h"
#include "records/login_failures.h"
#include "records/login_guard.h"
#include "records/master_file.h"
#include "shell/login.h"
#include "shell/users_screen.h"
#include "support/captured_log.h"
#include "support/diary_fixture.h"
#include "support/folder_bytes.h"

namespace {

namespace key = console::key;
using records::FailureSlot;

// The clock's starting second. Now adds the device's waits to it, and the tests plant failure
// times relative to it, so that each expected wait is an exact number.
constexpr std::int64_t kStart = 1'700'000'000;

// Joins a failure counter and a login guard to a clock that the tests move themselves. The order
// of the last members matters: guard is initialized from failures and log, so both are declared
// before it.
class SharedFolder : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    WritePasswordFile("Boss1", "Y", 0, "");
    WriteUser(Member(7, "walk7"));
  }

  // Adds up the delays, in milliseconds, before dividing, so that short ones count too: three of
  // 400 make 1200, which is one second. Clearing device.delays therefore sets the clock back to
  // kStart.
  std::int64_t Now() const {
    return kStart + std::accumulate(device.delays.begin(), device.delays.end(), std::int64_t{0}) / 1000;
  }
  // SessionFromFile returns a reference, so the flag is set in that session itself. It is set for
  // false as well, so that no earlier choice carries over.
  records::Session& Shared(bool shared = true) {
    records::Session& s = SessionFromFile();
    s.shared_folder = shared;
    return s;
  }
  // Puts one failure slot into the file and keeps the bytes of the others. Slot n begins at n
  // times the slot size, so slot 7 in a new file comes after seven slots of zero bytes, which
  // resize fills in.
  static void Plant(int slot, const FailureSlot& value) {
    const std::string name(records::kLoginFailuresFileName);
    std::vector<std::uint8_t> bytes =
        std::filesystem::exists(name) ? testing_support::FileBytes(name) : std::vector<std::uint8_t>{};
    const records::FailureSlotBytes b = records::EncodeFailureSlot(value);
    const std::size_t at = static_cast<std::size_t>(slot) * records::kFailureSlotBytes;
    if (bytes.size() < at + b.size()) bytes.resize(at + b.size());
    std::copy(b.begin(), b.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    testing_support::WriteFileBytes(name, bytes);
  }
  // The waits row 24 showed, in turn.
  std::vector<std::string> Countdown() const {
    std::vector<std::string> shown;
    for (const std::string& row : device.polled_row24) {
      // The search for the closing stars starts past the three opening ones. For a wait of one
      // digit found at 0 they are at 13, and 13 + 3 - 0 gives the 16 characters to keep.
      const std::size_t at = row.find("*** Wait");
      if (at != std::string::npos) shown.push_back(row.substr(at, row.find("***", at + 3) + 3 - at));
    }
    return shown;
  }
  bool LogIn(bool shared = true) { return shell::Login(con, Shared(shared), &guard); }

  // The lambda reads Now at each call, so a wait made during a login has already passed when the
  // clock is next asked.
  records::LoginFailures failures{[this] { return Now(); }};
  testing_support::CapturedLog log;
  records::LoginGuard guard{failures, log};
  const std::string from = " from account " + platform::RealAccount();
};

// Five failures, the last at kStart - 1, hold the next try back until four seconds after it. The
// clock stands at kStart, which leaves the three seconds counted down.
TEST_F(SharedFolder, TheWaitIsCountedDownAndEscGivesTheLoginUp) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> during_wait;
    bool logged_on;
  };
  const Case cases[] = {
      {"nothing typed", {}, true},
      {"other keys let go", {'x', key::kEnter, key::kDown}, true},
      {"Esc", {key::kEsc}, false},
  };
  for (const Case& c : cases) {
    WritePasswordFile("Boss1", "Y", 0, "");
    // Sets the clock back to kStart; the three seconds waited in one case would otherwise use up
    // the wait planted for the next.
    device.delays.clear();
    device.polled_row24.clear();
    Plant(7, {5, kStart - 1});  // judged at kStart + 3
    Type("7");
    Type("walk7");
    // Queued behind the password, so these are read while the wait runs. The check of Remaining
    // shows that they are taken even where they do nothing.
    for (const std::uint8_t k : c.during_wait) device.QueueCode(k);
    EXPECT_EQ(LogIn(), c.logged_on) << c.what;
    EXPECT_EQ(device.Remaining(), 0u) << c.what;
    if (c.logged_on) {
      EXPECT_EQ(Countdown(), (std::vector<std::string>{"*** Wait 3 s ***", "*** Wait 2 s ***", "*** Wait 1 s ***"}))
          << c.what;
      EXPECT_EQ(Logon().LogonUserId, 7) << c.what;
      EXPECT_EQ(failures.Slot(7), FailureSlot{}) << c.what;
      EXPECT_EQ(failures.Slot(0), FailureSlot{}) << "a right personal password is no failure of the system password";
      EXPECT_EQ(RowText(24, 23), std::string(58, ' ')) << "the wait is taken away";
    } else {
      // Esc ends the wait in its first second, so 2 and 1 are never shown.
      EXPECT_EQ(Countdown(), std::vector<std::string>{"*** Wait 3 s ***"}) << c.what;
      EXPECT_EQ(failures.Slot(7), (FailureSlot{5, kStart - 1})) << "a try given up is not counted";
      EXPECT_EQ(Logon().LogonUserId, 0) << c.what;
    }
    EXPECT_EQ(log.Count("LOGIN DELAYED for user ID 7" + from + ": 3 s after 5 failures"), 1u) << c.what;
    EXPECT_EQ(log.Count("FAILED"), 0u) << c.what;
    log.lines.clear();
  }
}

TEST_F(SharedFolder, FailuresAreCountedAcrossRunsAndTheSystemPasswordWaitsForThem) {
  Type("7");
  // One password cut short, one in the wrong case and one too long. Each failure counts in slot 7
  // and in slot 0, since the system password would have opened ID 7 too.
  for (const char* typed : {"walk", "WALK7", "walk77"}) Type(typed);
  EXPECT_FALSE(LogIn());
  // The wait earned by the third failure falls on the next try, which this run no longer makes; so
  // all three failures carry the time kStart.
  EXPECT_TRUE(Countdown().empty());
  EXPECT_EQ(failures.Slot(7), (FailureSlot{3, kStart}));
  EXPECT_EQ(failures.Slot(0), (FailureSlot{3, kStart}));
  EXPECT_EQ(log.Count("FAILED LOGIN for user ID 7" + from), 3u);
  for (const auto& line : log.lines) EXPECT_EQ(line.text.find("walk"), std::string::npos) << line.text;

  // The next run: ID 0 opens with the system password, which the guessing held back.
  Type("0");
  Type("Boss1");
  EXPECT_TRUE(LogIn());
  EXPECT_EQ(Countdown(), std::vector<std::string>{"*** Wait 1 s ***"});
  EXPECT_EQ(Logon().LogonUserId, 0);
  EXPECT_EQ(failures.Slot(0), FailureSlot{});
  EXPECT_EQ(failures.Slot(7), (FailureSlot{3, kStart})) << "only ID 7's own login or the system password forgets";
  EXPECT_EQ(device.Remaining(), 0u);
}

TEST_F(SharedFolder, AnEmptyStoredPasswordNeverLogsOn) {
  WriteUser(Member(8, ""));
  struct Case {
    bool shared;
    const char* second;
    bool logged_on;
  };
  // Outside a shared folder the empty password opens ID 8 at once. In one, three empty tries all
  // fail, while the system password as the second try logs on as ID 8.
  const Case cases[] = {{false, nullptr, true}, {true, "", false}, {true, "Boss1", true}};
  for (const Case& c : cases) {
    device.seen.clear();
    WritePasswordFile("Boss1", "Y", 0, "");
    std::filesystem::remove(std::string(records::kLoginFailuresFileName));  // no wait to take typed keys
    Type("8");
    Type("");
    if (c.second != nullptr) {
      Type(c.second);
      if (!c.logged_on) Type("");
    }
    SCOPED_TRACE(std::to_string(c.shared) + (c.second ? c.second : "-"));
    EXPECT_EQ(LogIn(c.shared), c.logged_on) << c.shared << c.second;
    EXPECT_EQ(Logon().LogonUserId, c.logged_on ? 8 : 0);
    EXPECT_EQ(Saw(24, "This user has no password; ask the person in charge"), c.shared) << c.shared;
    EXPECT_EQ(device.Remaining(), 0u);
  }
  EXPECT_EQ(failures.Slot(8).count, 0u) << "the system password's login forgot ID 8's failures";
}

TEST_F(SharedFolder, OutsideOneNothingIsCountedOrLogged) {
  Type("7");
  for (const char* typed : {"a", "b", "c"}) Type(typed);
  EXPECT_FALSE(LogIn(false));
  EXPECT_FALSE(std::filesystem::exists(std::string(records::kLoginFailuresFileName)));
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SharedFolder, AUserIsNotSavedWithAPasswordEasyToGuess) {
  WritePasswordFile("Boss1", "Y", 0, "Boss1");
  WriteUser(Member(8, ""));
  struct Case {
    int id;
    const char* password;  // nullptr: Enter keeps the stored one
    const char* refusal;   // nullptr: saved
    bool shared = true;
  };
  // 0009 has four characters, so it passes the length rule and is refused only as ID 9 with
  // leading zeros; aNNa equals the first word of ANNA LEE once case is ignored.
  const Case cases[] = {
      {9, "", "Not saved: in a shared folder every user needs a personal password"},
      {8, nullptr, "Not saved: in a shared folder every user needs a personal password"},
      {9, "abc", "Not saved: the personal password needs at least 4 characters"},
      {9, "0009", "Not saved: the personal password may not be the user ID"},
      {9, "aNNa", "Not saved: the personal password may not be the first name"},
      {9, "", nullptr, false},
      {9, "walk on", nullptr},
  };
  for (const Case& c : cases) {
    device.seen.clear();
    // The case outside a shared folder saves user 9, so both files go before each case to make ID
    // 9 a new user again.
    std::filesystem::remove(records::MasterFileName(9));
    std::filesystem::remove(records::HistoryFileName(9));
    Type(std::to_string(c.id));
    if (c.password == nullptr) {
      device.QueueCode(key::kEnter);
    } else {
      Type(c.password);
    }
    Type("ANNA LEE");
    // Passes the three address fields; after the sex, two more Enters pass the two numbers, and Y
    // answers the question whether to save.
    for (int i = 0; i < 3; ++i) device.QueueCode(key::kEnter);
    Type("F");
    for (int i = 0; i < 2; ++i) device.QueueCode(key::kEnter);
    Type("Y");
    if (c.refusal != nullptr) {
      device.QueueCode(key::kEnter);  // the line read
      device.QueueCode(key::kEsc);    // back at the password
    } else {
      device.QueueCode(key::kEsc);  // at the ID of the next user
    }
    shell::UsersScreen(con, Shared(c.shared));
    EXPECT_EQ(device.Remaining(), 0u) << c.id << c.password;
    const std::string master = records::MasterFileName(c.id);
    if (c.refusal != nullptr) {
      EXPECT_TRUE(Saw(25, c.refusal)) << c.refusal;
      if (c.id == 9) {
        EXPECT_FALSE(std::filesystem::exists(master)) << c.refusal;
      } else {
        EXPECT_EQ(User(8).UserName.View(), "MEMBER") << "nothing saved";
      }
    } else {
      EXPECT_EQ(User(9).PersonalPassword.View(), c.password);
      EXPECT_FALSE(Saw(25, "Not saved")) << c.password;
    }
  }
}

}  // namespace
