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
#include "records/store.h"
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

// The folder of the new diary, reached once by its name and from then on
// through its descriptor only, so that nothing can move it or put a link in
// its place while the tool works: a link would aim the files, and with
// --group the change of group and mode, at a folder of another's choosing.
struct Place {
  int holder = -1;   // the folder that holds it
  std::string name;  // its name there; empty: reached directly ("." or "..")
  int fd = -1;       // the folder; -1 while it is yet to be made
  ~Place() {
    if (fd >= 0) ::close(fd);
    if (holder >= 0) ::close(holder);
  }
};

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool OfAnotherAccount(const struct stat& st) { return st.st_uid != 0 && st.st_uid != ::geteuid(); }

// Why a folder must not hold the diary's: another account owns it, or
// could rename what is in it.  A sticky folder (/tmp) lets nobody rename
// or remove what is not theirs.  Empty when it may.
std::string Unsafe(const struct stat& st, std::string_view what) {
  if (OfAnotherAccount(st)) return std::string(what) + " belongs to another account";
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return std::string(what) + " can be written by other accounts (mode " + mode + ")";
  }
  return {};
}

// The folders further up, to the root: another account that could rename
// one of them could put a folder of its own in the diary's place later.
// Empty when none could.
std::string UnsafeAbove(int holder, const std::string& folder) {
  struct stat here {};
  if (::fstat(holder, &here) != 0) return "cannot look at the folders above " + folder + ": " + std::strerror(errno);
  int fd = ::openat(holder, "..", kFolderFlags);
  for (;;) {
    struct stat up {};
    if (fd < 0 || ::fstat(fd, &up) != 0) {
      std::string why = "cannot look at the folders above " + folder + ": " + std::strerror(errno);
      if (fd >= 0) ::close(fd);
      return why;
    }
    if (up.st_dev == here.st_dev && up.st_ino == here.st_ino) break;  // the root is its own parent
    if (std::string why = Unsafe(up, "a folder above " + folder); !why.empty()) {
      ::close(fd);
      return why;
    }
    here = up;
    const int next = ::openat(fd, "..", kFolderFlags);
    ::close(fd);
    fd = next;
  }
  ::close(fd);
  return {};
}

