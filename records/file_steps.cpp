#include "records/file_steps.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace records {

namespace {
long steps = 0;
long fault_step = 0;
StepFault fault_kind = StepFault::Fail;
int fault_signal = 0;
std::function<void()> between_opens;
std::function<void()> at_decision;
}  // namespace

void SetAtDecision(std::function<void()> hook) { at_decision = std::move(hook); }

void AtDecision() {
  if (at_decision) at_decision();
}

void SetBetweenOpens(std::function<void()> hook) { between_opens = std::move(hook); }

void BetweenOpens() {
  if (between_opens) between_opens();
}

void PlanStepFault(long step, StepFault fault, int signal) {
  steps = 0;
  fault_step = step;
  fault_kind = fault;
  fault_signal = signal;
}

long StepsTaken() { return steps; }

bool TakeStep() {
  ++steps;
  if (fault_step == 0 || steps != fault_step) return true;
  switch (fault_kind) {
    case StepFault::Stop:
      ::_exit(kStoppedExitCode);  // no clean-up at all, as with kill -9
    case StepFault::Signal:
      ::raise(fault_signal);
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
