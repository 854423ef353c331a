#pragma once
// One change to one user's files, the master record and the history file
// together, made all at once: whatever the moment of a cut (kill, power
// cut, full disk, a write error), the next diary that opens the files finds
// either the whole old state or the whole new state.
//
// How: every new file is first written complete beside the original and
// flushed (tempNNN.dat for the history, vexaNNN.new for the master record).
// Then the commit record vexaNNN.cmt is written and flushed: it names what
// is to happen (renames over the originals, removals, and for an entry
// logged after all others an append in place to the history file) and is
// the one step that decides the update.  Then those actions are carried
// out, the directory is flushed and the commit record removed.  Each action
// can be done again without harm, so a diary that finds a commit record
// (RecoverUser) carries them out again; temporary files found without a
// complete commit record are leftovers of an update that never happened and
// are removed.  Readers that take no lock (reports, labels) see complete
// files at every moment, since files change by rename or by growing by one
// whole record.
//
// Signals that end the program are held from the first write to the last,
// and a failed write before the commit record is complete removes what the
// update had written before the program stops with the error report.
#include <cstdint>
#include <span>

#include "platform/signals.h"
#include "records/history_file.h"
#include "records/master_record.h"
#include "records/record_file.h"

namespace records {

class UserUpdate {
 public:
  // Finishes or takes back an update of the user that was cut short first.
  explicit UserUpdate(int user_id);
  // Without Commit, nothing of the update reaches the user's files.
  ~UserUpdate();
  UserUpdate(const UserUpdate&) = delete;
  UserUpdate& operator=(const UserUpdate&) = delete;

  void ReplaceMaster(const MasterRecord& master);
  // The history with the entry in date order (InsertPlace).
  void InsertEntry(const RecordFile& history, const HistoryEntry& entry);
  // The history rebuilt: its header copied or fresh, the entries kept.
  void RebuildHistory(const RecordFile& history, RebuildHeader header, const KeepEntry& keep);
  // A new history: a fresh header and these entries, in this order.
  void ReplaceHistory(std::span<const HistoryEntry> entries);
  // Both files removed.
  void EraseUser();

  // Makes the update; when it returns, the new state is on disk.
  void Commit();

 private:
  RecordFile NewHistoryFile();

  int user_id_;
  platform::SignalHold hold_;
  std::uint8_t actions_ = 0;
  std::uint64_t append_at_ = 0;
  HistoryEntry::Bytes appended_{};
  bool committed_ = false;
};

// What RecoverUser does for every user that has files of an update left
// (one look at the directory): run once the diary has its lock.
void RecoverAllUsers();
void RecoverUser(int user_id);

}  // namespace records
