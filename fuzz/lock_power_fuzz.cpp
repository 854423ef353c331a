// The lock file under real updates and power cuts: whatever vexa.lck holds
// (any bytes, or a hint of the redo log's next record that is whole but
// wrong), a few updates of a user follow, a power cut after any of their
// file steps leaves what the disk model allows (tests/support/power_loss.h),
// and the next start recovers: nothing an update was told done with is
// lost, and the folder is as one of the updates left it.
//
// Input: byte 0 how the lock file is made (0: these bytes, 1: the true
// hint moved by the next three signed bytes, 2: these bytes with their
// check made right), then 56 bytes for it; then an update byte each (bit
// 7: a delete, else an entry of that day) up to three, the step of the cut
// (two bytes) and which of the folders the cut may leave it picks (two).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "fuzz/fuzz_folder.h"
#include "records/change_count.h"
#include "records/crc32c.h"
#include "records/folder_locks.h"
#include "records/history_file.h"
#include "records/lock_file.h"
#include "records/master_file.h"
#include "records/redo_log_file.h"
#include "records/transaction.h"
#include "records/user_update.h"
#include "support/power_loss.h"

namespace {

using records::HistoryEntry;
using records::MasterRecord;
using testing_support::FolderState;

constexpr std::size_t kLockBytes = static_cast<std::size_t>(records::kLockFileWithHint);

struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  std::uint8_t Byte() { return at < size ? data[at++] : 0; }
};

void SevenWithEntries() {
  MasterRecord m;
  m.UserId = 7;
  m.UserName = "SEVEN";
  m.Sex = "F";
  m.Weight = 140;
  std::vector<std::uint8_t> history;
  const HistoryEntry::Bytes header = HistoryEntry::Header().Encode();
  history.insert(history.end(), header.begin(), header.end());
  for (int day = 1; day <= 6; ++day) {
    HistoryEntry e;
    e.EntryDate = "2601" + std::string(1, static_cast<char>('0' + day / 10)) + static_cast<char>('0' + day % 10);
    e.ExerciseCode = static_cast<std::int16_t>(1 + day % 3);
    e.EntryField1 = base::Real6::FromDouble(20 + day);
    exercise::WorkOut(e, m.Weight);
    exercise::AddToTotals(m, e);
    const HistoryEntry::Bytes b = e.Encode();
    history.insert(history.end(), b.begin(), b.end());
  }
  const MasterRecord::Bytes master = m.Encode();
  testing_support::WriteFileBytes("vexa007.dat", {master.begin(), master.end()});
  testing_support::WriteFileBytes("hist007.dat", history);
  records::Store store;
  store.Log().Make();
}

// The update byte's update of user 7.
void Update(records::Store& store, std::uint8_t what) {
  MasterRecord m = records::ReadMasterRecord(*records::OpenMasterFile(7));
  if (what & 0x80) {
    const std::optional<records::RecordFile> history = records::OpenHistoryFile(7);
    if (history->Count() < 2) return;
    exercise::DeleteEntry(store, 7, records::ReadEntry(*history, 1 + (what & 0x7F) % (history->Count() - 1)), m);
    return;
  }
  HistoryEntry e;
  const int day = 1 + what % 28;
  e.EntryDate = "2601" + std::string(1, static_cast<char>('0' + day / 10)) + static_cast<char>('0' + day % 10);
  e.ExerciseCode = 4;
  e.EntryField1 = base::Real6::FromDouble(45);
  exercise::WorkOut(e, m.Weight);
  exercise::LogEntry(store, 7, e, m);
}

void MakeLockFile(records::Store& store, Input& in) {
  const std::uint8_t how = in.Byte() % 3;
  std::vector<std::uint8_t> bytes(kLockBytes);
  for (std::uint8_t& b : bytes) b = in.Byte();
  if (how != 1) {
    if (how == 2) {
      // The hint whole, its fields anything: as the lock file lays it out.
      std::uint64_t fields[4];
      std::memcpy(fields, bytes.data() + records::kLogHintAt, sizeof fields);
      const records::ChangeCount::LogHint hint{fields[0], fields[1], fields[2], fields[3]};
      records::Transaction lock(store);
      lock.Count().SetHint(hint);
      std::memcpy(bytes.data() + records::kLogHintAt, fields, sizeof fields);
      std::vector<std::uint8_t> made = testing_support::FileBytes("vexa.lck");
      std::copy(made.begin() + records::kLogHintAt, made.end(), bytes.begin() + records::kLogHintAt);
    }
    bytes[records::kChangeCountAt] &= 0xFE;  // no update under way
    testing_support::WriteFileBytes("vexa.lck", bytes);
    return;
  }
  records::Transaction lock(store);
  records::ChangeCount& count = lock.Count();
  if (std::optional<records::ChangeCount::LogHint> hint = count.Hint()) {
    hint->next += static_cast<std::int8_t>(bytes[0]);
    hint->start += static_cast<std::int8_t>(bytes[1]);
    hint->end += static_cast<std::int8_t>(bytes[2]);
    count.SetHint(*hint);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterFuzzFolder("lock-power-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  fuzzing::EmptyFolder();
  SevenWithEntries();
  records::Store diary;  // the one that updates, then is cut
  Update(diary, 3);      // a record in the log, and a hint true to it
  MakeLockFile(diary, in);
  const FolderState disk = testing_support::WholeFolder();
  // The folder after each update, and the steps taken by the end of each.
  std::vector<FolderState> states = {testing_support::State()};
  std::vector<std::size_t> ends;
  std::vector<testing_support::RecordedStep> steps;
  {
    const testing_support::StepRecording recording;
    for (int u = 0; u < 3 && in.at < in.size; ++u) {
      Update(diary, in.Byte());
      states.push_back(testing_support::State());
      ends.push_back(recording.steps.size());
    }
    steps = recording.steps;
  }
  const std::size_t taken = (in.Byte() | in.Byte() << 8) % (steps.size() + 1);
  testing_support::WriteFolder(testing_support::OnePowerCut(disk, steps, taken, in.Byte() | in.Byte() << 8));
  try {
    records::Store next;  // the next start
    next.Recover();
  } catch (const fuzzing::Stopped&) {
    std::abort();  // a folder a power cut left always starts
  }
  // Told done: every update whose steps all came before the cut.
  std::size_t done = 0;
  while (done < ends.size() && ends[done] <= taken) ++done;
  const FolderState now = testing_support::State();
  const bool as_left = now == states[done] || (done + 1 < states.size() && now == states[done + 1]);
  if (!as_left) std::abort();  // an update told done lost, or a torn one
  return 0;
}
