/*
 * Repairs the files of a range of users in one update. RepairFolder opens the transaction first,
 * has Plan read each user's files and decide on the changes, and only then writes: the damaged
 * bytes kept aside, the new master and history files, the commit. The order matters, since a plan
 * holds good only while other updates are kept off, and what is taken out must be kept before the
 * update drops it. Tell describes the work after the commit, so no line speaks of a change not yet
 * made.
 */
#include "tools/folder_repair.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "exercise/history_totals.h"
#include "platform/signals.h"
#include "records/file_names.h"
#include "records/folder_calls.h"
#include "records/folder_locks.h"
#include "records/folder_sharing.h"
#include "records/history_file.h"
#include "records/kept_aside.h"
#include "records/master_file.h"
#include "records/record_file.h"
#include "records/transaction.h"
#include "records/user_update.h"
#include "records/whole_records.h"
#include "tools/history_faults.h"

namespace tools {

namespace {

using records::HistoryEntry;
using records::MasterRecord;

// What the repair makes of one user's files.
struct UserRepair {
  UserRepair(int id, records::RecordFile file) : user_id(id), history(std::move(file)) {}

  int user_id;
  records::RecordFile history;  // open for the update
  MasterRecord rebuilt;
  std::size_t differing = 0;  // figures of the stored totals that were not what the history gives
  bool master_whole = true;
  std::vector<std::uint8_t> master_bytes;
  JudgedHistory judged;
  std::vector<std::uint8_t> taken_out;  // the damaged records, then a record cut short
  bool fresh_header = false;

