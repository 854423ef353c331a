#include "exercise/data_updates.h"

#include <string>

#include "exercise/entry_totals.h"
#include "platform/io_error.h"
#include "records/file_names.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/user_update.h"

namespace exercise {

void LogEntry(int user_id, records::MasterRecord& master, const records::RecordFile& history,
              const records::HistoryEntry& entry) {
  AddToTotals(master, entry);
  records::UserUpdate update(user_id);
  update.ReplaceMaster(master);
  update.InsertEntry(history, entry);
  update.Commit();
}

void ImportEntries(std::map<int, std::vector<records::HistoryEntry>> by_user, bool store,
                   const std::function<void(int user_id, const records::HistoryEntry&)>& each) {
  records::FilesUpdate update;
  for (auto& [id, entries] : by_user) {
    const records::RecordFile history = *records::OpenHistoryFile(id);
    records::MasterRecord master = records::ReadMasterRecord(*records::OpenMasterFile(id));
    for (records::HistoryEntry& e : entries) {
      WorkOut(e, master.Weight);
      AddToTotals(master, e);
      each(id, e);
    }
    if (!store) continue;
    update.ReplaceMaster(id, master);
    update.InsertEntries(id, history, entries);
  }
  if (store) update.Commit();
}

bool DeleteEntry(int user_id, std::optional<records::RecordFile>& history, records::MasterRecord& master,
                 std::size_t record) {
  const records::HistoryEntry removed = records::ReadEntry(*history, record);
  {
    records::UserUpdate update(user_id);
    update.RebuildHistory(*history, records::RebuildHeader::Fresh,
                          [record](std::size_t j, const records::HistoryEntry&) { return j != record; });
    if (TakeOutOfTotals(master, removed)) update.ReplaceMaster(master);
    history.reset();
    update.Commit();
  }
  history = records::OpenHistoryFile(user_id);
  return history.has_value();
}

void SaveUser(int user_id, records::MasterRecord m) {
  m.UserId = static_cast<std::int16_t>(user_id);
  records::UserUpdate update(user_id);
  update.ReplaceMaster(m);
  if (!records::OpenHistoryFile(user_id)) update.ReplaceHistory({});
  update.Commit();
}

void DeleteUser(int user_id) {
  records::UserUpdate update(user_id);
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

void ProcessYearEnd(std::string_view today, bool remove_history, bool transfer_totals, const UpdateProgress& progress) {
  const std::string year(today.substr(4, 2));
  if (remove_history) {
    for (int id = records::kFirstUserId; id <= records::kLastUserId; ++id) {
      if (records::OpenMasterFile(id) && !records::OpenHistoryFile(id)) {
        platform::RunTimeIoError(platform::dos_error::kFileNotFound, records::HistoryFileName(id));
      }
    }
  }
  const auto this_year = [&year](std::size_t, const records::HistoryEntry& e) {
    return e.EntryDate.View().starts_with(year);
  };
  records::FilesUpdate update;
  for (int id = records::kFirstUserId; id <= records::kLastUserId; ++id) {
    progress(id);
    const std::optional<records::RecordFile> master_file = records::OpenMasterFile(id);
    if (!master_file) continue;  // the history of an ID without a master file is not touched
    records::MasterRecord m = records::ReadMasterRecord(*master_file);
    CloseYear(m);
    if (transfer_totals) update.ReplaceMaster(id, m);
    if (remove_history) {
      const std::optional<records::RecordFile> history = records::OpenHistoryFile(id);
      if (!history) platform::RunTimeIoError(platform::dos_error::kFileNotFound, records::HistoryFileName(id));
      update.RebuildHistory(id, *history, records::RebuildHeader::Fresh, this_year);
    }
  }
  update.Commit();
}

}  // namespace exercise
