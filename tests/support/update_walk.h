#pragma once
// The power-loss walk over a sequence of parts: updates of every kind, and
// between them what other programs do (the first in a folder recovers, the
// last to leave checkpoints the log).  Each part runs in a process of its
// own, so that nothing one keeps in memory (the log it has open, the view
// of the lock file) helps the next; and the disk is never flushed between
// them, so that what an earlier part left unflushed is still at risk when a
// later one is cut.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/power_loss.h"

namespace testing_support {

struct WalkPart {
  const char* name;
  void (*run)();
  // Killed, as kill -9 would, right after the step that makes its decision
  // durable (the log's flush after its record, or the folder's flush after
  // the commit record's).  The next part must then be one that changes no
  // data, a start first in the folder, whose end shows what was decided.
  bool killed = false;
};

// Parts that change no user's data.
namespace walk_part {
void FirstToStart();  // a program's start, first in the folder: its recovery
void LastToLeave();   // a program's end, the last in the folder: the log checkpointed
void FillTheLog();    // a record of writes that change nothing, so large that the next needs a checkpoint
}  // namespace walk_part

struct WalkRecord {
  std::vector<std::string> names;   // of the parts
  std::vector<RecordedStep> steps;  // of every part, one after the other
  std::vector<std::size_t> ends;    // where each part's steps end
  std::vector<FolderState> states;  // the data after each part
};

// Runs the parts one after the other on the current folder.
WalkRecord RunWalk(const std::vector<WalkPart>& parts);

// For a power cut after every step of the walk, and for each flush failing,
// in every way power_loss.h knows: the next start ends well, the folder
// check (tools/folder_check.h) finds no damage, every part whose steps were
// all taken is there whole and the one cut is wholly there or wholly not.
// `disk` is the whole folder before the walk (all of it durable), `start`
// its data.  Works in the current folder.
::testing::AssertionResult WholeAfterEveryPowerCutOfTheWalk(const FolderState& disk, const FolderState& start,
                                                            const WalkRecord& walk);

}  // namespace testing_support
