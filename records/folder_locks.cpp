#include "records/folder_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/io_error.h"
#include "records/file_names.h"
#include "records/password_file.h"
#include "records/record_file.h"
#include "records/user_update.h"

namespace records {

namespace {

int folder_fd = -1;  // the password file, held shared for the whole run
UpdateWaiting update_waiting;

bool Flock(int fd, int how) {
  while (::flock(fd, how) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

[[noreturn]] void LockFailed(const std::string& name) {
  platform::RunTimeIoError(platform::DosErrorFromErrno(errno, false), name);
}

}  // namespace

void LockDataDirectory() {
  const std::string name(kPasswordFileName);
  // The descriptor stays open, and the lock held, for the whole run.
  // O_NONBLOCK: a FIFO of that name must not make the diary wait for a writer.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0 && errno == ENOENT) {
    platform::RunTimeIoError(platform::dos_error::kFileNotFound, name, kNoDiaryHint);
  }
  if (fd < 0 && errno == ELOOP) platform::RunTimeIoError(platform::dos_error::kAccessDenied, name);
  if (fd < 0) platform::RunTimeIoError(platform::DosErrorFromErrno(errno, false), name);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !IsPlainFile(st)) {
    platform::RunTimeIoError(platform::dos_error::kAccessDenied, name);
  }
  if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) LockFailed(name);
    std::fprintf(stderr, "%s: year end processing is running in this folder; waiting until it is done...\n",
                 program_invocation_short_name);
    if (!Flock(fd, LOCK_SH)) LockFailed(name);
  }
  folder_fd = fd;
}

bool TakeDataDirectoryAlone() {
  if (folder_fd < 0) return true;  // a program that never took the folder
  if (::flock(folder_fd, LOCK_EX | LOCK_NB) == 0) return true;
  // A refused conversion may have let the shared lock go: take it again.
  if (!Flock(folder_fd, LOCK_SH)) LockFailed(std::string(kPasswordFileName));
  return false;
}

void ShareDataDirectory() {
  if (folder_fd >= 0 && !Flock(folder_fd, LOCK_SH)) LockFailed(std::string(kPasswordFileName));
}

void SetUpdateWaiting(UpdateWaiting waiting) { update_waiting = std::move(waiting); }

UpdateLock::UpdateLock(Waiting waiting) {
  const std::string name(kUpdateLockFileName);
  // Made once and kept: a lock file that came and went could be locked by
  // two processes at once, each holding a different file of that name.
  fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0 && errno == ELOOP) platform::RunTimeIoError(platform::dos_error::kAccessDenied, name);
  if (fd_ < 0) platform::RunTimeIoError(platform::DosErrorFromErrno(errno, true), name);
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !IsPlainFile(st)) platform::RunTimeIoError(platform::dos_error::kAccessDenied, name);
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    held_ = true;
    RecoverUnderLock();
    return;
  }
  if (errno != EWOULDBLOCK) LockFailed(name);
  if (waiting == Waiting::ToTheEnd || !update_waiting.wait) {
    if (!Flock(fd_, LOCK_EX)) LockFailed(name);
    held_ = true;
    RecoverUnderLock();
    return;
  }
  // Another update holds it, for a moment or (year-end, a large import) for
  // seconds: the person sees that and may give up.
  while (!held_) {
    if (!update_waiting.wait()) break;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
    } else if (errno != EWOULDBLOCK) {
      LockFailed(name);
    }
  }
  if (update_waiting.ended) update_waiting.ended();
  if (held_) RecoverUnderLock();
}

UpdateLock::~UpdateLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace records
