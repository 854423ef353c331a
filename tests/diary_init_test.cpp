// The installation tool, run as a person or a script would run it.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "records/logon_record.h"
#include "support/temp_directory.h"

namespace {

using testing_support::FileBytes;
using testing_support::InTempDirectory;
using testing_support::WriteFileBytes;

// The tests name files by relative path, so the program started by Run and the checks after it
// must share one current folder. Exit codes fall into two kinds here: 2 when the arguments or the
// password are refused, 1 when what already stands in the file system is in the way.
class DiaryInit : public InTempDirectory {
 protected:
  // Runs diary-init without a terminal; returns its exit code.
  static int Run(const std::string& args, const char* password) {
    // A new session has no controlling terminal, so the program cannot ask for the password there,
    // even when a person runs the tests from a shell.
    std::string command = "setsid ";
    // The assignment goes before setsid and so holds for this one command. The quotes keep "Open
    // Sesa" one word; the password itself must hold no single quote. An empty string still sets
    // the variable, while nullptr adds no assignment at all.
    if (password != nullptr) command = "DIARY_SYSTEM_PASSWORD='" + std::string(password) + "' " + command;
    // The arguments are left unquoted for the shell to split: "--require-passwords club/data"
    // arrives as two. Each run overwrites out.txt and err.txt, so they tell of the latest run
    // only.
    command += std::string(DIARY_INIT_PROGRAM) + " " + args + " </dev/null >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    // The result of std::system is a wait status, not an exit code. A shell that did not exit
    // normally gives -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Reads the password file as two halves of 24 bytes: the first must be all zeros, the second is
  // decoded as the logon record.
  static records::LogonRecord Logon(const std::string& path) {
    const std::vector<std::uint8_t> bytes = FileBytes(path);
    EXPECT_EQ(bytes.size(), 48u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 24), std::vector<std::uint8_t>(24, 0));
    records::LogonRecord::Bytes record{};
    std::copy(bytes.begin() + 24, bytes.begin() + 48, record.begin());
    return records::LogonRecord::Decode(record);
  }
};

TEST_F(DiaryInit, CreatesThePasswordFileForTheOwnerOnly) {
  // Nine characters with a space among them are accepted; the ten of "TENCHARSXX" are refused
  // further down. With no folder argument the files land in the current folder.
  ASSERT_EQ(Run("", "Open Sesa"), 0);
  const records::LogonRecord logon = Logon("vexapw.dat");
  EXPECT_EQ(logon.SystemPassword.View(), "Open Sesa");
  EXPECT_EQ(logon.LogonUserId, 0);
  EXPECT_EQ(logon.LogonPassword.View(), "");
  EXPECT_EQ(logon.RequirePasswords.View(), "N");
  struct stat st {};
  ASSERT_EQ(::stat("vexapw.dat", &st), 0);
  // The mask drops the file type that st_mode also carries, leaving the permission bits to
  // compare.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The lock file with its header, so that readers see the change count from the start.
  EXPECT_EQ(FileBytes("vexa.lck"), std::vector<std::uint8_t>(16, 0));
  ASSERT_EQ(::stat("vexa.lck", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(DiaryInit, InAFolderWithPasswordsRequired) {
  ASSERT_EQ(Run("--require-passwords club/data", "x"), 1) << "the parent folder is not made";
  std::filesystem::create_directory("club");
  // The same command now succeeds, as only "club" had to exist: the last folder, "data", is made
  // by the program itself.
  ASSERT_EQ(Run("--require-passwords club/data", "x"), 0);
  EXPECT_EQ(Logon("club/data/vexapw.dat").RequirePasswords.View(), "Y");
}

// A folder shared by accounts: of the group, 2770, its files 0660 of the
// group, passwords required.  Made by the person in charge (root here).
TEST_F(DiaryInit, AFolderSharedByAGroup) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root, who makes a shared folder";
  const struct group* root_group = ::getgrgid(0);
  ASSERT_NE(root_group, nullptr);
  // Copied at once, because getgrgid returns storage that a later call may overwrite.
  const std::string name = root_group->gr_name;
  ASSERT_EQ(Run("--group " + name + " club", "x"), 0);
  // The command did not ask for passwords to be required: --group alone brings that about.
  EXPECT_EQ(Logon("club/vexapw.dat").RequirePasswords.View(), "Y");
  struct stat st {};
  ASSERT_EQ(::stat("club", &st), 0);
  // The wider mask keeps the set-group-ID bit, through which files made in the folder take the
  // folder's group.
  EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(S_ISGID | 0770));
  for (const char* file : {"club/vexapw.dat", "club/vexa.lck"}) {
    ASSERT_EQ(::stat(file, &st), 0) << file;
    EXPECT_EQ(st.st_mode & 0777, 0660u) << file;
    EXPECT_EQ(st.st_gid, 0u) << file;
  }
  EXPECT_EQ(Run("--group no-such-group-here other", "x"), 2);
  EXPECT_EQ(Run("--group " + name + " --demo demo", "x"), 2) << "the demonstration is a folder of one's own";
  EXPECT_FALSE(std::filesystem::exists("other/vexapw.dat"));
}

// The folder is never reached through a link, nor made where another
// account could rename it or what is in it: refused with the reason and
// nothing changed, with --group as without; so for the folders further up
// to the root.  A sticky folder (/tmp) may
// hold it: nobody renames or removes what is not theirs there.
TEST_F(DiaryInit, NeverFollowsALinkNorTrustsAnotherAccountsFolder) {
  namespace fs = std::filesystem;
  // The tester's own group, so that the --group cases also work for an ordinary account, which may
  // give its files only to groups it belongs to.
  const struct group* own_group = ::getgrgid(::getegid());
  ASSERT_NE(own_group, nullptr);
  const std::string group = own_group->gr_name;
  const bool root = ::geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  // One folder arrangement and its expected outcome. The word GROUP in args is replaced by the
  // real group name before the run.
  struct Case {
    const char* what;
    fs::perms holder_mode;  // of the folder "holder"
    bool holder_of_another;
    const char* args;    // the folder, and where diary-init must not write
    const char* reason;  // on stderr; nullptr: accepted
  };
  const fs::perms open_to_all = fs::perms::all, open_to_group = fs::perms::owner_all | fs::perms::group_all;
  const fs::perms sticky = fs::perms::all | fs::perms::sticky_bit, plain = fs::perms::owner_all;
  for (const Case& c : {
           // The slash after "holder/link/" would make a plain lookup follow the link, yet the
           // refusal must still name the link. In the "further up" case "holder/deep" is private,
           // so only "holder" above it can be the cause.
           Case{"a link", plain, false, "holder/link", "holder/link is a symbolic link"},
           Case{"a link with a slash", plain, false, "holder/link/", "holder/link is a symbolic link"},
           Case{"a link, shared", plain, false, "--group GROUP holder/link", "holder/link is a symbolic link"},
           Case{"a folder anyone writes in", open_to_all, false, "holder/club", "can be written by other accounts"},
           Case{"a folder its group writes in", open_to_group, false, "--group GROUP holder/club",
                "can be written by other accounts"},
           Case{"a folder of another account", plain, true, "holder/club", "belongs to another account"},
           Case{"a folder further up anyone writes in", open_to_all, false, "holder/deep/club",
                "a folder above holder/deep/club can be written by other accounts"},
           Case{"a sticky folder", sticky, false, "holder/club", nullptr},
       }) {
    if (c.holder_of_another && !root) continue;  // only root gives a folder away
    fs::remove_all("holder");
    fs::remove_all("target");
    fs::create_directory("holder");
    fs::create_directory("holder/deep");
    // Set outright, since the mode from create_directory depends on the umask, and a writable
    // "deep" would blur which folder is refused.
    fs::permissions("holder/deep", fs::perms::owner_all);
    fs::create_directory("target");
    // Mode 0744 differs from the 2770 of a shared folder, so a change of mode made through the
    // link would show below.
    fs::permissions("target", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    // The link's target is an absolute path; a relative one would be looked up from inside
    // "holder".
    fs::create_directory_symlink(dir / "target", "holder/link");
    fs::permissions("holder", c.holder_mode);
    if (c.holder_of_another) {
      ASSERT_EQ(::chown("holder", kNobody, static_cast<gid_t>(-1)), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat("target", &before), 0);
    std::string args = c.args;
    if (const std::size_t at = args.find("GROUP"); at != std::string::npos) args.replace(at, 5, group);
    const int code = Run(args, "x");
    const std::vector<std::uint8_t> said = FileBytes("err.txt");
    const std::string err(said.begin(), said.end());
    if (c.reason == nullptr) {
      EXPECT_EQ(code, 0) << c.what << ": " << err;
      EXPECT_TRUE(fs::exists("holder/club/vexapw.dat")) << c.what;
      continue;
    }
    EXPECT_EQ(code, 1) << c.what;
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
    struct stat after {};
    ASSERT_EQ(::stat("target", &after), 0);
    // stat on "target" shows whether mode or group was changed through the link, even if no file
    // was written there.
    EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
    EXPECT_EQ(after.st_gid, before.st_gid) << c.what;
    EXPECT_TRUE(fs::is_empty("target")) << c.what;
    EXPECT_FALSE(fs::exists("holder/club")) << c.what;
    EXPECT_FALSE(fs::exists("holder/deep/club")) << c.what;
  }
  fs::permissions("holder", fs::perms::owner_all);
}

TEST_F(DiaryInit, NeverReplacesAnExistingFile) {
  // Three bytes are no whole password file: its being there is enough for the refusal, whatever it
  // holds.
  WriteFileBytes("vexapw.dat", {1, 2, 3});
  EXPECT_EQ(Run("", "secret"), 1);
  EXPECT_EQ(FileBytes("vexapw.dat"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(DiaryInit, RefusesUnsuitablePasswordsAndMissingTerminal) {
  // In turn: empty, ten characters long, and with a letter outside ASCII, written as its two UTF-8
  // bytes.
  for (const char* password : {"", "TENCHARSXX", "caf\xc3\xa9"}) {
    EXPECT_EQ(Run("", password), 2) << password;
    EXPECT_FALSE(std::filesystem::exists("vexapw.dat")) << password;
  }
  EXPECT_EQ(Run("", nullptr), 2) << "no terminal and no DIARY_SYSTEM_PASSWORD";
  EXPECT_NE(FileBytes("err.txt").size(), 0u);
  EXPECT_FALSE(std::filesystem::exists("vexapw.dat"));
  // The password is a good one here, so the unknown option alone accounts for the 2.
  EXPECT_EQ(Run("--bogus", "x"), 2);
  EXPECT_EQ(Run("--help", nullptr), 0);
  const std::vector<std::uint8_t> help = FileBytes("out.txt");
  EXPECT_NE(std::string(help.begin(), help.end()).find("DIARY_SYSTEM_PASSWORD"), std::string::npos);
}

}  // namespace
