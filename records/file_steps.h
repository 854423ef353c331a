#pragma once
// Every operation that changes a file on disk (create, write, flush,
// truncate, reserve, rename, remove, directory flush) counts as one step
// here, so that a test can cut an update at any of them: fail the step as a
// broken disk would, or as a full one, or as a file system that cannot do
// it at all, stop the process right before it as a kill would, or send the
// process a signal right before it.
#include <functional>

namespace records {

enum class StepFault { Fail, Full, Unsupported, Stop, Signal };

// From now on, step number `step` (counted from 1) gets the fault; 0 turns
// faults off.  The count starts again at 0.
void PlanStepFault(long step, StepFault fault, int signal = 0);
long StepsTaken();

// Called before each step: false when the step is to fail (errno is set).
bool TakeStep();

// A reader that combines a user's two files calls this between their
// opens, so that a test can make an update happen right there.  Empty: none.
void SetBetweenOpens(std::function<void()> hook);
void BetweenOpens();

// An update calls this under the update lock right before it writes its
// commit record, so that a test can note which update is about to be
// decided, and where in the order of all updates.  Empty: none.
void SetAtDecision(std::function<void()> hook);
void AtDecision();

// The exit code of a process stopped by StepFault::Stop.
inline constexpr int kStoppedExitCode = 86;

}  // namespace records
