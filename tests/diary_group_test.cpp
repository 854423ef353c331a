// A program installed set-group-ID to the diary's group holds that group
// only for the data layer's path operations: every one of them runs with
// it, and what a person names (the printer file, an export's output) is
// made without it.  Root plays the set-group-ID start with made-up group
// ids; elsewhere the test is skipped.
#include "platform/diary_group.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "exercise/aerobic_points.h"
#include "exercise/data_updates.h"
#include "platform/printer_port.h"
#include "printing/printer.h"
#include "program/shared_folder_password.h"
#include "records/file_names.h"
#include "records/file_steps.h"
#include "records/folder_sharing.h"
#include "records/lock_file.h"
#include "records/master_file.h"
#include "records/session.h"
#include "shell/program.h"
#include "support/diary_fixture.h"
#include "support/folder_bytes.h"
#include "tools/history_import.h"
#include "tools/tool_options.h"

namespace {

constexpr gid_t kPerson = 54321;
constexpr gid_t kDiary = 54322;

// Exit codes of the child, one for each thing that went wrong.
enum Outcome { kWell = 0, kNoStart, kNotPutAside, kCallWithout, kNoCalls, kKeptAfter, kPrintedWith, kDataWithout };

gid_t GroupOf(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 ? st.st_gid : static_cast<gid_t>(-1);
}

class DiaryGroup : public testing_support::DiaryTest {
 public:
  // In a child: a folder of its own to work in (shared by the diary's group
  // or not), its password file as diary-init makes it there, and the start
  // of a program installed set-group-ID; false when any of it failed.
  static bool StartInFolder(bool shared, bool password_file) {
    const char* folder = shared ? "shared" : "own";
    if (::mkdir(folder, 0755) != 0 || ::chdir(folder) != 0) return false;
    if (shared && (::chown(".", 0, kDiary) != 0 || ::chmod(".", S_ISGID | 0770) != 0)) return false;
    if (password_file) {
      WritePasswordFile("BOSS", "N", 0, "");
      if (shared && ::chmod("vexapw.dat", 0660) != 0) return false;
    }
    return ::setresgid(kPerson, kDiary, kDiary) == 0 && platform::SetDiaryGroupAside("diary_group_test");
  }

 protected:
  void SetUp() override {
    if (::getuid() != 0) GTEST_SKIP() << "needs root, to play a set-group-ID start";
    if (platform::kSanitizedBuild) GTEST_SKIP() << "a sanitized build never runs set-group-ID";
    DiaryTest::SetUp();
    WritePasswordFile("BOSS", "N", 0, "");
    WriteUser(Member(7, "pw", "F", 150));
  }
};

// In a child: started as if set-group-ID to kDiary by a person of kPerson.
int AsSetGroupId() {
  if (::setresgid(kPerson, kDiary, kDiary) != 0) return kNoStart;
  if (!platform::SetDiaryGroupAside("diary_group_test")) return kNoStart;
  if (!platform::HasDiaryGroup() || ::getegid() != kPerson) return kNotPutAside;

  records::Store store;
  std::vector<gid_t> during_calls;
  records::SetFolderCallWatcher([&](std::string_view, std::string_view) { during_calls.push_back(::getegid()); });
  records::MasterRecord m = records::ReadMasterRecord(*records::OpenMasterFile(7));
  records::HistoryEntry e;
  e.EntryDate = "260105";
  e.ExerciseCode = 4;
  e.EntryField1 = base::Real6::FromDouble(30);
  exercise::LogEntry(store, 7, e, m);
  records::SetFolderCallWatcher({});
  if (during_calls.empty()) return kNoCalls;
  for (const gid_t g : during_calls) {
    if (g != kDiary) return kCallWithout;
  }
  if (::getegid() != kPerson) return kKeptAfter;
  // What the update made (the folder's first, it made the redo log) is the
  // group's; what the person prints is not.
  if (GroupOf("vexa.log") != kDiary) return kDataWithout;
  platform::LinePrinter printer(platform::PrinterDestination::Parse("printed.txt"));
  platform::SetPrinter(&printer);
  printing::PrintLine("A LINE");
  printer.EndJob();
  platform::SetPrinter(nullptr);
  if (GroupOf("printed.txt") != kPerson) return kPrintedWith;
  {
    tools::Output out("exported.csv", "diary_group_test");
    out.Field("x").EndLine();
    out.Finish();
  }
  if (GroupOf("exported.csv") != kPerson) return kPrintedWith;
  return kWell;
}

TEST_F(DiaryGroup, TheGroupIsHeldForTheDataFolderOnly) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(AsSetGroupId());
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kWell) << "outcome " << WEXITSTATUS(status) << " (see the Outcome list)";
}

