#pragma once
// Layer records: the data files and their one commit; includes platform/ and base/ only.
// Changes to users' files (master records and history files) made all at
// once: whatever the moment of a cut (kill, power cut, full disk, a write
// error), the next diary that opens the files finds either the whole old
// state or the whole new state of every file the update touches.  An
// update is gathered in a FilesUpdate, made within a Transaction (the
// update lock held, what a cut left finished), and committed by one of two
// ways.  What a reader sees is told by the change count (odd while files
// change) and, in a folder it may not change, by the log laid over its
// reads (records/user_snapshot.h).
//
// In place, through the redo log (one person's change of files that are
// there, fitting the log):
//   1. The new bytes are worked out against the files as read under the
//      lock (a master record whole, a history from the first record that
//      differs to its new end); the room beyond a history's end is set
//      aside.  Nothing is written yet.
//   2. The change count is made odd.  Readers from now on wait or retry;
//      the files are still the old ones.
//   3. The log record (salt, sequence, the writes, CRC-32C) is written at
//      the log's end.  A failure from here on is not taken back.
//   4. The log is flushed: the decision.  A power cut before it leaves a
//      torn or absent record, which no replay takes: the old state.  The
//      hint of where the next record goes is left beside the count, only
//      a hint: the next update checks it against the log, unless it is its
//      own store's and the count has not moved since.
//   5. The bytes are written in place, without a flush.  A power cut now
//      leaves any mix of old and new pages, and the log's record: the next
//      program that may change the folder, as it starts, and any update
//      that finds the count odd, flushes the log and replays it.
//   6. The count is made even.  A reader that finds the same even count
//      before and after its reads has the new state.
//   The checkpoint (log full, before any rename, the last program leaving)
//   flushes every data file the records name, then writes the log a new
//   header with a new salt, which makes every record stale; that header is
//   flushed before a rename, so that no old record lands on a renamed file,
//   and otherwise goes with the next record's flush (a cut before replays
//   records whose bytes the files hold already, which is harmless).
//
// By copies (a new or deleted user, an import, year-end, a change too big
// for the log):
//   1. Every new file is written whole beside its original (tempNNN.dat,
//      vexaNNN.new) and flushed; every target is checked to be absent or a
//      plain file; an append's record has its room set aside.
//   2. The count is made odd.
//   3. The log is checkpointed, its new header flushed.
//   4. The folder is flushed: the new files' names are durable.
//   5. The commit record vexa.cmt (what happens to each user's files:
//      renames, removals, an append in place; CRC-32C) is written and
//      flushed, then the folder: the decision.  A cut before it leaves
//      leftovers, which the next start removes: the old state.
//   6. The actions are carried out, each one that may be done again
//      (a rename whose file is gone was done; the append writes the same
//      record at the same place and is flushed); the folder is flushed.
//   7. The commit record is removed and the folder flushed.
//   8. The count is made even.  A cut anywhere in 6 to 8 leaves the
//      record, which the next update or start carries out again.
//
// Either way, signals that end the program are held from the first write
// to the last, and a failed write before the decision removes what the
// update had written before the program stops with the error report.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/signals.h"
#include "records/history_file.h"
#include "records/master_record.h"
#include "records/record_file.h"
#include "records/redo_log.h"
#include "records/transaction.h"

namespace records {

// Every update is made in a transaction (records/transaction.h), which holds
// the folder's update lock, taken before the files it changes are opened:
// there is no update without one.
class FilesUpdate {
 public:
  // How the update is made: in place through the redo log where its files
  // are there and its change fits the log (one person's update), else, and
  // always for Copies (year-end, import), by new files and the commit
  // record.
  enum class Way { InPlace, Copies };
  explicit FilesUpdate(Transaction& tx, Way way = Way::Copies);
  // Without Commit, nothing of the update reaches the users' files.
  ~FilesUpdate();
  FilesUpdate(const FilesUpdate&) = delete;
  FilesUpdate& operator=(const FilesUpdate&) = delete;

