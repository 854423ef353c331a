#include "records/user_update.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <deque>
#include <optional>
#include <string>

#include "platform/io_error.h"
#include "records/crc32c.h"
#include "records/file_names.h"
#include "records/file_steps.h"
#include "records/folder_calls.h"
#include "records/folder_locks.h"
#include "records/little_endian.h"
#include "records/redo_log_file.h"

namespace records {

namespace {

using UserActions = FilesUpdate::UserActions;

// What the commit record says is to happen to a user's files.
namespace action {
constexpr std::uint8_t kReplaceMaster = 1;   // vexaNNN.new renamed over vexaNNN.dat
constexpr std::uint8_t kReplaceHistory = 2;  // tempNNN.dat renamed over histNNN.dat
constexpr std::uint8_t kAppendEntry = 4;     // histNNN.dat cut to a length, one record written there
constexpr std::uint8_t kEraseUser = 8;       // both files removed
}  // namespace action

// The commit record: a mark, the number of users, each user's actions, and
// a checksum, so that a record cut short by a crash is never taken for a
// decision.  Little-endian throughout.
constexpr std::array<std::uint8_t, 8> kMark = {'V', 'X', 'C', 'O', 'M', 'M', 'I', 'T'};
constexpr std::size_t kUserBytes = 2 + 1 + 8 + HistoryEntry::kSize;
constexpr std::size_t kFixedBytes = kMark.size() + 2 + 4;
static_assert(kUserBytes == 52);
// Every user's files changed at once, as by year-end.
constexpr std::size_t kLargestRecord = kFixedBytes + kUserBytes * kLastUserId;

const std::string kCommitName(kCommitFileName);

constexpr std::string_view kUnfitRecordHint =
    "the commit record does not fit the files, so nothing was changed; move vexa.cmt out of the folder "
    "and the files hold the state before that update (see the README)";
constexpr std::string_view kDecidedNote =
    "the change is recorded and is finished when the diary starts next: do not enter it again";

// The check of a commit record, as of the log's records and its header.
std::uint32_t Checksum(std::span<const std::uint8_t> bytes) { return Crc32c(bytes); }

// The check the diary wrote before it took CRC-32C: a record it left
// decided by a cut is finished by this one, never taken for garbage.
std::uint32_t EarlierChecksum(std::span<const std::uint8_t> bytes) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

constexpr auto Put = PutLittleEndian;
constexpr auto Get = GetLittleEndian;

std::vector<std::uint8_t> Encode(const std::vector<UserActions>& users) {
  std::vector<std::uint8_t> b(kMark.begin(), kMark.end());
  Put(b, users.size(), 2);
  for (const UserActions& u : users) {
    Put(b, static_cast<std::uint64_t>(u.user_id), 2);
    b.push_back(u.actions);
    Put(b, u.append_at, 8);
    b.insert(b.end(), u.appended.begin(), u.appended.end());
  }
  Put(b, Checksum(b), 4);
  return b;
}

std::optional<std::vector<UserActions>> Decode(std::span<const std::uint8_t> b) {
  if (b.size() < kFixedBytes || !std::equal(kMark.begin(), kMark.end(), b.begin())) return std::nullopt;
  const std::size_t count = Get(b, kMark.size(), 2);
  if (b.size() != kFixedBytes + count * kUserBytes) return std::nullopt;
  const std::uint64_t check = Get(b, b.size() - 4, 4);
  const auto checked = b.first(b.size() - 4);
  if (check != Checksum(checked) && check != EarlierChecksum(checked)) return std::nullopt;
  std::vector<UserActions> users(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kMark.size() + 2 + i * kUserBytes;
    users[i].user_id = static_cast<int>(Get(b, at, 2));
    users[i].actions = b[at + 2];
    users[i].append_at = Get(b, at + 3, 8);
    std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(at + 11), HistoryEntry::kSize, users[i].appended.begin());
    if (!ValidUserId(users[i].user_id)) return std::nullopt;
  }
  return users;
}

// A file that an action puts in place or removes: absent, or a regular
// file with one link.  Anything else could make the action fail after the
// decision, or make it reach another file.
bool FitTarget(const std::string& name) {
  struct stat st {};
  if (LstatInFolder(name, st) != 0) return errno == ENOENT;
  return IsPlainFile(st);
}

// A new file that a rename is to put in place: gone (the rename was done)
// or a plain file of a size the target can have.
bool FitNewFile(const std::string& name, std::size_t record_size, std::size_t least_records, bool one_record) {
  struct stat st {};
  if (LstatInFolder(name, st) != 0) return errno == ENOENT;
  const auto size = static_cast<std::uint64_t>(st.st_size);
  return IsPlainFile(st) && size % record_size == 0 && size >= least_records * record_size &&
         (!one_record || size == record_size);
}

constexpr std::uint8_t kKnownActions =
    action::kReplaceMaster | action::kReplaceHistory | action::kAppendEntry | action::kEraseUser;

// Whether every action of a decided update fits the files as they are, so
// that carrying them out cannot harm what the update never meant to touch.
// An append finds the history at its position, or one record longer where
// the append was done before a cut.
bool FitsTheFiles(const std::vector<UserActions>& users) {
  for (std::size_t i = 0; i < users.size(); ++i) {
    const UserActions& u = users[i];
    for (std::size_t j = 0; j < i; ++j) {
      if (users[j].user_id == u.user_id) return false;
    }
    if (u.actions == 0 || (u.actions & ~kKnownActions) != 0) return false;
    if ((u.actions & action::kAppendEntry) && (u.actions & (action::kReplaceHistory | action::kEraseUser)))
      return false;
    const std::string master = MasterFileName(u.user_id);
    const std::string history = HistoryFileName(u.user_id);
    if (!FitTarget(master) || !FitTarget(history)) return false;
    if ((u.actions & action::kReplaceMaster) &&
        !FitNewFile(NewMasterFileName(u.user_id), MasterRecord::kSize, 1, true)) {
      return false;
    }
    if ((u.actions & action::kReplaceHistory) &&
        !FitNewFile(TemporaryFileName(u.user_id), HistoryEntry::kSize, 1, false)) {
      return false;
    }
    if (u.actions & action::kAppendEntry) {
      struct stat st {};
      if (LstatInFolder(history, st) != 0 || u.append_at < 1) return false;
      const auto size = static_cast<std::uint64_t>(st.st_size);
      if (u.append_at > size) return false;  // also keeps the product below in range
      const std::uint64_t at = u.append_at * HistoryEntry::kSize;
      if (size < at || size > at + HistoryEntry::kSize) return false;
    }
  }
  return true;
}

// Every action may be carried out again after a cut: a rename whose file is
// gone was done, a removal of a missing file is none, and the append writes
// the same record at the same place, over what a cut may have left of it
// (into the space set aside for it before the decision).
void CarryOut(const UserActions& u) {
  const std::string master = MasterFileName(u.user_id);
  const std::string history = HistoryFileName(u.user_id);
  if (u.actions & action::kAppendEntry) {
    if (std::optional<RecordFile> file = OpenHistoryFile(u.user_id)) {
      file->Write(u.append_at, u.appended);
      file->Flush();
      file->Close();
    }
  }
  if ((u.actions & action::kReplaceMaster) && FileExists(NewMasterFileName(u.user_id))) {
    RenameFile(NewMasterFileName(u.user_id), master);
  }
  if ((u.actions & action::kReplaceHistory) && FileExists(TemporaryFileName(u.user_id))) {
    RenameFile(TemporaryFileName(u.user_id), history);
  }
  if (u.actions & action::kEraseUser) {
    EraseFile(history);
    EraseFile(master);
  }
}

// The change count is odd while the users' files change, so that a reader
// never takes a pair of one user's files from the middle of them.
void CarryOut(const std::vector<UserActions>& users, ChangeCount& count) {
  count.MakeOdd();
  assert(FileExists(kCommitName) && "actions are carried out only as a commit record says");
  for (const UserActions& u : users) CarryOut(u);
  SyncDirectoryOf(kCommitName);
  EraseFile(kCommitName);
  SyncDirectoryOf(kCommitName);
  count.MakeEven();
}

bool IsLeftover(std::string_view name) {
  if (name == kNewRedoLogFileName) return true;  // a log cut short while it was made
  return UserIdOfFileName(name) != 0 && (name.starts_with("temp") || name.ends_with(".new"));
}

// The temporary files of every user in the folder, by name.
std::vector<std::string> LeftoversInFolder() {
  std::vector<std::string> names;
  if (DIR* dir = ListFolder(".")) {
    while (const dirent* e = ::readdir(dir)) {
      if (IsLeftover(e->d_name)) names.emplace_back(e->d_name);
    }
    ::closedir(dir);
  }
  return names;
}

// Removes the temporary files of every user, or of the listed ones.
void RemoveLeftovers(const std::vector<UserActions>* only) {
  std::vector<std::string> names;
  if (only != nullptr) {
    for (const UserActions& u : *only) {
      names.push_back(TemporaryFileName(u.user_id));
      names.push_back(NewMasterFileName(u.user_id));
    }
  } else {
    names = LeftoversInFolder();
  }
  bool removed = false;
  for (const std::string& name : names) {
    if (!FileExists(name)) continue;
    EraseFile(name);
    removed = true;
  }
  if (removed) SyncDirectoryOf(kCommitName);
}

// The decision a complete commit record holds; nothing for a record cut
// short or garbage.  Anything but a plain file of a size a commit record can
// have is no decision: a planted link, or garbage whose size alone would
// exhaust memory.
std::optional<std::vector<UserActions>> ReadDecision() {
  struct stat st {};
  std::vector<std::uint8_t> bytes;
  if (LstatInFolder(kCommitName, st) == 0 && IsPlainFile(st) &&
      static_cast<std::uint64_t>(st.st_size) <= kLargestRecord) {
    if (std::optional<RecordFile> file = RecordFile::OpenForReading(kCommitName, 1)) {
      bytes.resize(file->Count());
      file->Read(0, bytes);
      file->Close();
    }
  }
  return Decode(bytes);
}

// A commit record left by a cut: finished when complete, else removed with
// every temporary file, which it may have been about to name.  True when
// there was none or it was complete.
bool FinishDecidedUpdate(ChangeCount& count) {
  if (!FileExists(kCommitName)) return true;
  if (const std::optional<std::vector<UserActions>> users = ReadDecision()) {
    if (!FitsTheFiles(*users)) {
      platform::RunTimeIoError(platform::dos_error::kDiskRead, kCommitName, kUnfitRecordHint);
    }
    CarryOut(*users, count);
    return true;
  }
  EraseFile(kCommitName);
  RemoveLeftovers(nullptr);
  return false;
}

// What a failed write takes back of an update: its temporary files and
// its commit record, with plain calls, since this runs inside the error stop
// and must not fail again.  Nothing was changed in place yet.
void TakeBack(const std::vector<UserActions>& users, ChangeCount& count) {
  for (const UserActions& u : users) {
    UnlinkInFolder(TemporaryFileName(u.user_id));
    UnlinkInFolder(NewMasterFileName(u.user_id));
  }
  UnlinkInFolder(kCommitName);
  UnlinkInFolder(std::string(kNewRedoLogFileName));  // a log being made, which holds nothing yet
  count.MakeEven();
}

// The room a change in place needs beyond the file's end, set aside before
// the decision, so that carrying it out needs no new space.  False when the
// file system cannot; a full disk stops the program.
bool SetRoomAside(const LoggedWrite& w, RecordFile& file) {
  const std::uint64_t size = file.BytesWhenOpened();
  return w.length <= size || file.ReserveBytes(size, w.length - size);
}

}  // namespace

