#pragma once
// What a power cut leaves of a folder.  The file steps of an update are
// followed on a model of the disk that keeps, for every file, what its last
// flush made durable and what it holds now, and for the folder, the names
// its last directory flush made durable and the name changes since.  A cut
// after any step may keep, of what was not made durable:
//   - any of the 4 KiB pages written since the file's last flush, in any
//     combination, and within a page any of its 512-byte sectors;
//   - a file's new size without its new data (which reads back as zeros);
//   - any of the creations, renames and removals since the last directory
//     flush;
// and a flush that fails loses the pages it was to write.  Every
// combination is tried while there are at most 8 such pieces of choice,
// a fixed random sample beyond.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/file_steps.h"
#include "support/folder_bytes.h"

namespace testing_support {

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

// The folders (the whole of each, the log included) a power cut may leave
// after the first `taken` steps, starting from `disk` (all of it durable).
// With `failed_flush`, step `taken` is a flush that failed: its pages are
// lost, and the program stopped there.
std::vector<FolderState> AfterPowerCut(const FolderState& disk, const std::vector<RecordedStep>& steps,
                                       std::size_t taken, bool failed_flush = false);

// One of those folders, cheaply, for a fuzz target: the pages (bit 0 of
// `choice` set: the sectors) kept or lost as the rest of it picks them.
FolderState OnePowerCut(const FolderState& disk, const std::vector<RecordedStep>& steps, std::size_t taken,
                        std::uint64_t choice);

// Makes the current folder hold exactly these files (the lock file stays).
void WriteFolder(const FolderState& state);

// The next diary's start (its recovery) on the current folder, in a
// process of its own, since a refusal stops it: true when it ended well.
bool NextStartEndsWell();

// Files that an update makes beside the data before its decision (what a
// repair keeps aside): a cut may leave them, of any content, beside the
// old data.  Empty: none.
using KeptBeside = std::function<bool(const std::string& name)>;
// The folder without such files.
FolderState WithoutKept(const FolderState& state, const KeptBeside& kept);

// For a cut after every one of the steps, and for each flush failing, in
// every way above: the next start, on the folder the cut left, ends well
// with all of the old (before) or all of the new (after) data, and a cut
// after the last step (the update told as done) always with the new.
// `disk` is the whole folder before the update.  Works in the current folder.
::testing::AssertionResult WholeAfterEveryPowerCut(const FolderState& disk, const FolderState& before,
                                                   const FolderState& after, const std::vector<RecordedStep>& steps,
                                                   const KeptBeside& kept = {});

}  // namespace testing_support
