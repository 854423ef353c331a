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

namespace records {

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
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    std::fprintf(stderr, "%s: the diary is already in use in this directory\n", program_invocation_short_name);
    platform::RunTimeIoError(platform::dos_error::kAccessDenied, name);
  }
}

UpdateLock::UpdateLock() {
  const std::string name(kUpdateLockFileName);
  // Made once and kept: a lock file that came and went could be locked by
  // two processes at once, each holding a different file of that name.
  fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0 && errno == ELOOP) platform::RunTimeIoError(platform::dos_error::kAccessDenied, name);
  if (fd_ < 0) platform::RunTimeIoError(platform::DosErrorFromErrno(errno, true), name);
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !IsPlainFile(st)) platform::RunTimeIoError(platform::dos_error::kAccessDenied, name);
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) platform::RunTimeIoError(platform::DosErrorFromErrno(errno, true), name);
  }
}

UpdateLock::~UpdateLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace records