// The update lock has finished whatever a cut left before this update reads.
FilesUpdate::FilesUpdate(Transaction& tx, Way way) : tx_(tx), way_(way) {
  // One given up while it waited holds no lock: nothing may be changed through it.
  if (!tx.Held()) platform::RunTimeIoError(platform::dos_error::kAccessDenied, kUpdateLockFileName);
  platform::SetErrorStopCleanup([this] { TakeBack(users_, tx_.Count()); });
}

FilesUpdate::~FilesUpdate() {
  if (committed_) return;
  platform::SetErrorStopCleanup(nullptr);
  RemoveLeftovers(&users_);
}

FilesUpdate::UserActions& FilesUpdate::For(int user_id) {
  for (UserActions& u : users_) {
    if (u.user_id == user_id) return u;
  }
  MasterFileName(user_id);  // stops on an ID that can have no files
  users_.emplace_back().user_id = user_id;
  return users_.back();
}

RecordFile FilesUpdate::NewHistoryFile(int user_id) {
  UserActions& u = For(user_id);
  u.actions = static_cast<std::uint8_t>((u.actions | action::kReplaceHistory) & ~action::kAppendEntry);
  return RecordFile::Create(TemporaryFileName(user_id), HistoryEntry::kSize);
}

void FilesUpdate::ReplaceMaster(int user_id, const MasterRecord& master, RecordFile* open) {
  if (way_ == Way::InPlace) {
    UserActions& u = For(user_id);
    const MasterRecord::Bytes bytes = master.Encode();
    u.new_master.assign(bytes.begin(), bytes.end());
    u.master_file = open;
    return;
  }
  For(user_id).actions |= action::kReplaceMaster;
  RecordFile file = RecordFile::Create(NewMasterFileName(user_id), MasterRecord::kSize);
  file.Write(0, master.Encode());
  file.Flush();
  file.Close();
}

