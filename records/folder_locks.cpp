#include "records/folder_locks.h"

#include "records/folder_calls.h"
#include "records/folder_sharing.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/io_error.h"
#include "records/file_names.h"
#include "records/lock_file.h"
#include "records/password_file.h"
#include "records/record_file.h"

namespace records {

namespace {

[[noreturn]] void LockFailed(const std::string& name) {
  platform::RunTimeIoError(platform::DosErrorFromErrno(errno, false), name);
}

}  // namespace

namespace {

// The queue in front of the update lock, so that updates get it in the
// order they asked (flock alone hands it to whoever runs first, often the
// process that just let it go).  The lock file counts the tickets; ticket t
// is a byte of its own (records/lock_file.h), held by its process from the
// moment it takes the ticket until it leaves.  A process waits until it can
// lock its predecessor's byte: that process has left, or died (the kernel
// lets the locks of a dead process go).  The flock after the queue is what
// keeps updates apart; the queue only orders them, so that a lock file of
// any content at worst gives up the order, never the exclusion.
constexpr off_t kCounterBytes = kChangeCountAt - kTicketCounterAt;

// How long the queue's order is kept behind a predecessor that waits itself.
constexpr auto kQueueTrust = std::chrono::seconds(1);

off_t TicketByte(std::uint64_t ticket) { return kFirstTicketAt + static_cast<off_t>(ticket % kTickets); }

bool LockBytes(int fd, short type, off_t start, off_t length) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = start;
  range.l_len = length;
  while (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool HeldByAnother(int error) { return error == EAGAIN || error == EACCES; }

// Gives the lock file its header where it is shorter (a new file, or one
// cut short); the view of the change count needs it.  Never makes it shorter.
void GiveHeader(int fd, const std::string& name) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) LockFailed(name);
  if (st.st_size < kLockFileWithHint && ::ftruncate(fd, kLockFileWithHint) != 0) {
    platform::RunTimeIoError(platform::DosErrorFromErrno(errno, true), name);
  }
}

// Takes the next ticket and holds its byte; the ticket.  A ticket whose
// byte another process still holds (the count started again, or was
// changed by hand) is passed over.
std::uint64_t TakeTicket(int fd, const std::string& name, const UpdateWaiting& waiting) {
  WaitForLockOrStop(name, waiting, [&] {
    if (LockBytes(fd, F_WRLCK, kTicketCounterAt, kCounterBytes)) return true;
    if (!HeldByAnother(errno)) LockFailed(name);
    return false;
  });
  GiveHeader(fd, name);
  std::uint64_t ticket = 0;
  if (::pread(fd, &ticket, sizeof ticket, kTicketCounterAt) != static_cast<ssize_t>(sizeof ticket) ||
      ticket >= kTickets) {
    ticket = 0;
  }
  // Each live process holds one byte at most: a free one is near.
  for (std::uint64_t passed = 0; !LockBytes(fd, F_WRLCK, TicketByte(ticket), 1); ++passed) {
    if (!HeldByAnother(errno) || passed == kTickets) LockFailed(name);
    ticket = (ticket + 1) % kTickets;
  }
  const std::uint64_t next = (ticket + 1) % kTickets;
  if (::pwrite(fd, &next, sizeof next, kTicketCounterAt) != static_cast<ssize_t>(sizeof next)) {
    platform::RunTimeIoError(platform::DosErrorFromErrno(errno, true), name);
  }
  LockBytes(fd, F_UNLCK, kTicketCounterAt, kCounterBytes);
  return ticket;
}

// Whether the name still leads to the file open on fd: one that was
// removed or replaced while this process waited locks nobody out.
bool StillTheLockFile(int fd, const std::string& name) {
  struct stat open_file {};
  struct stat named {};
  return ::fstat(fd, &open_file) == 0 && LstatInFolder(name, named) == 0 && open_file.st_dev == named.st_dev &&
         open_file.st_ino == named.st_ino;
}

}  // namespace

LockDescriptor::~LockDescriptor() {
  if (fd >= 0) ::close(fd);  // closing lets every lock on it go
}

UpdateLock::UpdateLock(Store& store, const UpdateWaiting& waiting) {
  const std::string name(kUpdateLockFileName);
  for (;;) {
    // Made once and kept: a lock file that came and went could be locked
    // by two processes at once, each holding a different file of that name.
    fd_.fd = OpenDataFile(name, O_RDWR | O_CREAT, NewDataFileMode());
    if (fd_.fd < 0) platform::RunTimeIoError(platform::dos_error::kPathNotFound, name);  // the folder itself is gone
    if (!Take(store, waiting, name)) return;
    if (StillTheLockFile(fd_.fd, name)) break;
    ::close(fd_.fd);
    fd_.fd = -1;
  }
  count_.emplace(fd_.fd, store.CountView());
}

bool UpdateLock::Take(const Store& store, const UpdateWaiting& waiting, const std::string& name) {
  const int fd = fd_.fd;
  const std::uint64_t ticket = TakeTicket(fd, name, store.Waiting({}));
  const off_t predecessor = TicketByte(ticket + kTickets - 1);
  // One step of the wait, never blocking: the predecessor gone, then the
  // lock itself.  Another update holds it for a moment, or (year-end, a
  // large import, a process stopped) for long: the person sees whose it is.
  // A predecessor that waits longer than kQueueTrust may itself be stopped
  // in the queue, where nobody could name it: the order is given up then,
  // never the lock.
  bool my_turn = ticket == 0;
  const auto queued_since = std::chrono::steady_clock::now();
  const auto take_now = [&] {
    if (!my_turn) {
      if (!LockBytes(fd, F_WRLCK, predecessor, 1)) {
        if (!HeldByAnother(errno)) LockFailed(name);
        if (std::chrono::steady_clock::now() - queued_since < kQueueTrust) return false;
      } else {
        LockBytes(fd, F_UNLCK, predecessor, 1);
      }
      my_turn = true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) LockFailed(name);
    return false;
  };
  if (waiting.wait) {
    held_ = WaitForLock(name, waiting, take_now);
  } else {
    WaitForLockOrStop(name, store.Waiting({}), take_now);
    held_ = true;
  }
  return held_;
}

bool MayChangeFolder() {
  if (AccessInFolder(".", W_OK) != 0) return false;
  const std::string name(kUpdateLockFileName);
  return AccessInFolder(name, W_OK) == 0 || errno == ENOENT;
}

ReadLock::ReadLock(Store& store) {
  const std::string name(kUpdateLockFileName);
  fd_.fd = OpenDataFile(name, O_RDONLY);
  if (fd_.fd < 0) return;  // no update has ever begun here
  const int fd = fd_.fd;
  WaitForLockOrStop(name, store.Waiting({}), [&] {
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) LockFailed(name);
    return false;
  });
}

bool ReadLock::CutShort() const {
  std::uint64_t count = 0;
  return fd_.fd >= 0 && ::pread(fd_.fd, &count, sizeof count, kChangeCountAt) == sizeof count && count % 2 != 0;
}

}  // namespace records
