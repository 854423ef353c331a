// diary-backup: only the data files, into a folder of the owner's own, as
// one moment even beside processes logging all the time.
#include "tools/folder_backup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "records/file_steps.h"
#include "records/folder_locks.h"
#include "support/diary_fixture.h"
#include "support/folder_bytes.h"
#include "tools/folder_check.h"

namespace {

namespace fs = std::filesystem;
using records::HistoryEntry;
using records::MasterRecord;

// A folder with a password file and three users, each with a master file and a history: seven data
// files, the number both tests expect in a copy.
class FolderBackup : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    WritePasswordFile("BOSS", "N", 0, "");
    for (int id = 1; id <= 3; ++id) WriteUser(Member(id, "pw", "F", 150));
  }
  // An even n dates the entry 261231, at or after all the others; an odd n dates it 260301, so it
  // has to go in before later ones. WorkOut needs the member's weight and must run before the
  // entry is logged.
  static void Log(int user, int n) {
    records::Store store;  // of a program of its own
    MasterRecord m = User(user);
    HistoryEntry e;
    e.EntryDate = n % 2 ? "260301" : "261231";  // back-dated and after all others by turns
    e.ExerciseCode = 1;
    e.EntryField1 = base::Real6::FromDouble(20 + n % 40);
    e.EntryField2 = base::Real6::FromDouble(1 + n % 3);
    exercise::WorkOut(e, m.Weight);
    exercise::LogEntry(store, user, e, m);
  }
  static int Run(const std::string& command) {
    const int status = std::system((command + " >out.txt 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(FolderBackup, OnlyTheDataFilesIntoAFolderOfTheOwnersOwn) {
  Log(1, 0);
  testing_support::WriteFileBytes("printer.txt", {'x'});
  testing_support::WriteFileBytes("system-password.txt", {'x'});
  // The shell makes out.txt in the diary's folder before the program starts, so it is one more
  // file that must stay out of the copy, beside the two written above.
  ASSERT_EQ(Run(DIARY_BACKUP_PROGRAM " copy"), 0);
  std::set<std::string> copied;
  for (const auto& e : fs::directory_iterator("copy")) copied.insert(e.path().filename().string());
  EXPECT_EQ(copied, (std::set<std::string>{"vexapw.dat", "vexa001.dat", "hist001.dat", "vexa002.dat", "hist002.dat",
                                           "vexa003.dat", "hist003.dat"}));
  for (const std::string& name : copied)
    EXPECT_EQ(testing_support::FileBytes("copy/" + name), testing_support::FileBytes(name));
  struct stat st {};
  ASSERT_EQ(::stat("copy", &st), 0);
  // The mask takes in the set-ID and sticky bits as well, so the mode must be exactly 0700.
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(Run(DIARY_BACKUP_PROGRAM " copy"), 2) << "a folder that is not empty is never written into";
  EXPECT_EQ(Run(DIARY_BACKUP_PROGRAM " ."), 2);
}

// Processes log all the time while copies are made: each copy holds
// exactly the entries decided up to the change count it was made at, and
// every user's totals in it agree with the history.
TEST_F(FolderBackup, ACopyBesideLoggingProcessesIsOneMoment) {
  // Written to the claims file as raw bytes of one fixed size, so the file can be read back as an
  // array of them.
  struct Claim {
    std::uint64_t at;  // the change count once decided
    int user;
    HistoryEntry::Bytes entry;
  };
  const std::string claims = (fs::current_path() / "claims").string();
  std::vector<pid_t> children;
  for (int p = 0; p < 3; ++p) {
    const pid_t child = ::fork();
    if (child == 0) {
      // With O_APPEND, each child's write goes to the file's current end, so the three children do
      // not overwrite one another's claims.
      const int out = ::open(claims.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      Claim claim{};
      records::ChangeWatch watch;
      // Called inside LogEntry when the update is decided, so the claim is already in the file
      // when a copy can contain the entry. The other order could show an entry that nobody
      // claimed.
      records::SetAtDecision([&] {
        // The count is odd during an update and even after it. Both 10 and 11 give 12: 10 | 1 is
        // 11, and one more is the even count at which this update is complete.
        claim.at = (watch.Now().value_or(0) | 1) + 1;  // odd from before the decision
        if (::write(out, &claim, sizeof claim) != static_cast<ssize_t>(sizeof claim)) ::_exit(1);
      });
      for (int n = 0;; ++n) {
        // The children start on different users and move on in turn, so all of them write to all
        // three histories.
        claim.user = 1 + (p + n) % 3;
        MasterRecord m = User(claim.user);
        HistoryEntry e;
        e.EntryDate = n % 2 ? "260301" : "261231";
        e.ExerciseCode = 1;
        // Child 1 at n = 5 gets 20 + 100005 / 10000 = 30.0005 minutes. The children's values stay
        // apart while n is below 100000, so a lost or extra entry cannot be hidden by an equal
        // one.
        e.EntryField1 = base::Real6::FromDouble(20 + (p * 100000 + n) / 1e4);  // of its own
        e.EntryField2 = base::Real6::FromDouble(1 + n % 3);
        exercise::WorkOut(e, m.Weight);
        // The hook writes the claim during LogEntry, so its entry must be filled in before that
        // call.
        claim.entry = e.Encode();
        exercise::LogEntry(store, claim.user, e, m);
      }
    }
    children.push_back(child);
  }
  ::usleep(50000);
  for (int round = 0; round < 15; ++round) {
    const std::string copy = (fs::current_path() / ("copy" + std::to_string(round))).string();
    const tools::BackupResult result = tools::BackUpFolder(store, copy);
    EXPECT_EQ(result.files, 7);
    std::map<int, std::multiset<HistoryEntry::Bytes>> expected;
    // Read only after the copy is made: a claim for every entry in it is there by now. Later
    // claims may be there too, and the comparison with change_count leaves them out.
    const std::vector<std::uint8_t> bytes = testing_support::FileBytes(claims);
    for (std::size_t at = 0; at + sizeof(Claim) <= bytes.size(); at += sizeof(Claim)) {
      Claim c;
      // The bytes carry no alignment for a Claim, so they are copied rather than read through a
      // cast pointer.
      std::memcpy(&c, bytes.data() + at, sizeof c);
      if (c.at <= result.change_count) expected[c.user].insert(c.entry);
    }
    const fs::path back = fs::current_path();
    // CheckFolder and Entries read the current directory. The change affects this process alone,
    // so the children go on logging in the diary; it must be undone before the copy is removed.
    fs::current_path(copy);
    std::vector<std::string> findings;
    tools::CheckFolder(store, 1, 999,
                       [&findings](const tools::Finding& f) { findings.push_back(tools::FindingLine(f)); });
    EXPECT_TRUE(findings.empty()) << "round " << round << ": " << findings.front();
    for (int user = 1; user <= 3; ++user) {
      std::multiset<HistoryEntry::Bytes> found;
      for (const HistoryEntry& e : Entries(user)) found.insert(e.Encode());
      EXPECT_EQ(found, expected[user]) << "round " << round << ", user " << user;
    }
    fs::current_path(back);
    fs::remove_all(copy);
    ::usleep(3000);
  }
  // The children never stop by themselves. No ASSERT stands between the fork and this loop, since
  // returning early would leave them running.
  for (const pid_t child : children) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
}

}  // namespace
