#pragma once
// What a power cut leaves of a folder: the file steps of an update are
// followed on a model of the disk that keeps, for every file, what its last
// flush made durable and what it holds now, and for the folder, the names
// its last directory flush made durable and the names it has now.  A cut
// after any step, under each of the ways a file system may lose what was
// not flushed, gives a folder to start the next diary on.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "records/file_steps.h"
#include "support/folder_bytes.h"

namespace testing_support {

// What survives the cut of what was not flushed.
enum class PowerCut {
  kOnlyFlushed,   // names and contents as their last flushes left them
  kNamesNotData,  // every name as now, the contents only as flushed (metadata journaled, data lost)
  kDataNotNames,  // the names as flushed, every file's content as now
};
inline constexpr PowerCut kPowerCuts[] = {PowerCut::kOnlyFlushed, PowerCut::kNamesNotData, PowerCut::kDataNotNames};
const char* PowerCutName(PowerCut cut);

// A step as recorded: the step with its names and bytes copied.
struct RecordedStep {
  records::FileStep::Kind kind;
  std::string name, to;
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> bytes;
};

// Records the file steps taken while it lives.
class StepRecording {
 public:
  StepRecording();
  ~StepRecording();
  StepRecording(const StepRecording&) = delete;
  StepRecording& operator=(const StepRecording&) = delete;

  std::vector<RecordedStep> steps;
};

// The folder (as State() reads it, all of it durable) after the first
// `taken` steps and a power cut of the kind.
FolderState AfterPowerCut(const FolderState& before, const std::vector<RecordedStep>& steps, std::size_t taken,
                          PowerCut cut);

// Makes the current folder hold exactly these files (the lock file stays).
void WriteFolder(const FolderState& state);

// The next diary's start (its recovery) on the current folder, in a
// process of its own, since a refusal stops it: true when it ended well.
bool NextStartEndsWell();

// For a cut after every one of the steps, under every kind of power cut:
// the next start, on the folder the cut left, ends well with all of the
// old (before) or all of the new (after), and for each kind some cut keeps
// the whole update.  Works in the current folder.
::testing::AssertionResult WholeAfterEveryPowerCut(const FolderState& before, const FolderState& after,
                                                   const std::vector<RecordedStep>& steps);

}  // namespace testing_support