bool FilesUpdate::KeepInPlace(UserActions& u, RecordFile& history, LoggedWrite w) {
  if (!FitsTheLog(std::span(&w, 1))) return false;
  u.history_write = std::move(w);
  u.history_file = &history;
  return true;
}

bool FilesUpdate::ChangeInPlace(UserActions& u, RecordFile& history, const std::vector<std::uint8_t>& bytes) {
  if (u.actions != 0 || u.history_write || bytes.size() < HistoryEntry::kSize) return false;
  // The records before the first that differs stay as they are.
  const std::size_t count = history.CountWhenOpened();
  std::size_t same = 0;
  if (count > 0) {
    std::vector<std::uint8_t> old(count * HistoryEntry::kSize);
    history.Read(0, old);
    const std::size_t common = std::min(old.size(), bytes.size());
    same = static_cast<std::size_t>(
        std::mismatch(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(common), bytes.begin()).first -
        old.begin());
    same -= same % HistoryEntry::kSize;
    if (old.size() == bytes.size() && same == common) return true;  // no change
  }
  return KeepInPlace(
      u, history,
      {HistoryFileName(u.user_id), same,
       std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(same), bytes.end()), bytes.size()});
}

void FilesUpdate::InsertEntry(int user_id, RecordFile& history, const HistoryEntry& entry) {
  const std::size_t place = InsertPlace(history, entry);
  const std::size_t count = history.CountWhenOpened();
  UserActions& u = For(user_id);
  if (way_ == Way::InPlace && count >= 1 && u.actions == 0 && !u.history_write) {
    // The entry and the records after it, written from its place on.
    std::vector<std::uint8_t> tail((count - place) * HistoryEntry::kSize);
    history.Read(place, tail);
    const HistoryEntry::Bytes e = entry.Encode();
    std::vector<std::uint8_t> written(e.begin(), e.end());
    written.insert(written.end(), tail.begin(), tail.end());
    if (KeepInPlace(u, history,
                    {HistoryFileName(user_id), place * HistoryEntry::kSize, std::move(written),
                     (count + 1) * HistoryEntry::kSize})) {
      return;
    }
  }
  if (count >= 1 && place == count && !(u.actions & action::kReplaceHistory)) {
    // After all others: the file grows by one record in place.
    u.actions |= action::kAppendEntry;
    u.append_at = count;
    u.appended = entry.Encode();
    return;
  }
  RecordFile copy = NewHistoryFile(user_id);
  WriteHistoryCopy(&history, copy, RebuildHeader::Copied, {}, std::span(&entry, 1), place);
  copy.Flush();
  copy.Close();
}

