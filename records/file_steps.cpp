#include "records/file_steps.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace records {

namespace {

// A test's plan for this process's file steps and its two moments.  One for
// the process, global as the disk it stands for: every file operation of
// every update takes its steps from it, and a test's forked children carry
// it with them.  The one mutable global of the data layer.
struct FaultPlan {
  long steps = 0;
  long fault_step = 0;
  StepFault fault_kind = StepFault::Fail;
  int fault_signal = 0;
  std::function<void()> between_opens;
  std::function<void()> between_looks;
  std::function<void()> at_decision;
  std::function<void(const FileStep&)> recorder;
  std::function<void(std::string_view, std::string_view)> folder_call_watcher;
};
FaultPlan plan;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): see above

}  // namespace

void SetAtDecision(std::function<void()> hook) { plan.at_decision = std::move(hook); }

void AtDecision() {
  if (plan.at_decision) plan.at_decision();
}

void SetBetweenOpens(std::function<void()> hook) { plan.between_opens = std::move(hook); }

void BetweenOpens() {
  if (plan.between_opens) plan.between_opens();
}

void SetBetweenLooks(std::function<void()> hook) { plan.between_looks = std::move(hook); }

void BetweenLooks() {
  if (plan.between_looks) plan.between_looks();
}

void PlanStepFault(long step, StepFault fault, int signal) {
  plan.steps = 0;
  plan.fault_step = step;
  plan.fault_kind = fault;
  plan.fault_signal = signal;
}

long StepsTaken() { return plan.steps; }

void SetFolderCallWatcher(std::function<void(std::string_view call, std::string_view name)> watcher) {
  plan.folder_call_watcher = std::move(watcher);
}

void WatchFolderCall(std::string_view call, std::string_view name) {
  if (plan.folder_call_watcher) plan.folder_call_watcher(call, name);
}

void SetStepRecorder(std::function<void(const FileStep&)> recorder) { plan.recorder = std::move(recorder); }

bool TakeStep(const FileStep& step) {
  ++plan.steps;
  if (plan.fault_step == 0 || plan.steps != plan.fault_step) {
    if (plan.recorder) plan.recorder(step);
    return true;
  }
  switch (plan.fault_kind) {
    case StepFault::Stop:
      ::_exit(kStoppedExitCode);  // no clean-up at all, as with kill -9
    case StepFault::Signal:
      ::raise(plan.fault_signal);
      return true;
    case StepFault::Full:
      errno = ENOSPC;
      return false;
    case StepFault::Unsupported:
      errno = EOPNOTSUPP;
      return false;
    case StepFault::Fail:
      break;
  }
  errno = EIO;
  return false;
}

}  // namespace records
