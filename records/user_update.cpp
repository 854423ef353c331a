#include "records/user_update.h"

#include <dirent.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>

#include <unistd.h>

#include "platform/io_error.h"
#include "records/file_names.h"

namespace records {

namespace {

// What the commit record says is to happen.
namespace action {
constexpr std::uint8_t kReplaceMaster = 1;   // vexaNNN.new renamed over vexaNNN.dat
constexpr std::uint8_t kReplaceHistory = 2;  // tempNNN.dat renamed over histNNN.dat
constexpr std::uint8_t kAppendEntry = 4;     // histNNN.dat cut to a length, one record written there
constexpr std::uint8_t kEraseUser = 8;       // both files removed
}  // namespace action

// The commit record: a mark, the actions, the append's place and record,
// and a checksum, so that a record cut short by a crash is never taken for
// a decision.
constexpr std::array<std::uint8_t, 8> kMark = {'V', 'X', 'C', 'O', 'M', 'M', 'I', 'T'};
constexpr std::size_t kActionsAt = 8;
constexpr std::size_t kAppendAt = 9;
constexpr std::size_t kRecordAt = 17;
constexpr std::size_t kChecksumAt = kRecordAt + HistoryEntry::kSize;
constexpr std::size_t kCommitSize = kChecksumAt + 4;
static_assert(kCommitSize == 62);
using CommitBytes = std::array<std::uint8_t, kCommitSize>;

std::uint32_t Checksum(std::span<const std::uint8_t> bytes) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

struct Decision {
  std::uint8_t actions = 0;
  std::uint64_t append_at = 0;
  HistoryEntry::Bytes appended{};
};

CommitBytes Encode(const Decision& d) {
  CommitBytes b{};
  std::copy(kMark.begin(), kMark.end(), b.begin());
  b[kActionsAt] = d.actions;
  for (std::size_t i = 0; i < 8; ++i) b[kAppendAt + i] = static_cast<std::uint8_t>(d.append_at >> (8 * i));
  std::copy(d.appended.begin(), d.appended.end(), b.begin() + kRecordAt);
  const std::uint32_t sum = Checksum(std::span(b).first(kChecksumAt));
  for (std::size_t i = 0; i < 4; ++i) b[kChecksumAt + i] = static_cast<std::uint8_t>(sum >> (8 * i));
  return b;
}

std::optional<Decision> Decode(const CommitBytes& b) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < 4; ++i) sum |= static_cast<std::uint32_t>(b[kChecksumAt + i]) << (8 * i);
  if (!std::equal(kMark.begin(), kMark.end(), b.begin()) || sum != Checksum(std::span(b).first(kChecksumAt))) {
    return std::nullopt;
  }
  Decision d;
  d.actions = b[kActionsAt];
  for (std::size_t i = 0; i < 8; ++i) d.append_at |= static_cast<std::uint64_t>(b[kAppendAt + i]) << (8 * i);
  std::copy(b.begin() + kRecordAt, b.begin() + kChecksumAt, d.appended.begin());
  return d;
}

// Every action may be carried out again after a cut: a rename whose file is
// gone was done, a removal of a missing file is none, and the append cuts
// the file to the same length before it writes the same record.
void CarryOut(int user_id, const Decision& d) {
  if (d.actions & action::kAppendEntry) {
    if (std::optional<RecordFile> history = OpenHistoryFile(user_id)) {
      history->Truncate(d.append_at);
      history->Write(d.append_at, d.appended);
      history->Flush();
      history->Close();
    }
  }
  const std::string master = MasterFileName(user_id);
  const std::string history = HistoryFileName(user_id);
  if ((d.actions & action::kReplaceMaster) && FileExists(NewMasterFileName(user_id))) {
    RenameFile(NewMasterFileName(user_id), master);
  }
  if ((d.actions & action::kReplaceHistory) && FileExists(TemporaryFileName(user_id))) {
    RenameFile(TemporaryFileName(user_id), history);
  }
  if (d.actions & action::kEraseUser) {
    EraseFile(history);
    EraseFile(master);
  }
  SyncDirectoryOf(master);
  EraseFile(CommitFileName(user_id));
  SyncDirectoryOf(master);
}

// The user whose update may still be taken back when a write fails.
int pending_user = 0;

void TakeBackPending() {
  if (pending_user == 0) return;
  // Plain calls: this runs inside the error stop and must not fail again.
  for (const std::string& name :
       {TemporaryFileName(pending_user), NewMasterFileName(pending_user), CommitFileName(pending_user)}) {
    ::unlink(name.c_str());
  }
  pending_user = 0;
}