void FilesUpdate::InsertEntries(int user_id, const RecordFile& history, std::span<const HistoryEntry> entries) {
  // The records stay as they are, byte for byte; only their dates are read.
  std::vector<std::uint8_t> bytes(history.CountWhenOpened() * HistoryEntry::kSize);
  history.Read(0, bytes);
  const std::size_t count = bytes.size() / HistoryEntry::kSize;
  std::vector<std::string> dates(count);
  for (std::size_t i = 1; i < count; ++i) {
    HistoryEntry::Bytes record{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * HistoryEntry::kSize), HistoryEntry::kSize,
                record.begin());
    dates[i] = HistoryEntry::Decode(record).EntryDate.Str();
  }
  // Each entry goes after every record of the same or an earlier date, as
  // if inserted one by one in the order given: the new entries in date
  // order (those of one date as given), merged after the records of their
  // date, in one pass.
  std::vector<std::size_t> order(entries.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&entries](std::size_t a, std::size_t b) {
    return entries[a].EntryDate.View() < entries[b].EntryDate.View();
  });
  std::vector<std::uint8_t> out;
  out.reserve(bytes.size() + entries.size() * HistoryEntry::kSize + HistoryEntry::kSize);
  const auto existing = [&](std::size_t i) {
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i * HistoryEntry::kSize),
               bytes.begin() + static_cast<std::ptrdiff_t>((i + 1) * HistoryEntry::kSize));
  };
  if (count == 0) {
    const HistoryEntry::Bytes header = HistoryEntry::Header().Encode();
    out.insert(out.end(), header.begin(), header.end());
  } else {
    existing(0);
  }
  std::size_t i = 1;
  for (const std::size_t k : order) {
    const std::string_view date = entries[k].EntryDate.View();
    while (i < count && !(date < std::string_view(dates[i]))) existing(i++);
    const HistoryEntry::Bytes e = entries[k].Encode();
    out.insert(out.end(), e.begin(), e.end());
  }
  while (i < count) existing(i++);
  RecordFile copy = NewHistoryFile(user_id);
  copy.Write(0, out);
  copy.Flush();
  copy.Close();
}

