#pragma once
// A try of a password in a folder shared by accounts: judged only when the
// failure-count file lets it (login_failures.h), the wait counted down
// meanwhile, and every failure and every wait told to the system's log.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/auth_log.h"
#include "records/login_failures.h"

namespace records {

// What a try may open: the slots that gate it and count it, and how the log names it.
struct TryOf {
  std::vector<int> slots;
  std::string subject;
};

// A login of the diary with an ID: N >= 1 opens with N's personal password
// or the system password, so both slots hold it back; ID 0 the system
// password only.
TryOf DiaryLoginTry(int user_id);
// The system password that labels and the tools ask for.
TryOf SystemPasswordTry();

// One step of a wait: told the seconds still to wait, it waits about one
// of them and says false when the person gives up.
using WaitStep = std::function<bool(std::int64_t seconds_left)>;

class LoginGuard {
 public:
  LoginGuard(LoginFailures& failures, platform::AuthLog& log) : failures_(failures), log_(log) {}

  // Waits, step by step, until the try may be judged; from then on it is
  // counted as failed until Succeeded says otherwise.  Each wait may be
  // followed by another: a process elsewhere may have failed meanwhile.
  // False when the person gave up, nothing counted.
  bool AwaitJudgement(const TryOf& what, const WaitStep& step);
  void Failed(const TryOf& what);
  // The password of `right` (some of the try's slots) was typed: those
  // slots hold no failures, and the try no longer counts in the others.
  void Succeeded(const TryOf& what, std::span<const int> right);

 private:
  LoginFailures& failures_;
  platform::AuthLog& log_;
};

}  // namespace records