bool IsUpdateFile(std::string_view name) {
  return UserIdOfFileName(name) != 0 && (name.starts_with("temp") || name.ends_with(".new") || name.ends_with(".cmt"));
}

}  // namespace

UserUpdate::UserUpdate(int user_id) : user_id_(user_id) {
  RecoverUser(user_id);
  pending_user = user_id;
  platform::SetErrorStopCleanup(TakeBackPending);
}

UserUpdate::~UserUpdate() {
  if (committed_) return;
  platform::SetErrorStopCleanup(nullptr);
  pending_user = 0;
  EraseFile(TemporaryFileName(user_id_));
  EraseFile(NewMasterFileName(user_id_));
}

RecordFile UserUpdate::NewHistoryFile() {
  actions_ = static_cast<std::uint8_t>((actions_ | action::kReplaceHistory) & ~action::kAppendEntry);
  return RecordFile::Create(TemporaryFileName(user_id_), HistoryEntry::kSize);
}

void UserUpdate::ReplaceMaster(const MasterRecord& master) {
  RecordFile file = RecordFile::Create(NewMasterFileName(user_id_), MasterRecord::kSize);
  file.Write(0, master.Encode());
  file.Flush();
  file.Close();
  actions_ |= action::kReplaceMaster;
}

void UserUpdate::InsertEntry(const RecordFile& history, const HistoryEntry& entry) {
  const std::size_t place = InsertPlace(history, entry);
  const std::size_t count = history.Count();
  if (count >= 1 && place == count && !(actions_ & action::kReplaceHistory)) {
    // After all others: the file grows by one record in place.
    actions_ |= action::kAppendEntry;
    append_at_ = count;
    appended_ = entry.Encode();
    return;
  }
  RecordFile copy = NewHistoryFile();
  WriteHistoryCopy(&history, copy, RebuildHeader::Copied, {}, std::span(&entry, 1), place);
  copy.Flush();
  copy.Close();
}

void UserUpdate::RebuildHistory(const RecordFile& history, RebuildHeader header, const KeepEntry& keep) {
  RecordFile copy = NewHistoryFile();
  WriteHistoryCopy(&history, copy, header, keep, {}, 0);
  copy.Flush();
  copy.Close();
}

void UserUpdate::ReplaceHistory(std::span<const HistoryEntry> entries) {
  RecordFile copy = NewHistoryFile();
  WriteHistoryCopy(nullptr, copy, RebuildHeader::Fresh, {}, entries, 1);
  copy.Flush();
  copy.Close();
}

void UserUpdate::EraseUser() { actions_ |= action::kEraseUser; }

void UserUpdate::Commit() {
  if (actions_ == 0) {
    committed_ = true;
    pending_user = 0;
    platform::SetErrorStopCleanup(nullptr);
    return;
  }
  const std::string commit_name = CommitFileName(user_id_);
  SyncDirectoryOf(commit_name);  // the new files are there before anything refers to them
  Decision d;
  d.actions = actions_;
  d.append_at = append_at_;
  d.appended = appended_;
  RecordFile commit = RecordFile::Create(commit_name, kCommitSize);
  commit.Write(0, Encode(d));
  commit.Flush();
  commit.Close();
  SyncDirectoryOf(commit_name);
  // Decided: from here on a cut is finished by the next diary, not taken back.
  committed_ = true;
  pending_user = 0;
  platform::SetErrorStopCleanup(nullptr);
  CarryOut(user_id_, d);
}

void RecoverUser(int user_id) {
  const platform::SignalHold hold;
  const std::string commit_name = CommitFileName(user_id);
  if (FileExists(commit_name)) {
    if (std::optional<RecordFile> commit = RecordFile::Open(commit_name, kCommitSize); commit && commit->Count() == 1) {
      CommitBytes bytes{};
      commit->Read(0, bytes);
      commit->Close();
      if (std::optional<Decision> d = Decode(bytes)) {
        CarryOut(user_id, *d);
        return;
      }
    }
  }
  // No complete commit record: whatever an update wrote is a leftover.
  bool removed = false;
  for (const std::string& name : {TemporaryFileName(user_id), NewMasterFileName(user_id), commit_name}) {
    if (!FileExists(name)) continue;
    EraseFile(name);
    removed = true;
  }
  if (removed) SyncDirectoryOf(commit_name);
}

void RecoverAllUsers() {
  std::set<int> users;
  if (DIR* dir = ::opendir(".")) {
    while (const dirent* e = ::readdir(dir)) {
      if (IsUpdateFile(e->d_name)) users.insert(UserIdOfFileName(e->d_name));
    }
    ::closedir(dir);
  }
  for (int id : users) RecoverUser(id);
}

}  // namespace records
