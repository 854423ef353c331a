#include "exercise/data_updates.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "exercise/entry_totals.h"
#include "exercise/history_totals.h"
#include "platform/io_error.h"
#include "records/file_names.h"
#include "records/folder_locks.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/transaction.h"
#include "records/user_update.h"
#include "records/whole_records.h"

namespace exercise {

namespace {

// The user's master record as it is now; nothing when the files are gone.
// An update opens the files it changes for writing, so that one it could
// not change stops it before anything is written; what only looks (a dry
// run) opens them for reading.
enum class Opened { ForUpdate, ForLooking };
std::optional<records::RecordFile> MasterFileOf(int user_id, Opened opened) {
  return opened == Opened::ForUpdate ? records::OpenMasterFile(user_id) : records::OpenMasterFileForReading(user_id);
}

// Both files of the user as they are now, read under the update lock, and
// kept open for the update's change in place.  Files that are not whole
// (records/whole_records.h) are not decoded: no update builds on them.  An
// entry logged or deleted, which copies the other records byte for byte,
// has the history's length judged (a record cut short at the end it would
// write over or drop), the rarer updates every record; the screens have
// judged every record when they opened the user.
enum class Judged { Length, EveryRecord };
struct CurrentFiles {
  bool whole = true;
  records::MasterRecord master;
  records::RecordFile master_file;
  records::RecordFile history;
};
std::optional<CurrentFiles> CurrentFilesOf(int user_id, Judged judged, Opened opened = Opened::ForUpdate) {
  std::optional<records::RecordFile> master_file = MasterFileOf(user_id, opened);
  if (!master_file) return std::nullopt;
  std::optional<records::RecordFile> history =
      opened == Opened::ForUpdate ? records::OpenHistoryFile(user_id) : records::OpenHistoryFileForReading(user_id);
  if (!history) return std::nullopt;
  // The master record read once, judged as it is decoded.
  const std::optional<records::MasterRecord> master = records::WholeMasterRecord(*master_file);
  const bool whole = master && (judged == Judged::Length ? records::HistoryLengthWhole(*history)
                                                         : records::HistoryFileWhole(*history));
  return CurrentFiles{whole, whole ? *master : records::MasterRecord{}, std::move(*master_file), std::move(*history)};
}

// The history's records as they are now, read whole.
std::vector<std::uint8_t> RecordsOf(const records::RecordFile& history) {
  std::vector<std::uint8_t> bytes(history.CountWhenOpened() * records::HistoryEntry::kSize);
  history.Read(0, bytes);
  return bytes;
}

// The entries of a history's records (from record 1 on), but the one left out.
std::vector<records::HistoryEntry> EntriesIn(const std::vector<std::uint8_t>& bytes, std::size_t left_out = 0) {
  constexpr std::size_t kSize = records::HistoryEntry::kSize;
  std::vector<records::HistoryEntry> entries;
  for (std::size_t r = 1; r < bytes.size() / kSize; ++r) {
    if (r == left_out) continue;
    records::HistoryEntry::Bytes record{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(r * kSize), kSize, record.begin());
    entries.push_back(records::HistoryEntry::Decode(record));
  }
  return entries;
}

// The fields of the users screen, each copied when the person changed it.
void CopyChangedFields(const records::MasterRecord& edited, const records::MasterRecord& shown,
                       records::MasterRecord& current) {
  const auto copy = [](const auto& e, const auto& s, auto& c) {
    if (!(e == s)) c = e;
  };
  copy(edited.PersonalPassword, shown.PersonalPassword, current.PersonalPassword);
  copy(edited.UserName, shown.UserName, current.UserName);
  copy(edited.Address, shown.Address, current.Address);
  copy(edited.CityState, shown.CityState, current.CityState);
  copy(edited.ZipLine, shown.ZipLine, current.ZipLine);
  copy(edited.Sex, shown.Sex, current.Sex);
  copy(edited.Weight, shown.Weight, current.Weight);
  copy(edited.Age, shown.Age, current.Age);
}

}  // namespace

std::string OutcomeText(UpdateOutcome outcome, int user_id) {
  switch (outcome) {
    case UpdateOutcome::kDone:
    case UpdateOutcome::kGivenUp:
      return {};
    case UpdateOutcome::kUserGone:
      return "This user has been deleted by another user";
    case UpdateOutcome::kEntryGone:
      return "This entry has been deleted by another user";
    case UpdateOutcome::kUserDamaged:
      return "the history of user " + std::to_string(user_id) + " is damaged: see diary-check";
  }
  return {};
}

UpdateOutcome LogEntry(records::Store& store, int user_id, const records::HistoryEntry& entry,
                       records::MasterRecord& master, const records::UpdateWaiting& waiting) {
  records::Transaction tx(store, waiting);
  if (!tx.Held()) return UpdateOutcome::kGivenUp;
  std::optional<CurrentFiles> files = CurrentFilesOf(user_id, Judged::Length);
  if (!files) return UpdateOutcome::kUserGone;
  if (!files->whole) return UpdateOutcome::kUserDamaged;
  const records::MasterRecord before = files->master;
  AddToTotals(files->master, entry);
  if (TotalFull(before, entry)) {
    std::vector<records::HistoryEntry> entries = EntriesIn(RecordsOf(files->history));
    entries.push_back(entry);
    RecountHeldTotals(before, entry, entries, files->master);
  }
  records::UserUpdate update(tx, user_id);
  update.ReplaceMaster(files->master, &files->master_file);
  update.InsertEntry(files->history, entry);
  update.Commit();
  master = files->master;
  return UpdateOutcome::kDone;
}

std::vector<int> ImportedEntries::Users() const {
  std::vector<int> users;
  for (const auto& [id, entries] : by_user_) users.push_back(id);
  return users;
}

void ImportedEntries::EntriesOf(int user_id, std::vector<records::HistoryEntry::Bytes>& out) const {
  out.clear();
  if (const auto at = by_user_.find(user_id); at != by_user_.end()) out = at->second;
}

std::optional<ImportRefusal> ImportEntries(records::Store& folder, const ImportSource& entries, bool store,
                                           const ImportedEach& each) {
  // A dry run writes nothing and so needs only that no update is under way.
  std::optional<records::Transaction> tx;
  std::optional<records::ReadLock> read_lock;
  if (store) {
    tx.emplace(folder);
  } else {
    records::LockForReading(folder, read_lock);
  }
  std::optional<records::FilesUpdate> update;
  if (store) update.emplace(*tx);
  std::vector<records::HistoryEntry::Bytes> given;
  std::vector<records::HistoryEntry> users_entries;
  for (const int id : entries.Users()) {
    std::optional<CurrentFiles> files =
        CurrentFilesOf(id, Judged::EveryRecord, store ? Opened::ForUpdate : Opened::ForLooking);
    if (!files) return ImportRefusal{id, UpdateOutcome::kUserGone};
    if (!files->whole) return ImportRefusal{id, UpdateOutcome::kUserDamaged};
    entries.EntriesOf(id, given);
    users_entries.clear();
    for (const records::HistoryEntry::Bytes& bytes : given) {
      records::HistoryEntry e = records::HistoryEntry::Decode(bytes);
      WorkOut(e, files->master.Weight);
      AddToTotals(files->master, e);
      each(id, e, files->master);
      users_entries.push_back(e);
    }
    if (!store) continue;
    update->ReplaceMaster(id, files->master);
    update->InsertEntries(id, files->history, users_entries);
  }
  if (store) update->Commit();
  return std::nullopt;
}

UpdateOutcome DeleteEntry(records::Store& store, int user_id, const records::HistoryEntry& shown,
                          records::MasterRecord& master, const records::UpdateWaiting& waiting) {
  records::Transaction tx(store, waiting);
  if (!tx.Held()) return UpdateOutcome::kGivenUp;
  std::optional<CurrentFiles> files = CurrentFilesOf(user_id, Judged::Length);
  if (!files) return UpdateOutcome::kUserGone;
  if (!files->whole) return UpdateOutcome::kUserDamaged;
  // The newest record equal to the one shown, looked for in one read of the file.
  const records::HistoryEntry::Bytes wanted = shown.Encode();
  const std::vector<std::uint8_t> bytes = RecordsOf(files->history);
  std::size_t record = bytes.size() / records::HistoryEntry::kSize;
  const auto at = [&bytes](std::size_t r) {
    return bytes.begin() + static_cast<std::ptrdiff_t>(r * records::HistoryEntry::kSize);
  };
  while (record > 1 && !std::equal(wanted.begin(), wanted.end(), at(record - 1))) --record;
  if (record <= 1) return UpdateOutcome::kEntryGone;
  --record;
  records::UserUpdate update(tx, user_id);
  update.RebuildHistory(files->history, records::RebuildHeader::Fresh,
                        [record](std::size_t j, const records::HistoryEntry&) { return j != record; });
  const records::MasterRecord before = files->master;
  if (TakeOutOfTotals(files->master, shown)) {
    if (TotalFull(before, shown)) RecountHeldTotals(before, shown, EntriesIn(bytes, record), files->master);
    update.ReplaceMaster(files->master, &files->master_file);
  }
  update.Commit();
  master = files->master;
  return UpdateOutcome::kDone;
}

UpdateOutcome SaveUser(records::Store& store, int user_id, const records::MasterRecord& edited,
                       const records::MasterRecord& shown, bool existed, bool* created_meanwhile,
                       const records::UpdateWaiting& waiting) {
  records::Transaction tx(store, waiting);
  if (!tx.Held()) return UpdateOutcome::kGivenUp;
  const std::optional<records::RecordFile> master_file = records::OpenMasterFile(user_id);
  if (existed && !master_file) return UpdateOutcome::kUserGone;
  const std::optional<records::RecordFile> history = records::OpenHistoryFile(user_id);
  if ((master_file && !records::MasterFileWhole(*master_file)) || (history && !records::HistoryFileWhole(*history))) {
    return UpdateOutcome::kUserDamaged;
  }
  if (created_meanwhile != nullptr) *created_meanwhile = !existed && master_file;
  records::MasterRecord m = master_file ? records::ReadMasterRecord(*master_file) : shown;
  CopyChangedFields(edited, shown, m);
  m.UserId = static_cast<std::int16_t>(user_id);
  records::UserUpdate update(tx, user_id);
  update.ReplaceMaster(m);
  if (!history) update.ReplaceHistory({});
  update.Commit();
  return UpdateOutcome::kDone;
}

void DeleteUser(records::Store& store, int user_id) {
  records::Transaction tx(store);
  records::UserUpdate update(tx, user_id);
  update.EraseUser();
  update.Commit();
}

void CloseYear(records::MasterRecord& m) {
  m.PrevFitnessLevel = m.FitnessLevel;
  m.PrevAerobicPoints = m.AerobicPoints;
  m.FitnessLevel = {};
  m.AerobicPoints = {};
  m.CaloriesBurned = {};
  m.Totals = {};
  m.TestFitnessLevel = 0;
}

std::optional<int> ProcessYearEnd(records::Store& store, std::string_view today, bool remove_history,
                                  bool transfer_totals, const UpdateProgress& progress) {
  records::Transaction tx(store);
  const std::string year(today.substr(4, 2));
  // Every file the run rewrites judged first: a record it would drop or
  // write over unseen stops it before anything is changed.
  for (int id = records::kFirstUserId; id <= records::kLastUserId; ++id) {
    const std::optional<records::RecordFile> master_file = records::OpenMasterFile(id);
    if (!master_file) continue;
    const std::optional<records::RecordFile> history = records::OpenHistoryFile(id);
    if (remove_history && !history) {
      platform::RunTimeIoError(platform::dos_error::kFileNotFound, records::HistoryFileName(id));
    }
    const bool whole = (!transfer_totals || records::WholeMasterRecord(*master_file)) &&
                       (!remove_history || records::HistoryFileWhole(*history));
    if (!whole) return id;
  }
  const auto this_year = [&year](std::size_t, const records::HistoryEntry& e) {
    return e.EntryDate.View().starts_with(year);
  };
  records::FilesUpdate update(tx);
  for (int id = records::kFirstUserId; id <= records::kLastUserId; ++id) {
    progress(id);
    const std::optional<records::RecordFile> master_file = records::OpenMasterFile(id);
    if (!master_file) continue;  // the history of an ID without a master file is not touched
    records::MasterRecord m = records::ReadMasterRecord(*master_file);
    CloseYear(m);
    if (transfer_totals) update.ReplaceMaster(id, m);
    if (remove_history) {
      std::optional<records::RecordFile> history = records::OpenHistoryFile(id);
      if (!history) platform::RunTimeIoError(platform::dos_error::kFileNotFound, records::HistoryFileName(id));
      update.RebuildHistory(id, *history, records::RebuildHeader::Fresh, this_year);
    }
  }
  update.Commit();
  return std::nullopt;
}

}  // namespace exercise
