/*
 * Reads a diary folder and turns what is wrong into findings: damage for structure, notes for
 * monthly totals that disagree with the history. CheckFolder runs a Checker over the files of the
 * folder itself, then over each user ID in the range. A user's totals are compared only when both
 * files are sound, since a damaged history would give false figures. The findings gather in a list
 * and reach the caller's report function after the last pass, so a pass run again does not report
 * twice.
 */
#include "tools/folder_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exercise/history_totals.h"
#include "records/change_count.h"
#include "records/file_names.h"
#include "records/folder_calls.h"
#include "records/folder_locks.h"
#include "records/folder_sharing.h"
#include "records/history_entry.h"
#include "records/history_file.h"
#include "records/logon_record.h"
#include "records/master_record.h"
#include "records/record_file.h"
#include "records/redo_log_file.h"
#include "records/user_update.h"
#include "tools/history_faults.h"

namespace tools {

namespace {

using records::HistoryEntry;
using records::MasterRecord;

constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

std::string Number(double value, int digits = 10) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

// Two figures that differ, each to as many digits as show that they do
// (ten at least): never "expected 204, found 204".
std::pair<std::string, std::string> Differing(double want, double have) {
  // 204 and 204.0000000001 both print as "204" at ten digits; the loop goes on to 13, where the
  // second shows its last 1. It can stop at 17, since any two doubles that differ print
  // differently at that many.
  int digits = 10;
  while (digits < 17 && Number(want, digits) == Number(have, digits)) ++digits;
  return {Number(want, digits), Number(have, digits)};
}

// Passes each finding on and counts it on the way. It takes no lock itself: CheckFolder holds one
// around the calls. Each pass has its own object, so the counts start from zero.
class Checker {
 public:
  explicit Checker(std::function<void(const Finding&)> report) : report_(std::move(report)) {}

  void Damage(const std::string& file, long record, std::string what, std::string expected = {},
              std::string found = {}) {
    ++counts.damage;
    report_({true, file, record, std::move(what), std::move(expected), std::move(found)});
  }
  void Note(const std::string& file, long record, std::string what, std::string expected, std::string found) {
    ++counts.notes;
    report_({false, file, record, std::move(what), std::move(expected), std::move(found)});
  }

  // The whole file, when there is one that may be read; damage when
  // something else stands at its name.
  std::optional<std::vector<std::uint8_t>> Read(const std::string& name) {
    struct stat st {};
    // A missing file is no finding here, as the caller knows whether it must exist: User takes two
    // missing files for an ID not in use.
    if (records::LstatInFolder(name, st) != 0) return std::nullopt;
    if (!records::IsPlainFile(st)) {
      Damage(name, -1, "not a plain file (a link, a second name, a directory or a device)");
      return std::nullopt;
    }
    if (const std::string problem = records::SharedFileProblem(st); !problem.empty()) {
      Damage(name, -1, problem);
      return std::nullopt;
    }
    if (static_cast<std::uint64_t>(st.st_size) > records::kLargestHistoryBytes) {
      Damage(name, -1, "larger than any data file of the diary can be (" + std::to_string(st.st_size) + " bytes)");
      return std::nullopt;
    }
    // Opened as records of one byte, so the count is the size in bytes, and a file that is no
    // whole number of records is still read to its end for the callers to judge.
    std::optional<records::RecordFile> file = records::RecordFile::OpenForReading(name, 1);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes(file->CountWhenOpened());
    file->Read(0, bytes);
    return bytes;
  }

  bool LockFile();
  void PasswordFile();
  void Leftovers(int user_id);
  void CommitRecord();
  void RedoLog(records::RedoLog& log);
  void User(int user_id);

  CheckCounts counts;

 private:
  bool SoundMaster(const std::string& name, const std::vector<std::uint8_t>& bytes, int user_id, MasterRecord& m);
  bool SoundHistory(const std::string& name, const std::vector<std::uint8_t>& bytes,
                    std::vector<HistoryEntry>& entries);
  void CompareTotals(const std::string& name, const MasterRecord& stored, const std::vector<HistoryEntry>& entries);

