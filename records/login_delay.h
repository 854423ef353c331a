#pragma once
// How long a try of a password waits after failed ones in a folder shared
// by accounts: three tries at once, then each one judged a little later
// than the one before, the wait doubling up to a minute, so that a script
// guesses a few passwords a minute instead of hundreds a second.  Whatever
// a slot holds (a clock set back, noise), a try is judged at most a minute
// from now.
#include <cstdint>

namespace records {

// One password's failed tries (login_failures.h keeps one for each).
struct FailureSlot {
  std::uint32_t count = 0;
  std::int64_t last_failure = 0;  // seconds since the epoch
  friend bool operator==(const FailureSlot&, const FailureSlot&) = default;
};

inline constexpr std::uint32_t kTriesWithoutWait = 3;
// Failures this long after the last one are forgotten.
inline constexpr std::int64_t kFailuresForgottenAfter = std::int64_t{15} * 60;
inline constexpr std::int64_t kLongestWait = 60;

// The slot as it counts at `now`: nothing once the failures are forgotten,
// and a last failure after `now` taken as now.
FailureSlot CountingAt(const FailureSlot& slot, std::int64_t now);

// Seconds from now until a try may be judged, 0 to kLongestWait: the
// count's n-th failure from the third on waits 2^(n-3) s after the last.
std::int64_t SecondsToWait(const FailureSlot& slot, std::int64_t now);

// The slot once a try judged at `now` failed.
FailureSlot AfterFailure(const FailureSlot& slot, std::int64_t now);

}  // namespace records
