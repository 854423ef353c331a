#include "records/folder_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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
  const int fd = OpenDataFile(name, O_RDONLY);
  if (fd < 0) platform::RunTimeIoError(platform::dos_error::kFileNotFound, name, kNoDiaryHint);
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

namespace {

// The queue in front of the update lock, so that updates get it in the
// order they asked (flock alone hands it to whoever runs first, often the
// process that just let it go).  The lock file's first 8 bytes count the
// tickets; ticket t is byte 8 + t, held by its process from the moment it
// takes the ticket until it leaves.  A process waits until it can lock its
// predecessor's byte: that process has left, or died (the kernel lets the
// locks of a dead process go).  The flock after the queue is what keeps
// updates apart; the queue only orders them.
constexpr off_t kTicketCounter = 0;
constexpr off_t kFirstTicket = 8;

bool LockBytes(int fd, short type, off_t start, off_t length, bool wait) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = start;
  range.l_len = length;
  while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Takes the next ticket and holds its byte; the ticket.
std::uint64_t TakeTicket(int fd, const std::string& name) {
  if (!LockBytes(fd, F_WRLCK, kTicketCounter, kFirstTicket, true)) LockFailed(name);
  std::uint64_t ticket = 0;
  if (::pread(fd, &ticket, sizeof ticket, kTicketCounter) != static_cast<ssize_t>(sizeof ticket)) ticket = 0;
  const std::uint64_t next = ticket + 1;
  if (::pwrite(fd, &next, sizeof next, kTicketCounter) != static_cast<ssize_t>(sizeof next)) LockFailed(name);
  if (!LockBytes(fd, F_WRLCK, kFirstTicket + static_cast<off_t>(ticket), 1, false)) LockFailed(name);
  LockBytes(fd, F_UNLCK, kTicketCounter, kFirstTicket, false);
  return ticket;
}

}  // namespace

UpdateLock::UpdateLock(Waiting waiting) {
  const std::string name(kUpdateLockFileName);
  // Made once and kept: a lock file that came and went could be locked by
  // two processes at once, each holding a different file of that name.
  fd_ = OpenDataFile(name, O_RDWR | O_CREAT, 0600);
  if (fd_ < 0) platform::RunTimeIoError(platform::dos_error::kPathNotFound, name);  // the folder itself is gone
  const std::uint64_t ticket = TakeTicket(fd_, name);
  const off_t predecessor = kFirstTicket + static_cast<off_t>(ticket) - 1;
  // One step of the wait: the predecessor gone, then the lock itself.
  bool my_turn = ticket == 0;
  const auto try_once = [&](bool wait) {
    if (!my_turn) {
      if (!LockBytes(fd_, F_WRLCK, predecessor, 1, wait)) {
        if (errno != EAGAIN && errno != EACCES) LockFailed(name);
        return false;
      }
      LockBytes(fd_, F_UNLCK, predecessor, 1, false);
      my_turn = true;
    }
    if (wait) {
      if (!Flock(fd_, LOCK_EX)) LockFailed(name);
      return true;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK) LockFailed(name);
    return false;
  };
  held_ = try_once(false);
  if (!held_ && (waiting == Waiting::ToTheEnd || !update_waiting.wait)) held_ = try_once(true);
  if (!held_) {
    // Another update holds it, for a moment or (year-end, a large import)
    // for seconds: the person sees that and may give up.
    while (!held_ && update_waiting.wait()) held_ = try_once(false);
    if (update_waiting.ended) update_waiting.ended();
  }
  if (held_) RecoverUnderLock();
}

UpdateLock::~UpdateLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace records
