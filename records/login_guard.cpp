/*
 * Wraps a password try in its wait and its log lines. AwaitJudgement comes first and has the try
 * counted as failed; after the comparison the caller reports Failed or Succeeded. The failures and
 * the log are held by reference and must outlive the guard.
 */
#include "records/login_guard.h"

#include <algorithm>

namespace records {

namespace {

std::string FromAccount() { return " from account " + platform::RealAccount(); }

}  // namespace

TryOf DiaryLoginTry(int user_id) {
  TryOf what{{kSystemPasswordSlot}, "user ID " + std::to_string(user_id)};
  // ID 7 gives slots 7 and 0, ID 0 just slot 0.
  if (user_id > kSystemPasswordSlot) what.slots.insert(what.slots.begin(), user_id);
  return what;
}

TryOf SystemPasswordTry() { return {{kSystemPasswordSlot}, "the system password"}; }

bool LoginGuard::AwaitJudgement(const TryOf& what, const WaitStep& step) {
  // A finished wait only leads back to TakeTry, which alone decides and counts.
  for (;;) {
    const TryGate gate = failures_.TakeTry(what.slots);
    if (gate.given_up) return false;
    if (gate.wait == 0) return true;
    log_.Write(platform::LogLevel::kWarning, "LOGIN DELAYED for " + what.subject + FromAccount() + ": " +
                                                 std::to_string(gate.wait) + " s after " +
                                                 std::to_string(gate.failures) + " failures");
    // Counted by the clock as it goes on: a clock set back meanwhile adds
    // no time to the wait.
    std::int64_t left = gate.wait;
    std::int64_t then = failures_.Now();
    while (left > 0) {
      if (!step(left)) return false;
      const std::int64_t now = failures_.Now();
      if (now > then) {
        const std::uint64_t passed = static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(then);
        // With 10 s left, a clock going from 100 to 101 leaves 9. Set back to 50 it takes nothing
        // off, and 51 then leaves 8. A jump far ahead is capped at what is left, so left ends at
        // 0.
        left -= static_cast<std::int64_t>(std::min<std::uint64_t>(passed, static_cast<std::uint64_t>(left)));
      }
      then = now;
    }
  }
}

// Only logs: the failure was already counted by TakeTry.
void LoginGuard::Failed(const TryOf& what) {
  log_.Write(platform::LogLevel::kNotice, "FAILED LOGIN for " + what.subject + FromAccount());
}

void LoginGuard::Succeeded(const TryOf& what, std::span<const int> right) {
  std::vector<int> also_counted;
  // For slots 7 and 0 with 7 right, slot 0 goes to also_counted and loses just this one failure.
  for (const int slot : what.slots) {
    if (std::find(right.begin(), right.end(), slot) == right.end()) also_counted.push_back(slot);
  }
  failures_.Succeeded(right, also_counted);
}

}  // namespace records
