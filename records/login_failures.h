#pragma once
// The failure-count file vexa.try of a folder shared by accounts: the
// failed tries of each password, counted across every process, so that
// starting a program again starts no guessing afresh (login_delay.h says
// how long a try then waits).  It never holds a password or a hash of one.
//
//   slot s at byte 16 * s: s = 0 the system password, s = N user ID N
//     bytes 0..3    the failures counted (u32)
//     bytes 4..7    spare, zero
//     bytes 8..15   the time of the last failure, seconds since the epoch (i64)
//   little-endian.  A slot beyond the end of the file (none, or cut short)
//   holds no failures.
//
// Every look and change takes the file's lock (flock) for that one read
// and write, never while a person types or waits.  Mode 0600, 0660 in a
// shared folder, made by the first try.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "records/login_delay.h"

#include "records/lock_waiting.h"

namespace records {

inline constexpr int kSystemPasswordSlot = 0;
inline constexpr int kLastFailureSlot = 999;  // the last user ID
inline constexpr std::size_t kFailureSlotBytes = 16;
inline constexpr std::size_t kFailureCountAt = 0;
inline constexpr std::size_t kFailureSpareAt = 4;
inline constexpr std::size_t kLastFailureAt = 8;
static_assert(kFailureSpareAt == kFailureCountAt + sizeof(std::uint32_t));
static_assert(kLastFailureAt == kFailureSpareAt + sizeof(std::uint32_t));
static_assert(kFailureSlotBytes == kLastFailureAt + sizeof(std::int64_t));

using FailureSlotBytes = std::array<std::uint8_t, kFailureSlotBytes>;
FailureSlotBytes EncodeFailureSlot(const FailureSlot& slot);
// Fewer bytes than a slot (the file cut short in it) hold no failures.
FailureSlot DecodeFailureSlot(std::span<const std::uint8_t> bytes);

// Seconds since the epoch; tests give a clock of their own.
using Clock = std::function<std::int64_t()>;
std::int64_t SystemClock();

// What the file says of a try.
struct TryGate {
  bool given_up = false;       // the person gave up waiting for another process's hold on the file
  std::int64_t wait = 0;       // seconds until the try may be judged; 0: judged now
  std::uint32_t failures = 0;  // the count that makes the wait, or the largest once counted
};

class LoginFailures {
 public:
  // Its waits for another process's look or change wait as `waiting` says.
  explicit LoginFailures(Clock clock = SystemClock, UpdateWaiting waiting = {});

  std::int64_t Now() const { return clock_(); }

  // Under the lock, for the slots a try may open (0..999): when every one
  // may be judged now, the try is counted at once as a failure in each, so
  // that a process killed before the password is compared has used its
  // try, and wait is 0; otherwise nothing is counted and wait is the
  // longest.  A folder this process may not change keeps no counts, so no
  // try is judged there (given_up).
  TryGate TakeTry(std::span<const int> slots);

  // After a right password: the slots of that password hold no failures,
  // and the try is taken back from the other slots it was counted in (a
  // personal password typed right is no failure of the system password).
  void Succeeded(std::span<const int> right, std::span<const int> also_counted = {});

  // A slot as the file holds it.
  FailureSlot Slot(int slot) const;

 private:
  Clock clock_;
  UpdateWaiting waiting_;
};

}  // namespace records
