// diary-init: puts a new password file vexapw.dat in place, the one step of
// installing the diary.  The diary itself never creates that file.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "base/product_name.h"
#include "program/hidden_input.h"
#include "records/file_names.h"
#include "records/folder_sharing.h"
#include "records/lock_file.h"
#include "records/logon_record.h"
#include "records/redo_log_file.h"
#include "tools/demo_data.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: diary-init [--require-passwords] [--demo] [--group GROUP] [FOLDER]\n"
    "\n"
    "Creates the password file vexapw.dat of a new diary in FOLDER (default: the\n"
    "current directory, created if missing).  The diary is then started in that\n"
    "folder.  An existing password file is never replaced.\n"
    "\n"
    "The system password (1 to 9 printable ASCII characters) is asked twice,\n"
    "without showing it, or taken from the environment variable\n"
    "DIARY_SYSTEM_PASSWORD for scripted installs.  Whoever logs on with it has\n"
    "full access to every user's data and to maintenance.\n"
    "\n"
    "  --require-passwords  every user must log on with user ID and password\n"
    "                       (otherwise no login is asked; this can be changed\n"
    "                       later in the diary's maintenance menu)\n"
    "  --demo               also five demonstration users with half a year of\n"
    "                       exercise each\n"
    "  --group GROUP        a folder shared by people with accounts of their own:\n"
    "                       of the group GROUP, mode 2770, its files 0660, and\n"
    "                       passwords required; for the person in charge (root,\n"
    "                       or the account that installed the programs), with the\n"
    "                       programs installed set-group-ID to GROUP (see the\n"
    "                       README, One folder, several accounts)\n"
    "  --help               this text\n"
    "  --version            the version\n";

constexpr std::size_t kMaxPassword = 9;

int Fail(const std::string& message, int code) {
  std::cerr << "diary-init: " << message << "\n";
  return code;
}

bool Acceptable(const std::string& password) {
  if (password.empty() || password.size() > kMaxPassword) return false;
  for (const char c : password) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

std::optional<std::string> SystemPassword(std::string& problem) {
  if (const char* from_environment = std::getenv("DIARY_SYSTEM_PASSWORD")) {
    if (Acceptable(from_environment)) return std::string(from_environment);
    problem = "DIARY_SYSTEM_PASSWORD must be 1 to 9 printable ASCII characters";
    return std::nullopt;
  }
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto first = program::ReadHiddenLine("System password: ");
    if (!first) {
      problem = "no terminal to ask the system password on; set DIARY_SYSTEM_PASSWORD";
      return std::nullopt;
    }
    if (!Acceptable(*first)) {
      std::cerr << "The system password must be 1 to 9 printable ASCII characters.\n";
      continue;
    }
    const auto second = program::ReadHiddenLine("The same again: ");
    if (second && *second == *first) return first;
    std::cerr << "The two did not match.\n";
  }
  problem = "no system password was given";
  return std::nullopt;
}

// The password file with its one logon record (record 0 is never used),
// readable by its owner only: it holds the system password.  Empty, or why
// it could not be made.
std::string WritePasswordFile(const std::string& path, const std::string& password, bool require, mode_t mode) {
  records::LogonRecord logon;
  logon.SystemPassword = password;
  logon.LogonUserId = 0;
  logon.LogonPassword = "";
  logon.RequirePasswords = require ? "Y" : "N";
  std::string bytes(records::LogonRecord::kSize, '\0');
  const records::LogonRecord::Bytes record = logon.Encode();
  bytes.append(record.begin(), record.end());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return "cannot create " + path + ": " + std::strerror(errno);
  const bool written = ::fchmod(fd, mode) == 0 &&
                       ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                       ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written) {
    const std::string why = std::strerror(errno);
    ::unlink(path.c_str());
    return "cannot write " + path + ": " + why;
  }
  return {};
}

// The update lock file with its header, made now rather than by the first
// change, so that readers find its change count from the start.  Empty, or
// why it could not be made.
std::string MakeLockFile(const std::string& folder, mode_t mode) {
  const std::string lock = folder + "/" + std::string(records::kUpdateLockFileName);
  const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return errno == EEXIST ? std::string() : "cannot create " + lock + ": " + std::strerror(errno);
  const bool made = ::fchmod(fd, mode) == 0 && ::ftruncate(fd, records::kLockFileHeader) == 0 && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !made) return "cannot write " + lock + ": " + std::strerror(errno);
  return {};
}