  bool HistoryChanges() const { return fresh_header || !taken_out.empty(); }
  // A master record that does not read back is written anew even when no figure differs.
  bool MasterChanges() const { return differing > 0 || !master_whole; }
};

// A file the repair may rebuild: there, a plain file fit for the folder,
// of a size a data file can have.
bool Rebuildable(const std::string& name) {
  struct stat st {};
  return records::LstatInFolder(name, st) == 0 && records::IsPlainFile(st) && records::SharedFileProblem(st).empty() &&
         static_cast<std::uint64_t>(st.st_size) <= records::kLargestHistoryBytes;
}

std::vector<std::uint8_t> BytesOf(const records::RecordFile& file) {
  // The size in bytes, not in whole records, so that a record cut short at the end is read too.
  std::vector<std::uint8_t> bytes(file.BytesWhenOpened());
  file.Read(0, bytes);
  return bytes;
}

// The user's files read under the update lock and what is to become of
// them; nothing when they are left as they are.
std::optional<UserRepair> Plan(int user_id) {
  if (!Rebuildable(records::MasterFileName(user_id)) || !Rebuildable(records::HistoryFileName(user_id))) {
    return std::nullopt;
  }
  const std::optional<records::RecordFile> master_file = records::OpenMasterFile(user_id);
  std::optional<records::RecordFile> history = records::OpenHistoryFile(user_id);
  // Exactly one master record is needed, since the copy below takes that many bytes from the
  // file's contents.
  if (!master_file || !history || master_file->BytesWhenOpened() != MasterRecord::kSize) return std::nullopt;
  UserRepair u{user_id, std::move(*history)};
  u.master_bytes = BytesOf(*master_file);
  u.master_whole = records::MasterBytesWhole(u.master_bytes);
  MasterRecord::Bytes record{};
  std::copy_n(u.master_bytes.begin(), record.size(), record.begin());
  const MasterRecord stored = MasterRecord::Decode(record);
  const std::vector<std::uint8_t> bytes = BytesOf(u.history);
  u.judged = JudgeHistory(bytes);
  const exercise::HistoryTotals expected = exercise::TotalsFromHistory(stored, u.judged.entries);
  u.rebuilt = expected.master;
  u.differing = exercise::DifferingTotals(expected, stored).size();
  constexpr std::size_t kSize = HistoryEntry::kSize;
  // Gathers the damaged records in file order, then the bytes left over at the end: records 2 and
  // 5 damaged and a tail of 7 bytes give 2 * kSize + 7 bytes.
  for (const std::size_t r : u.judged.damaged) {
    u.taken_out.insert(u.taken_out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(r * kSize),
                       bytes.begin() + static_cast<std::ptrdiff_t>((r + 1) * kSize));
  }
  u.taken_out.insert(u.taken_out.end(), bytes.end() - static_cast<std::ptrdiff_t>(u.judged.cut_short), bytes.end());
  // JudgeHistory lists record 0 first when the header is damaged, so looking at the front is
  // enough. An empty file has nothing to take out but still needs a header, which alone makes it a
  // change.
  u.fresh_header = bytes.size() < kSize || (!u.judged.damaged.empty() && u.judged.damaged.front() == 0);
  if (!u.HistoryChanges() && !u.MasterChanges()) return std::nullopt;
  return u;
}

// What was done to a user's files, a line each.
void Tell(const UserRepair& u, const std::string& history_kept, const std::string& master_kept,
          const std::function<void(const std::string&)>& say) {
  const std::string history = records::HistoryFileName(u.user_id);
  const std::string master = records::MasterFileName(u.user_id);
  for (const HistoryFault& f : u.judged.faults) {
    // Faults of the file as a whole have record -1; they are told below, as the record cut short
    // or the new header.
    if (f.record < 0) continue;
    say("kept aside: " + history + " record " + std::to_string(f.record) + " in " + history_kept + " (" + f.what + ")");
  }
  if (u.judged.cut_short > 0) {
    say("kept aside: " + history + ": a record cut short at the end (" + std::to_string(u.judged.cut_short) +
        " bytes) in " + history_kept);
  }
  if (u.fresh_header) say("rebuilt: " + history + ": a new header record");
  if (!master_kept.empty()) {
    say("kept aside: " + master + " record 0 in " + master_kept + " (the master record does not read back as stored)");
  }
  if (u.differing > 0) {
    say("rebuilt: " + master + ": the totals as the history gives them (" + std::to_string(u.differing) +
        (u.differing == 1 ? " figure differed)" : " figures differed)"));
  }
}

}  // namespace

RepairCounts RepairFolder(records::Store& store, int from_user, int to_user,
                          const std::function<void(const std::string&)>& say) {
  // Made before the first Plan and held until the function returns, so the files changed are still
  // as they were when planned from.
  records::Transaction tx(store);
  std::vector<UserRepair> repairs;
  for (int id = from_user; id <= to_user; ++id) {
    if (std::optional<UserRepair> u = Plan(id)) repairs.push_back(std::move(*u));
  }
  RepairCounts counts;
  if (repairs.empty()) return counts;
  // From the first file written to the last: what is taken out is kept
  // first, so that it is there, flushed, before the update is decided.
  const platform::SignalHold hold;
  // One pair for each repair, by the same index: the name for the history's bytes, then the one
  // for the master's. An empty name means nothing was kept, so a user adds 0, 1 or 2 to the count.
  std::vector<std::pair<std::string, std::string>> kept(repairs.size());
  for (std::size_t i = 0; i < repairs.size(); ++i) {
    const UserRepair& u = repairs[i];
    if (!u.taken_out.empty()) kept[i].first = records::KeepAside(records::HistoryFileName(u.user_id), u.taken_out);
    if (!u.master_whole) kept[i].second = records::KeepAside(records::MasterFileName(u.user_id), u.master_bytes);
    counts.kept += static_cast<int>(!kept[i].first.empty()) + static_cast<int>(!kept[i].second.empty());
  }
  records::FilesUpdate update(tx);
  for (UserRepair& u : repairs) {
    if (u.MasterChanges()) update.ReplaceMaster(u.user_id, u.rebuilt);
    if (!u.HistoryChanges()) continue;
    // These are record numbers of the old file, where 0 is the header, so 3 is the third entry.
    // The predicate below answers true for a record that stays.
    const std::set<std::size_t> damaged(u.judged.damaged.begin(), u.judged.damaged.end());
    update.RebuildHistory(u.user_id, u.history,
                          u.fresh_header ? records::RebuildHeader::Fresh : records::RebuildHeader::Copied,
                          [&damaged](std::size_t r, const HistoryEntry&) { return !damaged.contains(r); });
  }
  update.Commit();
  for (std::size_t i = 0; i < repairs.size(); ++i) Tell(repairs[i], kept[i].first, kept[i].second, say);
  counts.users = static_cast<int>(repairs.size());
  return counts;
}

}  // namespace tools
