#include "records/lock_holder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "records/file_names.h"
#include "records/folder_calls.h"

namespace records {

namespace {

// The account of a process: the real user of /proc/PID/status.
std::string AccountOf(long pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Uid:", 0) != 0) continue;
    std::istringstream fields(line.substr(4));
    unsigned long uid = 0;
    if (!(fields >> uid)) break;
    if (const passwd* account = ::getpwuid(static_cast<uid_t>(uid))) return account->pw_name;
    return std::to_string(uid);
  }
  return "?";
}

}  // namespace

std::optional<LockHolder> LockHolderOf(std::string_view lock_file) {
  struct stat st {};
  if (LstatInFolder(std::string(lock_file), st) != 0) return std::nullopt;
  // The file as /proc/locks names it: major:minor in hex, the inode.
  char file[64];
  std::snprintf(file, sizeof file, "%02x:%02x:%lu", major(st.st_dev), minor(st.st_dev),
                static_cast<unsigned long>(st.st_ino));
  std::ifstream locks("/proc/locks");
  std::string line;
  std::optional<long> reader;
  while (std::getline(locks, line)) {
    // "1: FLOCK  ADVISORY  WRITE 12345 fe:00:11051411 0 EOF"
    std::istringstream fields(line);
    std::string number, kind, advisory, type, where;
    long pid = 0;
    if (!(fields >> number >> kind >> advisory >> type >> pid >> where)) continue;
    if (kind != "FLOCK" || where != file || pid <= 0) continue;
    if (type == "WRITE") return LockHolder{pid, AccountOf(pid)};
    if (!reader) reader = pid;
  }
  // No writer: a reader may hold it shared, for long when it was stopped.
  if (reader) return LockHolder{*reader, AccountOf(*reader)};
  return std::nullopt;
}

std::optional<LockHolder> UpdateLockHolder() { return LockHolderOf(kUpdateLockFileName); }

std::string LockHolderText(std::string_view lock_file) {
  const std::optional<LockHolder> holder = LockHolderOf(lock_file);
  return holder ? holder->account + ", process " + std::to_string(holder->pid) : std::string();
}

}  // namespace records