  std::function<void(const Finding&)> report_;
};

// Decodes the record, encodes it again and compares the bytes. A whole record must stand at `at`,
// so callers test the size first. `bytes` is filled whatever the answer, and SoundMaster decodes
// from it afterwards.
template <typename Record>
bool ReadsBackAsStored(const std::uint8_t* at, typename Record::Bytes& bytes) {
  std::copy_n(at, bytes.size(), bytes.begin());
  return Record::Decode(bytes).Encode() == bytes;
}

void Checker::PasswordFile() {
  const std::string name(records::kPasswordFileName);
  const std::optional<std::vector<std::uint8_t>> bytes = Read(name);
  if (!bytes) return Damage(name, -1, "the password file is missing");
  const std::size_t size = 2 * records::LogonRecord::kSize;
  if (bytes->size() != size)
    return Damage(name, -1, "not two records", std::to_string(size) + " bytes",
                  std::to_string(bytes->size()) + " bytes");
  records::LogonRecord::Bytes record{};
  // Record 1 is the second of the two and starts kSize bytes in; the size test above makes sure it
  // is there. Record 0 is not decoded.
  if (!ReadsBackAsStored<records::LogonRecord>(bytes->data() + records::LogonRecord::kSize, record)) {
    Damage(name, 1, "the logon record does not read back as stored");
  }
}

// Whether the lock file may be locked: none, or a plain file.  Anything
// else at its name is damage; no update can run beside it then, so the
// files are read without the lock.
bool Checker::LockFile() {
  const std::string name(records::kUpdateLockFileName);
  struct stat st {};
  if (records::LstatInFolder(name, st) != 0 || records::IsPlainFile(st)) return true;
  Damage(name, -1, "not a plain file (a link, a second name, a directory or a device)");
  return false;
}

void Checker::RedoLog(records::RedoLog& log) {
  const std::string name(records::kRedoLogFileName);
  if (const std::string problem = log.Problem(); !problem.empty()) Damage(name, -1, problem);
  records::ChangeWatch watch;
  const std::optional<std::uint64_t> count = watch.Now();
  // An odd change count stands for an update begun and not ended. No update runs during this call,
  // so with records in the log it means one cut short. An even count or an empty log gives no
  // finding here.
  if (count && *count % 2 != 0 && log.HoldsRecords()) {
    Damage(name, -1, "an update was cut short in place; the next start writes it in from the log");
  }
}

void Checker::CommitRecord() {
  const std::string name(records::kCommitFileName);
  if (!records::FileExists(name)) return;
  if (records::DecisionToFinish())
    return Damage(name, -1, "an update was cut short after its decision; the next update finishes it");
  Damage(name, -1, "a leftover of an update that never reached its decision");
}

// User calls this before it looks for the user's own files, so a leftover is found even for an ID
// that has neither of them.
void Checker::Leftovers(int user_id) {
  for (const std::string& name : {records::TemporaryFileName(user_id), records::NewMasterFileName(user_id)}) {
    if (records::FileExists(name)) Damage(name, -1, "a leftover of an update");
  }
}

// True when the size is right and the record reads back as stored. A wrong user ID is damage but
// does not make it false, so the totals are still compared. `m` is set only when the size is
// right.
bool Checker::SoundMaster(const std::string& name, const std::vector<std::uint8_t>& bytes, int user_id,
                          MasterRecord& m) {
  if (bytes.size() != MasterRecord::kSize) {
    Damage(name, -1, "not one master record", std::to_string(MasterRecord::kSize) + " bytes",
           std::to_string(bytes.size()) + " bytes");
    return false;
  }
  MasterRecord::Bytes record{};
  const bool read_back = ReadsBackAsStored<MasterRecord>(bytes.data(), record);
  m = MasterRecord::Decode(record);
  if (!read_back) Damage(name, 0, "the master record does not read back as stored");
  if (m.UserId != user_id)
    Damage(name, 0, "the user ID is not that of the file's name", std::to_string(user_id), std::to_string(m.UserId));
  return read_back;
}

bool Checker::SoundHistory(const std::string& name, const std::vector<std::uint8_t>& bytes,
                           std::vector<HistoryEntry>& entries) {
  JudgedHistory judged = JudgeHistory(bytes);
  for (HistoryFault& f : judged.faults) Damage(name, f.record, std::move(f.what), f.expected, f.found);
  entries = std::move(judged.entries);
  // Moving the texts out of the faults leaves the list its length, so it still tells whether there
  // were any.
  return judged.faults.empty();
}

void Checker::CompareTotals(const std::string& name, const MasterRecord& stored,
                            const std::vector<HistoryEntry>& entries) {
  // The totals the entries give, as the repair would make them.
  const exercise::HistoryTotals expected = exercise::TotalsFromHistory(stored, entries);
  for (const exercise::TotalsDifference& d : exercise::DifferingTotals(expected, stored)) {
    // Real figures go through Differing, so that even a tiny difference shows; the others are
    // printed as whole numbers.
    auto [expected_text, found_text] =
        d.real ? Differing(d.expected, d.found)
               : std::pair{std::to_string(static_cast<int>(d.expected)), std::to_string(static_cast<int>(d.found))};
    Note(name, 0, std::string(kMonths[static_cast<std::size_t>(d.month - 1)]) + " " + d.what, std::move(expected_text),
         std::move(found_text));
  }
}

void Checker::User(int user_id) {
  const std::string master_name = records::MasterFileName(user_id);
  const std::string history_name = records::HistoryFileName(user_id);
  Leftovers(user_id);
  const std::optional<std::vector<std::uint8_t>> master = Read(master_name);
  const std::optional<std::vector<std::uint8_t>> history = Read(history_name);
  // With neither file read, the ID is not counted as a user. With one of the two it is, and the
  // lack of the other is damage.
  if (!master && !history) return;
  ++counts.users;
  if (!master) Damage(history_name, -1, "a history without its master file", master_name, "none");
  if (!history) Damage(master_name, -1, "a master file without its history", history_name, "none");
  MasterRecord m;
  std::vector<HistoryEntry> entries;
  // The optional is tested before it is dereferenced. Each file is judged whatever the other
  // gives, so damage in the master does not hide damage in the history.
  const bool master_sound = master && SoundMaster(master_name, *master, user_id, m);
  const bool history_sound = history && SoundHistory(history_name, *history, entries);
  if (master_sound && history_sound) CompareTotals(master_name, m, entries);
}

}  // namespace

std::string FindingLine(const Finding& f) {
  std::string line = (f.damage ? "damage: " : "note: ") + f.file;
  if (f.record >= 0) line += " record " + std::to_string(f.record);
  line += ": " + f.what;
  if (!f.expected.empty() || !f.found.empty()) line += " (expected " + f.expected + ", found " + f.found + ")";
  return line;
}

CheckCounts CheckFolder(records::Store& store, int from_user, int to_user,
                        const std::function<void(const Finding&)>& report) {
  // A folder with no lock file yet has had no update; should one begin
  // while the check runs, its files are checked again under the lock.
  std::vector<Finding> findings;
  CheckCounts counts;
  for (int pass = 0; pass < 2; ++pass) {
    // Looked for before anything is read, so that a lock file made at any moment of the pass shows
    // as a change at its end.
    const bool had_lock = records::FileExists(std::string(records::kUpdateLockFileName));
    findings.clear();
    Checker check([&findings](const Finding& f) { findings.push_back(f); });
    const bool lockable = check.LockFile();
    // The lock lives for one call of this, so updates can go on between two users. One user's
    // master and history are thus of the same moment, while those of different users may be of
    // different ones.
    const auto locked = [lockable, &store](const auto& read) {
      std::optional<records::ReadLock> lock;
      if (lockable) lock.emplace(store);  // which finishes nothing: a cut is reported
      read();
    };
    locked([&check, &store] {
      check.PasswordFile();
      check.RedoLog(store.Log());
      check.CommitRecord();
    });
    for (int id = from_user; id <= to_user; ++id) locked([&check, id] { check.User(id); });
    counts = check.counts;
    // The pass stands when the lock file was there from the start or is still missing after it.
    if (had_lock || !records::FileExists(std::string(records::kUpdateLockFileName))) break;
  }
  for (const Finding& f : findings) report(f);
  return counts;
}

}  // namespace tools