  // `open`, where given, is the master file as the update opened it, for
  // the change in place.  So are the histories below.
  void ReplaceMaster(int user_id, const MasterRecord& master, RecordFile* open = nullptr);
  // The history with the entry in date order (InsertPlace).
  void InsertEntry(int user_id, RecordFile& history, const HistoryEntry& entry);
  // The same for several entries, one after the other, in one copy.
  void InsertEntries(int user_id, const RecordFile& history, std::span<const HistoryEntry> entries);
  // The history rebuilt: its header copied or fresh, the entries kept.
  void RebuildHistory(int user_id, RecordFile& history, RebuildHeader header, const KeepEntry& keep);
  // A new history: a fresh header and these entries, in this order.
  void ReplaceHistory(int user_id, std::span<const HistoryEntry> entries);
  // Both files of the user removed.
  void EraseUser(int user_id);

  // Makes the update; when it returns, the new state is on disk.
  void Commit();

  // What one user's files undergo; the commit record lists these.
  struct UserActions {
    int user_id = 0;
    std::uint8_t actions = 0;
    std::uint64_t append_at = 0;
    HistoryEntry::Bytes appended{};
    // In place: the new master record (empty: none; on the heap, as an
    // import or year-end holds an entry for every user), and the history's change.
    std::vector<std::uint8_t> new_master;
    std::optional<LoggedWrite> history_write;
    RecordFile* master_file = nullptr;
    RecordFile* history_file = nullptr;
  };

 private:
  UserActions& For(int user_id);
  // The history's change in place, kept for the commit: false when it is
  // too big for the log.
  bool KeepInPlace(UserActions& u, RecordFile& history, LoggedWrite w);
  // The same for the new history `bytes`: from the first record that differs.
  bool ChangeInPlace(UserActions& u, RecordFile& history, const std::vector<std::uint8_t>& bytes);
  // Through the redo log; false when the update must take the copy path.
  bool CommitInPlace();
  // What was kept for the log made into new files instead.
  void MakeCopies(UserActions& u);
  RecordFile NewHistoryFile(int user_id);
  // Checks, before the decision, that the user's actions can be carried
  // out: every target absent or a plain file; an append's space set aside.
  void MakeCarriable(UserActions& u);

  platform::SignalHold hold_;
  Transaction& tx_;
  Way way_;
  std::vector<UserActions> users_;
  bool committed_ = false;
};

// A FilesUpdate of one user's files.
class UserUpdate {
 public:
  UserUpdate(Transaction& tx, int user_id) : user_id_(user_id), update_(tx, FilesUpdate::Way::InPlace) {}
  void ReplaceMaster(const MasterRecord& master, RecordFile* open = nullptr) {
    update_.ReplaceMaster(user_id_, master, open);
  }
  void InsertEntry(RecordFile& history, const HistoryEntry& entry) { update_.InsertEntry(user_id_, history, entry); }
  void RebuildHistory(RecordFile& history, RebuildHeader header, const KeepEntry& keep) {
    update_.RebuildHistory(user_id_, history, header, keep);
  }
  void ReplaceHistory(std::span<const HistoryEntry> entries) { update_.ReplaceHistory(user_id_, entries); }
  void EraseUser() { update_.EraseUser(user_id_); }
  void Commit() { update_.Commit(); }

 private:
  int user_id_;
  FilesUpdate update_;
};

// What the report adds when an update cut short stops a program.
inline constexpr std::string_view kUnfinishedUpdateHint =
    "an update was cut short in this folder and cannot be finished without the right to change the folder; "
    "start the diary there once as someone who may";

// Everything a cut may have left, under the transaction's lock: the log's
// records written again, a decided copy carried out, leftovers removed.
void RecoverEverything(Transaction& tx);
// The same where the change count is odd, as a transaction finds it before
// it reads anything: an update a killed process decided is carried out
// before another builds on the files.
void RecoverUnderLock(Transaction& tx);
// Whether a complete commit record waits to be carried out (a look only).
bool DecisionToFinish();
// Whether a commit record or a temporary file of an update is there.
bool LeftoversInTheFolder();

}  // namespace records