void FilesUpdate::RebuildHistory(int user_id, RecordFile& history, RebuildHeader header, const KeepEntry& keep) {
  if (way_ == Way::InPlace && ChangeInPlace(For(user_id), history, HistoryCopyBytes(&history, header, keep, {}, 0))) {
    return;
  }
  RecordFile copy = NewHistoryFile(user_id);
  WriteHistoryCopy(&history, copy, header, keep, {}, 0);
  copy.Flush();
  copy.Close();
}

void FilesUpdate::ReplaceHistory(int user_id, std::span<const HistoryEntry> entries) {
  RecordFile copy = NewHistoryFile(user_id);
  WriteHistoryCopy(nullptr, copy, RebuildHeader::Fresh, {}, entries, 1);
  copy.Flush();
  copy.Close();
}

void FilesUpdate::EraseUser(int user_id) { For(user_id).actions |= action::kEraseUser; }

void FilesUpdate::MakeCarriable(UserActions& u) {
  const std::string master = MasterFileName(u.user_id);
  const std::string history = HistoryFileName(u.user_id);
  for (const std::string* target : {&master, &history}) {
    struct stat st {};
    if (LstatInFolder(*target, st) != 0) {
      if (errno == ENOENT) continue;
      platform::RunTimeIoError(platform::DosErrorFromErrno(errno, false), *target);
    }
    if (!IsPlainFile(st)) platform::RunTimeIoError(platform::dos_error::kAccessDenied, *target);
  }
  if (!(u.actions & action::kAppendEntry)) return;
  // After the decision the append must need no new space: it is set aside
  // now, or the entry goes through a complete copy like any other.
  std::optional<RecordFile> file = OpenHistoryFile(u.user_id);
  if (!file) platform::RunTimeIoError(platform::dos_error::kFileNotFound, history);
  if (file->Reserve(u.append_at, 1)) return;
  std::vector<std::uint8_t> bytes(u.append_at * HistoryEntry::kSize);
  file->Read(0, bytes);
  bytes.insert(bytes.end(), u.appended.begin(), u.appended.end());
  RecordFile copy = NewHistoryFile(u.user_id);
  copy.Write(0, bytes);
  copy.Flush();
  copy.Close();
}

