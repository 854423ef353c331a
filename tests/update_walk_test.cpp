// Sequences of updates of every kind, with recoveries and checkpoints by
// other programs between them, cut by a power loss after every step of the
// whole sequence: what an earlier update left unflushed is at risk when a
// later one is cut.  Every update told done stays whole, the one cut is
// wholly there or wholly not, and the folder check finds no damage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_directory.h"
#include "support/update_walk.h"
#include "support/walk_folder.h"

namespace {

using testing_support::WalkPart;
namespace update = testing_support::walk_update;
namespace part = testing_support::walk_part;

// Between updates: a start first in the folder, the last program leaving,
// or a log left full.
constexpr WalkPart kStart{"a start", part::FirstToStart};
constexpr WalkPart kLeaving{"the last leaving", part::LastToLeave};
constexpr WalkPart kFull{"the log filled", part::FillTheLog};

constexpr WalkPart Told(const char* name, void (*run)()) { return {name, run}; }
constexpr WalkPart Killed(const char* name, void (*run)()) { return {name, run, true}; }

const WalkPart kAppend = Told("an entry after all others", update::LogAfterAllOthers);
const WalkPart kBackDated = Told("a back-dated entry", update::LogBackDated);
const WalkPart kDelete = Told("deleting an entry", update::DeleteAnEntry);
const WalkPart kChange = Told("changing a user", update::ChangeAUser);
const WalkPart kNewUser = Told("saving a new user", update::SaveANewUser);
const WalkPart kErase = Told("erasing a user", update::EraseAUser);
const WalkPart kImport = Told("importing entries", update::ImportEntries);
const WalkPart kYearEnd = Told("the year end", update::CloseTheYear);

struct Sequence {
  const char* name;
  std::vector<WalkPart> parts;
};

const Sequence kSequences[] = {
    {"append_leave_backdated", {kAppend, kLeaving, kBackDated}},
    {"backdated_start_delete", {kBackDated, kStart, kDelete}},
    {"delete_full_change", {kDelete, kFull, kChange}},
    {"change_import", {kChange, kImport}},
    {"backdated_start_yearend", {kBackDated, kStart, kYearEnd}},
    {"killed_append_start_change",
     {Killed("an entry after all others, killed", update::LogAfterAllOthers), kStart, kChange}},
    {"killed_import_start_backdated", {Killed("importing entries, killed", update::ImportEntries), kStart, kBackDated}},
    {"append_leave_delete_full_backdated", {kAppend, kLeaving, kDelete, kFull, kBackDated}},
    {"newuser_append_start_erase", {kNewUser, kAppend, kStart, kErase}},
    {"change_delete_leave_erase", {kChange, kDelete, kLeaving, kErase}},
    {"yearend_change_leave_append", {kYearEnd, kChange, kLeaving, kAppend}},
};

void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

// Between updates, other programs change no data; each update does.
bool ChangesData(const WalkPart& p) { return p.run != kStart.run && p.run != kLeaving.run && p.run != kFull.run; }

class UpdateWalk : public testing_support::InTempDirectory, public ::testing::WithParamInterface<Sequence> {};

TEST_P(UpdateWalk, PowerCutAtAnyStepKeepsWhatWasToldDone) {
  ASSERT_TRUE(testing_support::MakeWalkFolder());
  const testing_support::FolderState disk = testing_support::WholeFolder();
  const testing_support::FolderState start = testing_support::State();
  const testing_support::WalkRecord walk = testing_support::RunWalk(GetParam().parts);
  ASSERT_FALSE(HasFailure());
  for (std::size_t p = 0; p < walk.states.size(); ++p) {
    const bool changed = walk.states[p] != (p == 0 ? start : walk.states[p - 1]);
    EXPECT_EQ(changed, ChangesData(GetParam().parts[p])) << walk.names[p];
  }
  EXPECT_TRUE(testing_support::WholeAfterEveryPowerCutOfTheWalk(disk, start, walk));
}

INSTANTIATE_TEST_SUITE_P(Sequences, UpdateWalk, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Sequence>& param) { return std::string(param.param.name); });

}  // namespace
