/*
 * Keeps failed tries in a file of fixed-size slots that several processes read and change in turn.
 * A look or change builds a HeldFile, which opens the file, takes a shared or exclusive flock and
 * drops it when it goes out of scope. TakeTry counts the failure before the password is compared;
 * Succeeded takes it back afterwards and is to be called only for a right password. CountingAt,
 * SecondsToWait and AfterFailure decide what a stored slot means at a given time, and the code
 * here stores what they return.
 */
#include "records/login_failures.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "platform/io_error.h"
#include "records/file_names.h"
#include "records/folder_calls.h"
#include "records/folder_locks.h"
#include "records/folder_sharing.h"
#include "records/little_endian.h"
#include "records/lock_waiting.h"
#include "records/record_file.h"

namespace records {

namespace {

[[noreturn]] void Stop(int error, bool writing) {
  platform::RunTimeIoError(platform::DosErrorFromErrno(error, writing), kLoginFailuresFileName);
}

// Keeps offsets inside the table: slot 999 starts at byte 15984 and ends the file at 16000. A
// negative slot would give a negative offset.
bool ValidSlot(int slot) { return slot >= kSystemPasswordSlot && slot <= kLastFailureSlot; }

off_t SlotAt(int slot) { return static_cast<off_t>(slot) * static_cast<off_t>(kFailureSlotBytes); }

// The file open and locked for one look or change; closing lets the lock go.
class HeldFile {
 public:
  enum class Use { kLook, kChange };

  HeldFile(Use use, const UpdateWaiting& waiting) {
    const std::string name(kLoginFailuresFileName);
    const bool writable = use == Use::kChange;
    fd_ = writable ? OpenOrMake(name) : OpenDataFile(name, O_RDONLY);
    if (fd_ < 0) {
      // Held() is true here although no lock exists, so Read must check fd_ itself.
      held_ = true;  // no file: no failures, nothing to hold
      return;
    }
    const int op = writable ? LOCK_EX : LOCK_SH;
    // LOCK_NB leaves the waiting to WaitForLock, which can then let the person give up. A lock
    // held elsewhere or an interrupted call gives false, not yet; other errors stop the program.
    held_ = WaitForLock(name, waiting, [this, op] {
      if (::flock(fd_, op | LOCK_NB) == 0) return true;
      if (errno != EWOULDBLOCK && errno != EINTR) Stop(errno, false);
      return false;
    });
  }
  ~HeldFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice and drop the lock while the other object still
  // relied on it.
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  bool Held() const { return held_; }

