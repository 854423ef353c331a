#pragma once
// Every operation that changes a file on disk (create, write, flush,
// truncate, reserve, rename, remove, directory flush) counts as one step
// here, so that a test can cut an update at any of them: fail the step as a
// broken disk would, or as a full one, or as a file system that cannot do
// it at all, stop the process right before it as a kill would, or send the
// process a signal right before it.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace records {

enum class StepFault { Fail, Full, Unsupported, Stop, Signal };

// What a step does, for a test that follows what reaches the disk.
struct FileStep {
  enum class Kind { Create, Write, Truncate, Reserve, Flush, Erase, Rename, SyncDirectory };
  Kind kind;
  std::string_view name;                  // the file (the directory for SyncDirectory)
  std::string_view to{};                  // Rename: the new name
  std::uint64_t offset = 0;               // Write: where; Truncate: the new size
  std::span<const std::uint8_t> bytes{};  // Write: what
};

// From now on, step number `step` (counted from 1) gets the fault; 0 turns
// faults off.  The count starts again at 0.
void PlanStepFault(long step, StepFault fault, int signal = 0);
long StepsTaken();

// Called before each step: false when the step is to fail (errno is set).
bool TakeStep(const FileStep& step);

// Shown every step that is taken (not one that is made to fail), before it
// is done.  Empty: none.
void SetStepRecorder(std::function<void(const FileStep&)> recorder);

// A reader that combines a user's two files calls this between their
// opens, so that a test can make an update happen right there.  Empty: none.
void SetBetweenOpens(std::function<void()> hook);
void BetweenOpens();

// The same reader calls this after its first look at the change count and
// before its second, so that a test can make an update go on between the
// looks and the reads.  Empty: none.
void SetBetweenLooks(std::function<void()> hook);
void BetweenLooks();

// An update calls this under the update lock right before it writes its
// commit record, so that a test can note which update is about to be
// decided, and where in the order of all updates.  Empty: none.
void SetAtDecision(std::function<void()> hook);
void AtDecision();

// Every path operation of the data layer calls this inside its hold of the
// diary's group, so that a test can see what each one runs with.
void SetFolderCallWatcher(std::function<void(std::string_view call, std::string_view name)> watcher);
void WatchFolderCall(std::string_view call, std::string_view name);

// The exit code of a process stopped by StepFault::Stop.
inline constexpr int kStoppedExitCode = 86;

}  // namespace records
