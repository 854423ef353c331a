/*
 * Works out password waits from a slot and the given time alone, keeping no state of its own.
 * SecondsToWait and AfterFailure both pass the slot through CountingAt first, so expired failures
 * and times in the future are settled before either uses them.
 */
#include "records/login_delay.h"

#include <algorithm>
#include <limits>

namespace records {

namespace {

// The wait after the count's last failure.
std::int64_t DelayAfter(std::uint32_t count) {
  if (count < kTriesWithoutWait) return 0;
  const std::uint32_t doublings = count - kTriesWithoutWait;
  // Three failures wait 1 s, four 2 s, eight 32 s, and nine or more the longest wait. Returning
  // here also keeps a huge count from shifting past the integer's width.
  if (doublings >= 6) return kLongestWait;
  return std::min<std::int64_t>(std::int64_t{1} << doublings, kLongestWait);
}

// now - last for last <= now, exact over the whole range of both.
std::uint64_t SecondsSince(std::int64_t last, std::int64_t now) {
  return static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(last);
}

}  // namespace

FailureSlot CountingAt(const FailureSlot& slot, std::int64_t now) {
  FailureSlot s = slot;
  s.last_failure = std::min(s.last_failure, now);
  if (s.count == 0 || SecondsSince(s.last_failure, now) >= static_cast<std::uint64_t>(kFailuresForgottenAfter)) {
    return {};
  }
  return s;
}

std::int64_t SecondsToWait(const FailureSlot& slot, std::int64_t now) {
  const FailureSlot s = CountingAt(slot, now);
  const std::int64_t delay = DelayAfter(s.count);
  const std::uint64_t since = SecondsSince(s.last_failure, now);
  return since >= static_cast<std::uint64_t>(delay) ? 0 : delay - static_cast<std::int64_t>(since);
}

FailureSlot AfterFailure(const FailureSlot& slot, std::int64_t now) {
  const FailureSlot s = CountingAt(slot, now);
  // Stays at the maximum, as wrapping to 0 would end the wait.
  const std::uint32_t count = s.count == std::numeric_limits<std::uint32_t>::max() ? s.count : s.count + 1;
  return {count, now};
}

}  // namespace records