bool FilesUpdate::CommitInPlace() {
  std::vector<LoggedWrite> writes;
  std::vector<RecordFile*> files;
  std::deque<RecordFile> opened;  // those the update did not hand over
  // Each file that a write changes, open; false when it is not there.
  const auto target = [&](RecordFile* open, const std::string& name) {
    if (open == nullptr) {
      std::optional<RecordFile> file = RecordFile::Open(name, 1);
      if (!file) return false;  // a new user: new files
      open = &opened.emplace_back(std::move(*file));
    }
    files.push_back(open);
    return true;
  };
  for (const UserActions& u : users_) {
    if (u.actions != 0) return false;
    if (!u.new_master.empty()) {
      writes.push_back({MasterFileName(u.user_id), 0, u.new_master, MasterRecord::kSize});
      if (!target(u.master_file, writes.back().file)) return false;
    }
    if (u.history_write) {
      writes.push_back(*u.history_write);
      if (!target(u.history_file, writes.back().file) || !SetRoomAside(writes.back(), *files.back())) return false;
    }
  }
  if (!FitsTheLog(writes)) return false;
  // Odd from before the record is written: an update that finds it so
  // replays the log, whatever this one got to.
  // Steps 2 to 6 of the way in place (records/user_update.h).
  AtDecision();
  ChangeCount& count = tx_.Count();
  count.MakeOdd();
  assert(count.Load() % 2 != 0 && "readers are kept off before the record is written");
  tx_.Folder().Log().Append(writes, count, [this] {
    // Written: from here on a cut is finished by the next diary, not taken back.
    committed_ = true;
    platform::SetErrorStopCleanup(nullptr);
    platform::SetErrorStopNote(kDecidedNote);
  });
  assert(committed_ && "nothing is written in place before the record is");
  for (std::size_t i = 0; i < writes.size(); ++i) ApplyWrite(writes[i], *files[i]);
  count.MakeEven();
  platform::SetErrorStopNote({});
  return true;
}

void FilesUpdate::MakeCopies(UserActions& u) {
  if (!u.new_master.empty()) {
    u.actions |= action::kReplaceMaster;
    RecordFile file = RecordFile::Create(NewMasterFileName(u.user_id), MasterRecord::kSize);
    file.Write(0, u.new_master);
    file.Flush();
    file.Close();
    u.new_master.clear();
  }
  if (u.history_write) {
    const LoggedWrite& w = *u.history_write;
    std::optional<RecordFile> history = RecordFile::Open(w.file, 1);
    if (!history) platform::RunTimeIoError(platform::dos_error::kFileNotFound, w.file);
    std::vector<std::uint8_t> bytes(w.offset);
    history->Read(0, bytes);
    bytes.insert(bytes.end(), w.bytes.begin(), w.bytes.end());
    bytes.resize(w.length);
    RecordFile copy = NewHistoryFile(u.user_id);
    copy.Write(0, bytes);
    copy.Flush();
    copy.Close();
    u.history_write.reset();
  }
}

void FilesUpdate::Commit() {
  std::erase_if(users_,
                [](const UserActions& u) { return u.actions == 0 && u.new_master.empty() && !u.history_write; });
  if (users_.empty()) {
    committed_ = true;
    platform::SetErrorStopCleanup(nullptr);
    return;
  }
  if (way_ == Way::InPlace && CommitInPlace()) return;
  for (UserActions& u : users_) MakeCopies(u);
  for (UserActions& u : users_) MakeCarriable(u);
  // Steps 2 to 8 of the way by copies (records/user_update.h).
  AtDecision();
  tx_.Count().MakeOdd();
  // No record of the log may land on a file that a rename replaces.
  tx_.Folder().Log().Checkpoint(true, tx_.Count());
  assert(!tx_.Folder().Log().HoldsRecords() && "the log is empty before any rename");
  SyncDirectoryOf(kCommitName);  // the new files are there before anything refers to them
  RecordFile commit = RecordFile::Create(kCommitName, 1);
  commit.Write(0, Encode(users_));
  commit.Flush();
  commit.Close();
  SyncDirectoryOf(kCommitName);
  // Decided: from here on a cut is finished by the next diary, not taken back.
  committed_ = true;
  platform::SetErrorStopCleanup(nullptr);
  platform::SetErrorStopNote(kDecidedNote);
  CarryOut(users_, tx_.Count());
  platform::SetErrorStopNote({});
}

void RecoverEverything(Transaction& tx) {
  const platform::SignalHold hold;
  tx.Folder().Log().Replay();
  if (FinishDecidedUpdate(tx.Count())) RemoveLeftovers(nullptr);
  tx.Count().MakeEven();
}

void RecoverUnderLock(Transaction& tx) {
  // Even: every update since the last recovery ended, or was taken back
  // before it changed anything, and its leftovers are harmless.
  if (tx.Count().Load() % 2 == 0) return;
  RecoverEverything(tx);
}

bool DecisionToFinish() { return FileExists(kCommitName) && ReadDecision().has_value(); }

bool LeftoversInTheFolder() { return FileExists(kCommitName) || !LeftoversInFolder().empty(); }

}  // namespace records