// Opens the folder that is to hold the diary, and the one that holds it,
// never following a link at the end of the path.  Empty, or why not.
std::string OpenPlace(std::string folder, Place& place) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();  // a trailing slash follows a link
  const std::size_t slash = folder.rfind('/');
  const std::string last = slash == std::string::npos ? folder : folder.substr(slash + 1);
  if (last == "." || last == ".." || folder == "/") {
    place.fd = ::open(folder.c_str(), kFolderFlags);
    if (place.fd < 0) return "cannot open the folder " + folder + ": " + std::strerror(errno);
    place.holder = ::openat(place.fd, "..", kFolderFlags);
  } else {
    const std::string holder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    place.holder = ::open(holder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (place.holder < 0) return "cannot create the folder " + folder + ": " + std::strerror(errno);
    place.name = last;
    place.fd = ::openat(place.holder, last.c_str(), kFolderFlags);
    struct stat st {};
    if (place.fd < 0 && ::fstatat(place.holder, last.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (!S_ISLNK(st.st_mode)) return "cannot open the folder " + folder + ": " + std::strerror(ENOTDIR);
      return folder + " is a symbolic link: diary-init never follows one; name the folder itself";
    }
    if (place.fd < 0 && errno != ENOENT) return "cannot open the folder " + folder + ": " + std::strerror(errno);
  }
  struct stat st {};
  if (place.holder < 0 || ::fstat(place.holder, &st) != 0) {
    return "cannot look at the folder holding " + folder + ": " + std::strerror(errno);
  }
  if (std::string why = Unsafe(st, "the folder holding " + folder); !why.empty()) return why;
  if (std::string why = UnsafeAbove(place.holder, folder); !why.empty()) return why;
  if (place.fd >= 0 && (::fstat(place.fd, &st) != 0 || OfAnotherAccount(st))) {
    return folder + " belongs to another account";
  }
  return {};
}

// The folder made where it was missing, and opened.  Empty, or why not.
std::string MakeFolder(const std::string& folder, Place& place) {
  if (place.fd >= 0) return {};
  if (::mkdirat(place.holder, place.name.c_str(), 0755) != 0 && errno != EEXIST) {
    return "cannot create the folder " + folder + ": " + std::strerror(errno);
  }
  place.fd = ::openat(place.holder, place.name.c_str(), kFolderFlags);
  if (place.fd < 0) return "cannot open the folder " + folder + ": " + std::strerror(errno);
  struct stat st {};
  if (::fstat(place.fd, &st) != 0 || OfAnotherAccount(st)) {
    return folder + " belongs to another account";
  }
  return {};
}

// One file of the new diary, made in the folder with its mode: the tool's
// own, never one found there.  Its descriptor, or -1 with errno.
int MakeFile(int folder, std::string_view name, mode_t mode) {
  const int fd =
      ::openat(folder, std::string(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd >= 0 && ::fchmod(fd, mode) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// The password file with its one logon record (record 0 is never used),
// readable by its owner only: it holds the system password.  Empty, or why
// it could not be made.
std::string WritePasswordFile(int folder, const std::string& path, const std::string& password, bool require,
                              mode_t mode) {
  records::LogonRecord logon;
  logon.SystemPassword = password;
  logon.LogonUserId = 0;
  logon.LogonPassword = "";
  logon.RequirePasswords = require ? "Y" : "N";
  std::string bytes(records::LogonRecord::kSize, '\0');
  const records::LogonRecord::Bytes record = logon.Encode();
  bytes.append(record.begin(), record.end());
  const int fd = MakeFile(folder, records::kPasswordFileName, mode);
  if (fd < 0) return "cannot create " + path + ": " + std::strerror(errno);
  const bool written =
      ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written) {
    const std::string why = std::strerror(errno);
    ::unlinkat(folder, std::string(records::kPasswordFileName).c_str(), 0);
    return "cannot write " + path + ": " + why;
  }
  return {};
}

// The update lock file with its header, made now rather than by the first
// change, so that readers find its change count from the start.  Empty, or
// why it could not be made.
std::string MakeLockFile(int folder, const std::string& folder_name, mode_t mode) {
  const std::string lock = folder_name + "/" + std::string(records::kUpdateLockFileName);
  const int fd = MakeFile(folder, records::kUpdateLockFileName, mode);
  if (fd < 0) return errno == EEXIST ? std::string() : "cannot create " + lock + ": " + std::strerror(errno);
  const bool made = ::ftruncate(fd, records::kLockFileHeader) == 0 && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !made) return "cannot write " + lock + ": " + std::strerror(errno);
  return {};
}

// The redo log, full size from the start: the first update then needs no
// new space in the folder.  Made in the current folder, which is the new
// diary's.  Empty, or why it could not be made.
std::string MakeLog(records::Store& store, const std::string& folder_name, mode_t mode) {
  const std::string log = folder_name + "/" + std::string(records::kRedoLogFileName);
  store.Log().Make();
  const int fd = ::open(std::string(records::kRedoLogFileName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  const bool made = fd >= 0 && ::fchmod(fd, mode) == 0;
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (!made) return "cannot make " + log + ": " + std::strerror(error);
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
  Place place;
  if (const std::string refused = OpenPlace(folder, place); !refused.empty()) return Fail(refused, 1);
  struct stat st {};
  if (place.fd >= 0 &&
      ::fstatat(place.fd, std::string(records::kPasswordFileName).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    return Fail(path + " already exists; it is not replaced", 1);
  }
  std::string problem;
  const std::optional<std::string> password = SystemPassword(problem);
  if (!password) return Fail(problem, 2);
  if (const std::string failed = MakeFolder(folder, place); !failed.empty()) return Fail(failed, 1);
  if (shared) {
    // The folder first, so that every file made in it takes its group.
    if (::fchown(place.fd, static_cast<uid_t>(-1), group) != 0 || ::fchmod(place.fd, S_ISGID | 0770) != 0) {
      return Fail("cannot give " + folder + " to the group " + group_name + ": " + std::strerror(errno), 1);
    }
    struct stat made {};
    if (::fstat(place.fd, &made) != 0 || !records::IsSharedFolder(made, group)) {
      return Fail(
          folder + " would not count as shared: it must be owned by root or by the account that installed the programs",
          1);
    }
  }

  if (const std::string failed = WritePasswordFile(place.fd, path, *password, require, file_mode); !failed.empty()) {
    return Fail(failed, 1);
  }
  std::cout << "Created " << path << (require ? " (passwords required)" : " (no login asked)") << ".\n";
  if (const std::string failed = MakeLockFile(place.fd, folder, file_mode); !failed.empty()) return Fail(failed, 1);
  if (::fchdir(place.fd) != 0) return Fail("cannot enter " + folder + ": " + std::strerror(errno), 1);
  // The new folder has no other program yet.
  records::Store store;
  if (const std::string failed = MakeLog(store, folder, file_mode); !failed.empty()) return Fail(failed, 1);
  if (shared) {
    std::cout << folder << " is shared by the group " << group_name
              << " (mode 2770, files 0660): reach it only through the programs installed set-group-ID to it.\n";
  }
  if (demo) {
    const int entries = tools::WriteDemoUsers(store);
    std::cout << "Added 5 demonstration users (IDs 1 to 5) with " << entries << " exercise entries:\n"
              << tools::DemoUsersText();
  }
  return 0;
}