// The redo log, full size from the start: the first update then needs no
// new space in the folder.  Empty, or why it could not be made.
std::string MakeLog(const std::string& folder, mode_t mode) {
  const std::string log = folder + "/" + std::string(records::kRedoLogFileName);
  const int here = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (here < 0 || ::chdir(folder.c_str()) != 0) return "cannot enter " + folder + ": " + std::strerror(errno);
  records::MakeRedoLog();
  const bool made = ::chmod(std::string(records::kRedoLogFileName).c_str(), mode) == 0;
  const int error = errno;
  const bool back = ::fchdir(here) == 0;
  ::close(here);
  if (!made || !back) return "cannot make " + log + ": " + std::strerror(error);
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  bool require = false;
  bool demo = false;
  std::string folder = ".";
  bool folder_given = false;
  std::string group_name;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kHelp;
      return 0;
    }
    if (arg == "--version") {
      std::cout << "diary-init " << base::kVersion << "\n";
      return 0;
    }
    if (arg == "--require-passwords") {
      require = true;
    } else if (arg == "--demo") {
      demo = true;
    } else if (arg == "--group") {
      if (i + 1 >= argc) return Fail("--group needs the group's name (see --help)", 2);
      group_name = argv[++i];
    } else if (arg.starts_with("-") || folder_given) {
      return Fail("unexpected argument '" + std::string(arg) + "' (see --help)", 2);
    } else {
      folder = std::string(arg);
      folder_given = true;
    }
  }

  const bool shared = !group_name.empty();
  gid_t group = 0;
  if (shared) {
    if (demo) return Fail("--demo makes a folder of one's own; it does not go with --group", 2);
    const struct group* entry = ::getgrnam(group_name.c_str());
    if (entry == nullptr)
      return Fail("there is no group " + group_name + " (see the README, One folder, several accounts)", 2);
    group = entry->gr_gid;
    require = true;  // a shared folder always asks who works in it
  }
  const mode_t file_mode = shared ? 0660 : 0600;
  const std::string path = folder + "/" + std::string(records::kPasswordFileName);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return Fail(path + " already exists; it is not replaced", 1);
  std::string problem;
  const std::optional<std::string> password = SystemPassword(problem);
  if (!password) return Fail(problem, 2);
  if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
    return Fail("cannot create the folder " + folder + ": " + std::strerror(errno), 1);
  }
  if (shared) {
    // The folder first, so that every file made in it takes its group.
    if (::chown(folder.c_str(), static_cast<uid_t>(-1), group) != 0 || ::chmod(folder.c_str(), S_ISGID | 0770) != 0) {
      return Fail("cannot give " + folder + " to the group " + group_name + ": " + std::strerror(errno), 1);
    }
    struct stat made {};
    if (::stat(folder.c_str(), &made) != 0 || !records::IsSharedFolder(made, group)) {
      return Fail(
          folder + " would not count as shared: it must be owned by root or by the account that installed the programs",
          1);
    }
  }

  if (const std::string failed = WritePasswordFile(path, *password, require, file_mode); !failed.empty()) {
    return Fail(failed, 1);
  }
  std::cout << "Created " << path << (require ? " (passwords required)" : " (no login asked)") << ".\n";
  if (const std::string failed = MakeLockFile(folder, file_mode); !failed.empty()) return Fail(failed, 1);
  if (const std::string failed = MakeLog(folder, file_mode); !failed.empty()) return Fail(failed, 1);
  if (shared) {
    std::cout << folder << " is shared by the group " << group_name
              << " (mode 2770, files 0660): reach it only through the programs installed set-group-ID to it.\n";
  }
  if (demo) {
    if (::chdir(folder.c_str()) != 0) return Fail("cannot enter " + folder + ": " + std::strerror(errno), 1);
    const int entries = tools::WriteDemoUsers();
    std::cout << "Added 5 demonstration users (IDs 1 to 5) with " << entries << " exercise entries:\n"
              << tools::DemoUsersText();
  }
  return 0;
}