// What a child saw of the files made in a folder, shared or not.
struct MadeFiles {
  unsigned long data_mode = 0, data_group = 0;  // a new user's master file
  unsigned long umask_after = 0;                // the process's, once the update is done
  unsigned long printed_mode = 0;               // a file the print command made
};

// In a child: the same start, in a folder shared by accounts or not, with
// a person's strict umask; a new user's file, then a printout to a command
// that makes a file of its own.
int NewFiles(bool shared, MadeFiles& seen) {
  ::umask(0077);
  if (!DiaryGroup::StartInFolder(shared, false)) return kNoStart;
  records::Store store;
  records::MasterRecord m;
  m.UserName = "EIGHT";
  exercise::SaveUser(store, 8, m, records::MasterRecord{}, false);
  struct stat st {};
  if (::stat("vexa008.dat", &st) != 0) return kNoCalls;
  seen.data_mode = st.st_mode & 07777;
  seen.data_group = st.st_gid;
  seen.umask_after = ::umask(0077);
  platform::LinePrinter printer(platform::PrinterDestination::Parse("|cat > printed.txt"));
  printer.Write("A LINE\r\n");
  printer.EndJob();
  if (::stat("printed.txt", &st) != 0) return kPrintedWith;
  seen.printed_mode = st.st_mode & 07777;
  return kWell;
}

// The folder's rule is for the files made in it: the group keeps its rights
// on them whatever the umask, and everything else (here a print command's
// file) has the person's umask.
TEST_F(DiaryGroup, FilesInASharedFolderAreTheGroupsAndOnlyThey) {
  for (const bool shared : {true, false}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      MadeFiles seen;
      const int outcome = NewFiles(shared, seen);
      if (::write(fds[1], &seen, sizeof seen) != static_cast<ssize_t>(sizeof seen)) ::_exit(kNoStart);
      ::_exit(outcome);
    }
    ::close(fds[1]);
    MadeFiles seen;
    const ssize_t n = ::read(fds[0], &seen, sizeof seen);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && n == sizeof seen) << "shared " << shared;
    EXPECT_EQ(WEXITSTATUS(status), kWell) << "shared " << shared;
    EXPECT_EQ(seen.data_mode, shared ? 0660u : 0600u) << "shared " << shared;
    if (shared) {
      EXPECT_EQ(seen.data_group, kDiary);
    }
    EXPECT_EQ(seen.umask_after, 0077u) << "shared " << shared;
    EXPECT_EQ(seen.printed_mode, 0600u) << "shared " << shared;
  }
}

// A shared folder always asks who works in it, whatever the password file
// says: the diary starts at the login, not at "hit any 'key'".
TEST_F(DiaryGroup, ASharedFolderAlwaysAsksForTheLogin) {
  for (const bool shared : {true, false}) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (!StartInFolder(shared, true)) ::_exit(kNoStart);
      device.stop_at_end_of_script = true;
      try {
        shell::RunDiary(con, store);
      } catch (const testing_support::ScriptExhausted&) {
      }
      const bool login = RowText(23).find("user ID") != std::string::npos;
      ::_exit(login == shared ? kWell : kCallWithout);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kWell) << "shared " << shared;
  }
}

// Failed logins in a shared folder are counted in the folder's own file,
// the diary's group's like every data file there, whatever the umask.
TEST_F(DiaryGroup, FailedLoginsAreCountedInAFileOfTheGroup) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!StartInFolder(true, true)) ::_exit(kNoStart);
    ::umask(0077);
    for (const char* typed : {"7", "x", "y", "z"}) Type(typed);
    shell::RunDiary(con, store);
    struct stat st {};
    const std::string name(records::kLoginFailuresFileName);
    if (::stat(name.c_str(), &st) != 0 || (st.st_mode & 07777) != 0660 || st.st_gid != kDiary) ::_exit(kDataWithout);
    const std::vector<std::uint8_t> bytes = testing_support::FileBytes(name);
    const bool counted = bytes.size() == 128 && bytes[0] == 3 && bytes[112] == 3;
    ::_exit(counted && device.Remaining() == 0 ? kWell : kCallWithout);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kWell) << status;
}

// labels and the tools ask for the system password in a shared folder
// before they read anything; without a terminal to ask on, they read nothing.
TEST_F(DiaryGroup, TheToolsAskForTheSystemPasswordInASharedFolder) {
  for (const bool shared : {true, false}) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::setsid();  // no terminal to ask on
      if (!StartInFolder(shared, true)) ::_exit(kNoStart);
      ::_exit(program::SystemPasswordGiven("diary_group_test") == !shared ? kWell : kCallWithout);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kWell) << "shared " << shared;
  }
}