  FailureSlot Read(int slot) const {
    if (fd_ < 0) return {};
    FailureSlotBytes bytes{};
    std::size_t done = 0;
    // pread may return less than asked, so the loop goes on until the slot is full or the file
    // ends. In a file of 40 bytes slot 2 starts at 32: 8 bytes arrive, then 0, and the short span
    // decodes as no failures.
    while (done < bytes.size()) {
      const ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done, SlotAt(slot) + static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Stop(errno, false);
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return DecodeFailureSlot(std::span<const std::uint8_t>(bytes.data(), done));
  }

  // Needs a HeldFile made with kChange. Writing beyond the end is fine: slot 5 in an empty file
  // makes it 96 bytes long, and the gap before it reads as zeros, that is count 0 and time 0.
  void Write(int slot, const FailureSlot& value) const {
    const FailureSlotBytes bytes = EncodeFailureSlot(value);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n =
          ::pwrite(fd_, bytes.data() + done, bytes.size() - done, SlotAt(slot) + static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      // A pwrite that moves nothing sets no errno, so it is reported as a full disk instead of
      // looping forever.
      if (n <= 0) Stop(n < 0 ? errno : ENOSPC, true);
      done += static_cast<std::size_t>(n);
    }
  }

 private:
  // Made afresh with the mode of the folder's data files, whatever the umask.
  static int OpenOrMake(const std::string& name) {
    for (;;) {
      const int fd = OpenDataFile(name, O_RDWR);
      if (fd >= 0) return fd;
      const mode_t mode = NewDataFileMode();
      // O_EXCL lets just one of two racing processes make the file, so only the maker sets its
      // mode.
      const int made = OpenInFolder(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (made >= 0) {
        if (::fchmod(made, mode) != 0) Stop(errno, true);
        return made;
      }
      if (errno != EEXIST) Stop(errno, true);  // made by another process meanwhile: opened again
    }
  }

  int fd_ = -1;
  bool held_ = false;
};

}  // namespace

FailureSlotBytes EncodeFailureSlot(const FailureSlot& slot) {
  // The three puts must add up to 16 bytes, or the copy below would overrun the array.
  std::vector<std::uint8_t> out;
  PutLittleEndian(out, slot.count, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, static_cast<std::uint64_t>(slot.last_failure), 8);
  FailureSlotBytes bytes{};
  std::copy(out.begin(), out.end(), bytes.begin());
  return bytes;
}

FailureSlot DecodeFailureSlot(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFailureSlotBytes) return {};
  return {static_cast<std::uint32_t>(GetLittleEndian(bytes, kFailureCountAt, 4)),
          static_cast<std::int64_t>(GetLittleEndian(bytes, kLastFailureAt, 8))};
}

std::int64_t SystemClock() { return static_cast<std::int64_t>(std::time(nullptr)); }

LoginFailures::LoginFailures(Clock clock, UpdateWaiting waiting)
    : clock_(std::move(clock)), waiting_(std::move(waiting)) {}

TryGate LoginFailures::TakeTry(std::span<const int> slots) {
  // Where no try can be counted none is judged: guessing would be free.
  if (!MayChangeFolder()) return {.given_up = true};
  const HeldFile file(HeldFile::Use::kChange, waiting_);
  if (!file.Held()) return {.given_up = true};
  // Read after the lock is won, since waiting for it may have taken a while; the one value then
  // serves all slots.
  const std::int64_t now = clock_();
  TryGate gate;
  // Two passes: all slots are looked at before one is counted. With slots 7 and 0, where only 0
  // has 30 s to wait, the try returns wait 30 and slot 7 gains no failure.
  std::vector<std::pair<int, FailureSlot>> counting;
  for (const int slot : slots) {
    if (!ValidSlot(slot)) continue;
    const FailureSlot stored = file.Read(slot);
    const FailureSlot now_counting = CountingAt(stored, now);
    // A last failure after now (a clock set back, noise) is now from here
    // on, so that the wait it makes is over within a minute for good.
    if (now_counting != stored) file.Write(slot, now_counting);
    const std::int64_t wait = SecondsToWait(now_counting, now);
    // Strictly greater, so of two equal waits the first slot's count is the one reported.
    if (wait > gate.wait) gate = {false, wait, now_counting.count};
    counting.emplace_back(slot, now_counting);
  }
  if (gate.wait > 0) return gate;
  for (const auto& [slot, value] : counting) {
    const FailureSlot failed = AfterFailure(value, now);
    file.Write(slot, failed);
    gate.failures = std::max(gate.failures, failed.count);
  }
  return gate;
}

void LoginFailures::Succeeded(std::span<const int> right, std::span<const int> also_counted) {
  if (!MayChangeFolder()) return;
  const HeldFile file(HeldFile::Use::kChange, waiting_);
  if (!file.Held()) return;  // given up: the failures stay counted
  const std::int64_t now = clock_();
  // The right slots are cleared last, so a slot in both lists ends up empty.
  for (const int slot : also_counted) {
    if (!ValidSlot(slot)) continue;
    // Failures counted meanwhile by others stay.
    FailureSlot counting = CountingAt(file.Read(slot), now);
    // The count is unsigned: taking 1 from 0 would give 4294967295 failures. It can be 0 here when
    // another process has cleared the slot meanwhile.
    if (counting.count > 0) --counting.count;
    // At 0 the time of the last failure goes too, leaving a wholly empty slot.
    file.Write(slot, counting.count == 0 ? FailureSlot{} : counting);
  }
  for (const int slot : right) {
    if (ValidSlot(slot) && file.Read(slot) != FailureSlot{}) file.Write(slot, {});
  }
}

// An empty slot also stands for a number out of range, a file that did not open and a wait given
// up; the caller cannot tell these apart.
FailureSlot LoginFailures::Slot(int slot) const {
  if (!ValidSlot(slot)) return {};
  const HeldFile file(HeldFile::Use::kLook, waiting_);
  return file.Held() ? file.Read(slot) : FailureSlot{};
}

}  // namespace records
