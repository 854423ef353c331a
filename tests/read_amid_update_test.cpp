// A reader in one process while an update of any kind goes on in another,
// stopped before each of its file steps in turn, and going on by a step or
// to its end at each moment of the read (after the reader's first look at
// the change count, between its two opens, before its second look): the
// reader gets the user's files as they were before the update or after it,
// never a mix.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/file_names.h"
#include "records/file_steps.h"
#include "records/lock_waiting.h"
#include "records/master_record.h"
#include "records/user_snapshot.h"
#include "support/paused_update.h"
#include "support/power_loss.h"
#include "support/temp_directory.h"
#include "support/walk_folder.h"

namespace {

using records::MasterRecord;
using testing_support::FileBytes;
using testing_support::FolderState;
using testing_support::NamedUpdate;

// A user's two files as a reader takes them: nothing of a user without a history.
struct UserFiles {
  std::optional<std::vector<std::uint8_t>> history;
  std::optional<MasterRecord> master;
  friend bool operator==(const UserFiles&, const UserFiles&) = default;
};

UserFiles AsTheFilesAre(int user_id) {
  const FolderState state = testing_support::State();
  const auto history = state.find(records::HistoryFileName(user_id));
  if (history == state.end()) return {};
  UserFiles files{history->second, std::nullopt};
  if (const auto master = state.find(records::MasterFileName(user_id)); master != state.end()) {
    MasterRecord::Bytes bytes{};
    std::copy_n(master->second.begin(), bytes.size(), bytes.begin());
    files.master = MasterRecord::Decode(bytes);
  }
  return files;
}

// The moments of a read at which the update may go on: after the first
// look, between the opens, before the second look (and so on, for a read
// tried again); and while the reader waits for the update's lock, after its
// tries, the update runs to its end.
constexpr int kMoments = 3;
constexpr char kMoment = 'm';
constexpr char kWaiting = 'w';

struct Interleaving {
  std::size_t stopped_at;  // the update's steps taken when the read begins
  int moment;              // when it goes on; 0: not while the reader reads
  bool to_the_end;         // else by one step
};

// What the reader got, as its exit code.
constexpr int kOld = 0, kNew = 1, kMix = 2;

int ReadAmid(const NamedUpdate& update, const Interleaving& at, const UserFiles& old_files,
             const UserFiles& new_files) {
  testing_support::PausedUpdate paused(update.run);
  paused.RunTo(at.stopped_at);
  int ask[2];
  int answer[2];
  if (::pipe(ask) != 0 || ::pipe(answer) != 0) return -1;
  const pid_t reader = ::fork();
  if (reader == 0) {
    const auto tell = [&](char what) {
      if (::write(ask[1], &what, 1) != 1 || ::read(answer[0], &what, 1) != 1) ::_exit(91);
    };
    const auto moment = [&] { tell(kMoment); };
    records::Store store;
    records::SetBetweenLooks(moment);
    records::SetBetweenOpens(moment);
    const records::RunWaitingScope waiting(store, {[&](std::string_view) {
                                                     tell(kWaiting);
                                                     return true;
                                                   },
                                                   {}});
    records::SnapshotReader snapshots(store);
    const records::UserSnapshot s = snapshots.Open(update.user);
    const UserFiles got{s.history, s.master};
    ::_exit(got == old_files ? kOld : got == new_files ? kNew : kMix);
  }
  ::close(ask[1]);
  ::close(answer[0]);
  char told = 0;
  for (int moments = 0; ::read(ask[0], &told, 1) == 1;) {
    if (told == kWaiting || (++moments == at.moment && at.to_the_end)) {
      paused.RunToTheEnd();
    } else if (moments == at.moment) {
      paused.RunTo(paused.Taken() + 1);
    }
    if (::write(answer[1], &told, 1) != 1) break;
  }
  ::close(ask[0]);
  ::close(answer[1]);
  int status = 0;
  ::waitpid(reader, &status, 0);
  return paused.RunToTheEnd() && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ReadAmidUpdate : public testing_support::InTempDirectory, public ::testing::WithParamInterface<NamedUpdate> {};

TEST_P(ReadAmidUpdate, GetsTheOldOrTheNewFilesWhole) {
  ASSERT_TRUE(testing_support::MakeWalkFolder());
  const FolderState disk = testing_support::WholeFolder();
  const std::vector<std::uint8_t> lock = FileBytes(std::string(records::kUpdateLockFileName));
  const UserFiles old_files = AsTheFilesAre(GetParam().user);
  std::size_t steps = 0;
  {
    testing_support::PausedUpdate whole(GetParam().run);
    whole.RunTo(SIZE_MAX);
    steps = whole.Taken();
    ASSERT_TRUE(whole.RunToTheEnd());
  }
  const UserFiles new_files = AsTheFilesAre(GetParam().user);
  ASSERT_NE(old_files, new_files);
  std::vector<Interleaving> interleavings;
  for (std::size_t stopped_at = 0; stopped_at <= steps; ++stopped_at) {
    interleavings.push_back({stopped_at, 0, false});
    for (int moment = 1; moment <= kMoments; ++moment) {
      for (const bool to_the_end : {false, true}) interleavings.push_back({stopped_at, moment, to_the_end});
    }
  }
  for (const Interleaving& at : interleavings) {
    testing_support::WriteFolder(disk);
    testing_support::WriteFileBytes(std::string(records::kUpdateLockFileName), lock);
    const int got = ReadAmid(GetParam(), at, old_files, new_files);
    ASSERT_TRUE(got == kOld || got == kNew)
        << (got == kMix ? "a mix" : "no read") << " with the update stopped after " << at.stopped_at << " of " << steps
        << " steps, going on at moment " << at.moment << (at.to_the_end ? " to its end" : " by a step");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ReadAmidUpdate, ::testing::ValuesIn(testing_support::EveryKindOfUpdate()),
                         [](const ::testing::TestParamInfo<NamedUpdate>& param) {
                           std::string name;
                           for (const char* c = param.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
                           return name;
                         });

}  // namespace
