#include "records/store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/io_error.h"
#include "records/file_names.h"
#include "records/folder_locks.h"
#include "records/password_file.h"
#include "records/record_file.h"
#include "records/transaction.h"
#include "records/user_update.h"

namespace records {

namespace {

bool Flock(int fd, int how) {
  while (::flock(fd, how) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

[[noreturn]] void FolderLockFailed() {
  platform::RunTimeIoError(platform::DosErrorFromErrno(errno, false), std::string(kPasswordFileName));
}

}  // namespace

Store::~Store() {
  if (folder_fd_ >= 0) ::close(folder_fd_);  // which lets the folder lock go
}

void Store::LockFolder() {
  const std::string name(kPasswordFileName);
  // The lock is of the open file, which the store keeps: a second open of
  // the file would lock against this one, so there is one for the store,
  // which year-end makes exclusive for a while.
  const int fd = OpenDataFile(name, O_RDONLY);
  if (fd < 0) platform::RunTimeIoError(platform::dos_error::kFileNotFound, name, kNoDiaryHint);
  // Held alone only by a year-end, which the waiting line names.
  WaitForLockOrStop(name, run_waiting_, [&] {
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) FolderLockFailed();
    return false;
  });
  if (folder_fd_ >= 0) ::close(folder_fd_);
  folder_fd_ = fd;
}

bool Store::TakeFolderAlone() {
  if (folder_fd_ < 0) return true;  // a program that never took the folder
  if (::flock(folder_fd_, LOCK_EX | LOCK_NB) == 0) return true;
  // A refused conversion may have let the shared lock go: take it again.
  if (!Flock(folder_fd_, LOCK_SH)) FolderLockFailed();
  return false;
}

void Store::ShareFolder() {
  if (folder_fd_ >= 0 && !Flock(folder_fd_, LOCK_SH)) FolderLockFailed();
}

bool Store::LeavingLast() {
  if (folder_fd_ < 0 || ::flock(folder_fd_, LOCK_EX | LOCK_NB) != 0) return false;
  // Shared again at once: a program that starts meanwhile need not wait
  // for what the leaving one still does under the update lock.
  return Flock(folder_fd_, LOCK_SH);
}

void Store::Recover() {
  if (!MayChangeFolder()) {
    // Leftovers of an update that never reached its decision harm no
    // reader; a decided copy not carried out would show a half-made
    // state.  What the log holds is laid over what is read.
    if (DecisionToFinish()) {
      platform::RunTimeIoError(platform::dos_error::kAccessDenied, kCommitFileName, kUnfinishedUpdateHint);
    }
    overlaid_ = true;
    return;
  }
  ChangeWatch watch;
  const std::optional<std::uint64_t> count = watch.Now();
  const bool odd = count && *count % 2 != 0;
  // After a power cut nothing in memory tells what the disk lost, and the
  // programs already in the folder may be ones that could not write it in
  // (a viewer that may only read, a check): whatever the log holds is
  // written again before this program reads, under the update lock, which
  // keeps it apart from every live update.  The first program alone in the
  // folder checkpoints too.
  const bool alone = TakeFolderAlone();
  if (odd || log_.HoldsRecords() || LeftoversInTheFolder()) {
    Transaction tx(*this);
    // Odd while the log is written in beside other programs, so that a
    // reader among them never takes a user's files from the middle of it.
    if (!alone) tx.Count().MakeOdd();
    RecoverEverything(tx);
    if (alone) log_.Checkpoint(false, tx.Count());
  }
  if (alone) ShareFolder();
}

void Store::CheckpointAtLeaving() {
  if (!LeavingLast() || !MayChangeFolder() || !log_.HoldsRecords()) return;
  Transaction tx(*this);
  log_.Checkpoint(false, tx.Count());
}

UpdateWaiting Store::SetRunWaiting(UpdateWaiting waiting) {
  return std::exchange(run_waiting_, waiting.wait ? std::move(waiting) : LineOnStandardError());
}

const LogOverlay* Store::OverlayAt(std::optional<std::uint64_t> count) {
  if (!overlaid_) return nullptr;
  overlay_.Follow(log_, count);
  return &overlay_;
}

}  // namespace records