// A data file of the wrong mode in a shared folder (one an account made
// before, or copied in) is said, with error 5, rather than used.
TEST_F(DiaryGroup, AFileOfTheWrongModeInASharedFolderIsSaid) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::mkdir("shared", 0755) != 0 || ::chdir("shared") != 0) ::_exit(kNoStart);
    if (::chown(".", 0, kDiary) != 0 || ::chmod(".", S_ISGID | 0770) != 0) ::_exit(kNoStart);
    WriteUser(Member(7, "pw", "F", 150));
    if (::chown("vexa007.dat", 0, kDiary) != 0 || ::chmod("vexa007.dat", 0644) != 0) ::_exit(kNoStart);
    if (::setresgid(kPerson, kDiary, kDiary) != 0 || !platform::SetDiaryGroupAside("diary_group_test")) {
      ::_exit(kNoStart);
    }
    records::OpenMasterFileForReading(7);
    ::_exit(kWell);  // read as if nothing were wrong
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << "error 5, not the file read";
}

// Whether the process keeps a view of the folder's lock file (the writer's,
// kept from one update to the next).
bool ViewOfTheLockFileKept() {
  std::ifstream maps("/proc/self/maps");
  const std::string lock = "/" + std::string(records::kUpdateLockFileName);
  for (std::string line; std::getline(maps, line);) {
    if (line.ends_with(lock)) return true;
  }
  return false;
}

// As another account than the folder's owner: the update reaches the
// folder through the group, and keeps its view of the lock file for the
// next, and a CSV in that very folder, named by the person, is refused,
// since the person's own rights do not reach it.
TEST_F(DiaryGroup, AsAnotherAccountOnlyTheDataLayerReachesTheFolder) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!StartInFolder(true, true)) ::_exit(kNoStart);
    WriteUser(Member(7, "pw", "F", 150));
    // A CSV the import would take, were it reached.
    const std::string csv = "user_id,date,code,minutes,second,third\r\n7,2026-01-06,4,30,0,0\r\n";
    testing_support::WriteFileBytes("secret.csv", {csv.begin(), csv.end()});
    // The lock file as diary-init makes it: the owner's, not the person's.
    testing_support::WriteFileBytes("vexa.lck",
                                    std::vector<std::uint8_t>(static_cast<std::size_t>(records::kLockFileHeader)));
    for (const char* f : {"vexa007.dat", "hist007.dat", "secret.csv", "vexa.lck"}) {
      if (::chmod(f, 0660) != 0) ::_exit(kNoStart);
    }
    constexpr uid_t kNobody = 65534;
    if (::setresuid(kNobody, kNobody, kNobody) != 0) ::_exit(kNoStart);
    records::MasterRecord m = records::ReadMasterRecord(*records::OpenMasterFile(7));
    records::HistoryEntry e;
    e.EntryDate = "260105";
    e.ExerciseCode = 4;
    e.EntryField1 = base::Real6::FromDouble(30);
    if (exercise::LogEntry(store, 7, e, m) != exercise::UpdateOutcome::kDone) ::_exit(kDataWithout);
    if (!ViewOfTheLockFileKept()) ::_exit(kCallWithout);
    ::_exit(tools::ImportHistory(store, "secret.csv", true) == 1 ? kWell : kPrintedWith);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kWell) << "outcome " << WEXITSTATUS(status);
}

// In a shared folder only the run's own login with the system password
// opens every screen: "no passwords required" grants nothing there.
TEST(SharedFolderSession, OnlyTheSystemPasswordGivesFullAccess) {
  records::Store store;
  records::Session s{store, {}};
  s.logon.SystemPassword = "BOSS";
  s.logon.RequirePasswords = "N";
  s.logon.LogonPassword = "pw";
  EXPECT_TRUE(s.FullAccess()) << "a folder of one's own without passwords";
  s.shared_folder = true;
  EXPECT_FALSE(s.FullAccess());
  s.logon.LogonPassword = "BOSS";
  EXPECT_TRUE(s.FullAccess());
}

TEST(DiaryGroupWithout, NothingChangesWithoutSetGroupId) {
  ASSERT_TRUE(platform::SetDiaryGroupAside("diary_group_test"));
  EXPECT_FALSE(platform::HasDiaryGroup());
  const gid_t before = ::getegid();
  {
    const platform::GroupScope group;
    EXPECT_EQ(::getegid(), before);
  }
  EXPECT_EQ(::getegid(), before);
}

}  // namespace
