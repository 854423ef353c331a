/*
 * Forks processes that update one folder, kills some of them, and then looks for a serial order of
 * their updates that gives the same bytes. Each process appends fixed-size notes to its own file,
 * and the parent reads them only after all processes have ended. The change count ties the two
 * halves together: a note names the even count its update will reach, and each such count up to
 * the last must be explained by a note. The folder that the replay matched is then the base for
 * the year-end phase.
 */
#include "support/concurrency_model.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "records/change_count.h"
#include "records/file_names.h"
#include "records/file_steps.h"
#include "records/folder_locks.h"
#include "records/history_file.h"
#include "records/logon_record.h"
#include "records/master_file.h"
#include "records/user_snapshot.h"
#include "records/user_update.h"
#include "support/folder_bytes.h"
#include "tools/folder_check.h"

namespace testing_support {

namespace {

namespace fs = std::filesystem;
using records::HistoryEntry;
using records::MasterRecord;

// Choose draws a number below kKinds and Describe uses the kind as an index, so a new kind goes
// before kKinds and its name at the same position in kKindNames.
enum Kind : std::uint8_t { kLogAfter, kLogBack, kDeleteEntry, kSaveUser, kAddUser, kDeleteUser, kImport, kKinds };
// For the model only: a place in the order that an update cut short took
// without landing (the count turns odd before the decision is written).
constexpr std::uint8_t kNothing = kKinds;
constexpr const char* kKindNames[] = {"log after all", "back-dated log", "delete an entry", "save a user",
                                      "add a user",    "delete a user",  "import",          "nothing"};
constexpr int kIds = 6;
constexpr int kImportRows = 3;

// One update, as a process writes it down and as the model makes it again.
struct Update {
  // Plain values and fixed arrays only: an Update travels inside a Note as raw bytes, and a
  // std::string would leave just a pointer in the file.
  std::uint8_t kind = 0;
  std::int16_t user = 0;
  std::int16_t weight = 0;
  std::uint8_t rows = 0;
  HistoryEntry::Bytes entry{};
  char name[24] = {};
  HistoryEntry::Bytes imported[kImportRows] = {};
};

// A process's notes, each written whole with one write.
enum What : std::uint8_t { kBegun, kDeciding, kDone };
struct Note {
  std::uint32_t mark = 0x4D4F444C;
  std::uint8_t what = kBegun;
  std::uint8_t committed = 0;
  std::uint64_t at = 0;  // kDeciding: the change count once decided
  Update update;
};

// A short or failed write ends the process with 70, which the parent's last wait turns into a
// failure.
void Write(int fd, const Note& n) {
  if (::write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(70);
}

// Makes the update in the current folder; true when it was committed.
bool Apply(records::Store& store, const Update& u) {
  MasterRecord stored;
  if (u.kind == kNothing) return true;
  switch (u.kind) {
    case kLogAfter:
    case kLogBack:
      return exercise::LogEntry(store, u.user, HistoryEntry::Decode(u.entry), stored) == exercise::UpdateOutcome::kDone;
    case kDeleteEntry:
      return exercise::DeleteEntry(store, u.user, HistoryEntry::Decode(u.entry), stored) ==
             exercise::UpdateOutcome::kDone;
    case kSaveUser: {
      // Only the name is this person's change: the record as read is the
      // one the update writes the name onto.
      const std::optional<records::RecordFile> file = records::OpenMasterFileForReading(u.user);
      // Without a master file the save starts from a cleared record, and SaveUser decides whether
      // that is accepted.
      const MasterRecord shown = file ? records::ReadMasterRecord(*file) : records::ClearedMasterRecord(" ");
      MasterRecord edited = shown;
      edited.UserName = u.name;
      return exercise::SaveUser(store, u.user, edited, shown, true) == exercise::UpdateOutcome::kDone;
    }
    case kAddUser: {
      MasterRecord shown = records::ClearedMasterRecord(" ");
      shown.UserId = u.user;
      MasterRecord edited = shown;
      edited.UserName = u.name;
      edited.Weight = u.weight;
      edited.Sex = "F";
      return exercise::SaveUser(store, u.user, edited, shown, false) == exercise::UpdateOutcome::kDone;
    }
    case kDeleteUser:
      exercise::DeleteUser(store, u.user);
      // Counts as committed whatever the call did, so a deletion has to reach the decision hook
      // even when the user does not exist.
      return true;
    case kImport: {
      exercise::ImportedEntries rows;
      for (int i = 0; i < u.rows; ++i) rows.push_back({u.user, u.imported[i]});
      return !exercise::ImportEntries(store, rows, true, [](int, const HistoryEntry&, const MasterRecord&) {
              }).has_value();
    }
    default:
      return false;
  }
}

// The date is 261231 for an entry after all others, else one from 260101 to 261128. The fraction
// of the first field tells who made the entry: process 3, update 7 adds 307 / 10000 = 0.0307 to a
// whole number from 10 to 59.
HistoryEntry MadeEntry(std::mt19937& random, bool after_all, int p, int i, int weight) {
  HistoryEntry e;
  char date[8];
  std::snprintf(date, sizeof date, "26%02d%02d", after_all ? 12 : 1 + static_cast<int>(random() % 11),
                after_all ? 31 : 1 + static_cast<int>(random() % 28));
  e.EntryDate = date;
  e.ExerciseCode = static_cast<std::int16_t>(1 + random() % 4);
  e.EntryField1 = base::Real6::FromDouble(10 + static_cast<double>(random() % 50) + (p * 100 + i % 100) / 1e4);
  e.EntryField2 = base::Real6::FromDouble(static_cast<double>(random() % 5));
  exercise::WorkOut(e, weight);
  return e;
}

// The next update of process p, chosen from the folder as it is now.
Update Choose(records::Store& store, std::mt19937& random, int p, int i) {
  Update u;
  u.kind = static_cast<std::uint8_t>(random() % kKinds);
  u.user = static_cast<std::int16_t>(1 + random() % kIds);
  // The folder may change between this look and the update itself, so a choice that fits here can
  // still be refused later; it is then noted as not committed.
  records::SnapshotReader reader(store);
  const records::UserSnapshot files = reader.Open(u.user);
  const int weight = files.master ? files.master->Weight : 150;
  // Name and weight are filled in for every kind, since a deletion may still turn into a save at
  // the end.
  std::snprintf(u.name, sizeof u.name, "P%d U%d", p, i);
  u.weight = static_cast<std::int16_t>(100 + random() % 100);
  switch (u.kind) {
    case kLogAfter:
    case kLogBack:
      u.entry = MadeEntry(random, u.kind == kLogAfter, p, i, weight).Encode();
      break;
    case kDeleteEntry:
      // Slot 0 of the history is never chosen. With 4 slots the draw is 1 + random() % 3, so slots
      // 1 to 3; at least 2 slots are needed, or the remainder would be taken by zero.
      if (files.history && files.history->size() / records::HistoryEntry::kSize > 1) {
        const std::size_t n = files.history->size() / records::HistoryEntry::kSize;
        std::copy_n(files.history->begin() + static_cast<std::ptrdiff_t>((1 + random() % (n - 1)) * u.entry.size()),
                    u.entry.size(), u.entry.begin());
      } else {
        u.entry = MadeEntry(random, false, p, i, weight).Encode();  // one nobody has: refused
      }
      break;
    case kImport:
      u.rows = static_cast<std::uint8_t>(1 + random() % kImportRows);
      for (int r = 0; r < u.rows; ++r) u.imported[r] = MadeEntry(random, random() % 2 == 0, p, i, weight).Encode();
      break;
    default:
      break;
  }
  // Rarely a user is deleted: the others would mostly be refused.
  if (u.kind == kDeleteUser && random() % 3 != 0) u.kind = kSaveUser;
  return u;
}

// Body of a forked child. It leaves through _exit, so it never returns into the parent's code and
// does not flush stdio buffers copied from the parent.
void Work(int p, std::uint32_t seed, int updates, int notes) {
  if (::chdir("live") != 0) ::_exit(71);
  std::mt19937 random(seed);
  Note note;
  records::Store store;
  records::ChangeWatch watch;
  // The hook runs in the middle of Apply and sees the loop's note by reference, so note must hold
  // the current update before Apply is called.
  records::SetAtDecision([&] {
    Note deciding = note;
    deciding.what = kDeciding;
    // Gives the same place whether or not the count has turned odd yet: 6 and 7 both become 8.
    deciding.at = (watch.Now().value_or(0) | 1) + 1;  // odd from before the decision
    Write(notes, deciding);
  });
  for (int i = 0; i < updates; ++i) {
    note = Note{};
    note.update = Choose(store, random, p, i);
    Write(notes, note);
    const bool committed = Apply(store, note.update);
    Note done = note;
    done.what = kDone;
    done.committed = committed ? 1 : 0;
    Write(notes, done);
  }
  ::_exit(0);
}

// The count is the 8 bytes at offset 8, in the machine's byte order; a file shorter than 16 bytes
// counts as 0.
std::uint64_t ChangeCountOf(const fs::path& folder) {
  const std::vector<std::uint8_t> bytes = FileBytes((folder / "vexa.lck").string());
  std::uint64_t count = 0;
  if (bytes.size() >= 16) std::memcpy(&count, bytes.data() + 8, sizeof count);
  return count;
}

// Runs f with the folder as the current directory.
template <typename F>
auto In(const fs::path& folder, F f) {
  // The destructor goes back even when f throws. The current directory belongs to the whole
  // process, so no other thread may depend on it meanwhile.
  const fs::path back = fs::current_path();
  fs::current_path(folder);
  struct Back {
    fs::path to;
    ~Back() { fs::current_path(to); }
  } restore{back};
  return f();
}

// Leaves out vexa.lck, so a copy does not take over the change count. Subfolders are not copied
// into.
void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directory(to);
  for (const auto& e : fs::directory_iterator(from)) {
    if (e.path().filename() != "vexa.lck") fs::copy_file(e.path(), to / e.path().filename());
  }
}

std::string Describe(const Update& u) { return std::string(kKindNames[u.kind]) + " of user " + std::to_string(u.user); }

// What differs between the two folders' files; empty when nothing.
std::string Differences(const fs::path& live, const fs::path& model) {
  const FolderState a = In(live, [] { return State(); });
  const FolderState b = In(model, [] { return State(); });
  std::string out;
  for (const auto& [name, bytes] : a) {
    const auto other = b.find(name);
    if (other == b.end())
      out += name + " is left over or too much; ";
    else if (other->second != bytes)
      out += name + " differs; ";
  }
  for (const auto& [name, bytes] : b) {
    if (!a.contains(name)) out += name + " is missing; ";
  }
  return out;
}

// Index 0 is the place first_count + 2, index 1 is first_count + 4, and so on. Several updates at
// one index are alternatives, of which the replay makes one.
struct Landed {
  std::vector<std::vector<Update>> choices;  // for each place in the order
};

}  // namespace

std::string CheckConcurrencyModel(const ModelRun& run) {
  const fs::path top = fs::current_path();
  const fs::path live = top / "live", start = top / "start", model = top / "model", notes_dir = top / "notes";
  fs::create_directories(live);
  fs::create_directories(notes_dir);
  std::mt19937 random(run.seed);
  // The starting folder: four users with a few entries each.
  In(live, [&] {
    records::Store store;
    records::LogonRecord r;
    r.SystemPassword = "BOSS";
    r.RequirePasswords = "N";
    std::vector<std::uint8_t> bytes(24, 0);
    const auto record = r.Encode();
    bytes.insert(bytes.end(), record.begin(), record.end());
    WriteFileBytes("vexapw.dat", bytes);
    // Users 5 and 6 of kIds are left out, so the processes also meet users that do not exist yet.
    for (int id = 1; id <= 4; ++id) {
      Update add;
      add.kind = kAddUser;
      add.user = static_cast<std::int16_t>(id);
      add.weight = static_cast<std::int16_t>(120 + 10 * id);
      std::snprintf(add.name, sizeof add.name, "USER %d", id);
      Apply(store, add);
      for (int i = 0; i < 3; ++i) {
        Update log;
        log.kind = kLogBack;
        log.user = add.user;
        log.entry = MadeEntry(random, false, 99, i, add.weight).Encode();
        Apply(store, log);
      }
    }
    return 0;
  });
  CopyFolder(live, start);
  // Read before the first fork, because later places are counted from here and all of them must
  // belong to the processes.
  const std::uint64_t first_count = ChangeCountOf(live);

  // The processes, killed and started again at random.
  std::vector<pid_t> running(static_cast<std::size_t>(run.processes), -1);
  int started = 0;
  const auto start_one = [&](std::size_t slot) {
    // Numbers every process ever started, not the slot, so a replacement gets its own notes file
    // and its own seed. With run seed 7, process 2 gets 7002.
    const int p = started++;
    const std::string name = (notes_dir / ("p" + std::to_string(p))).string();
    // Opened before the fork, so the file is there for the later reading even if the child is
    // killed before its first note.
    const int notes = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const std::uint32_t seed = run.seed * 1000 + static_cast<std::uint32_t>(p);
    const pid_t child = ::fork();
    if (child == 0) Work(p, seed, run.updates_per_process, notes);
    ::close(notes);
    running[slot] = child;
  };
  for (std::size_t s = 0; s < running.size(); ++s) start_one(s);
  for (int k = 0; k < run.kills; ++k) {
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
    // The chosen process may have ended already. It has not been waited for, so its pid cannot
    // have been reused and the kill does no harm.
    const std::size_t slot = random() % running.size();
    ::kill(running[slot], SIGKILL);
    ::waitpid(running[slot], nullptr, 0);
    start_one(slot);
  }
  for (const pid_t child : running) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // The processes still in the slots were never killed, so each must have exited by itself with
    // 0.
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0))
      return "a process ended with status " + std::to_string(status);
  }
  In(live, [] {
    records::Store store;
    store.Recover();  // the next start finishes what a kill left
    return 0;
  });

  // The updates by their places in the order: one that was done with its
  // place, or those killed after they took it (one of them landed there).
  std::map<std::uint64_t, std::vector<Update>> certain, in_doubt;
  for (int p = 0; p < started; ++p) {
    const std::vector<std::uint8_t> bytes = FileBytes((notes_dir / ("p" + std::to_string(p))).string());
    std::optional<Note> deciding;
    // Takes whole notes only; a cut-off tail is ignored.
    for (std::size_t at = 0; at + sizeof(Note) <= bytes.size(); at += sizeof(Note)) {
      Note n;
      std::memcpy(&n, bytes.data() + at, sizeof n);
      if (n.what == kBegun) deciding.reset();
      if (n.what == kDeciding) deciding = n;
      if (n.what == kDone && n.committed) {
        if (!deciding) return Describe(n.update) + " was committed without a decision";
        certain[deciding->at].push_back(n.update);
      }
      // An update that was refused after the hook ran gives up its claim to the place.
      if (n.what == kDone) deciding.reset();
    }
    // The notes stop between deciding and done, so the process was killed there and the update may
    // or may not have landed.
    if (deciding) in_doubt[deciding->at].push_back(deciding->update);
  }
  const std::uint64_t last_count = ChangeCountOf(live);
  // An odd count means an update under way, and recovery has just run, so none may be left.
  if (last_count % 2 != 0) return "the change count is left odd";
  Landed landed;
  // Each update moves the count by two: from 32 to 38 the places are 34, 36 and 38.
  for (std::uint64_t at = first_count + 2; at <= last_count; at += 2) {
    const auto c = certain.find(at);
    if (c != certain.end() && c->second.size() > 1) return "two updates took place " + std::to_string(at);
    // A finished update wins over one in doubt. A process killed before the count moved may have
    // noted the same place, which the next update then took.
    if (c != certain.end()) {
      landed.choices.push_back(c->second);
    } else if (const auto d = in_doubt.find(at); d != in_doubt.end()) {
      landed.choices.push_back(d->second);
      Update nothing;
      nothing.kind = kNothing;
      // Put last, so the replay first tries the updates that may have landed.
      landed.choices.back().push_back(nothing);
    } else {
      return "a change at place " + std::to_string(at) + " that no update made";
    }
  }
  // A committed update beyond the last count would not be met by the loop above, which ends there.
  for (const auto& [at, updates] : certain) {
    if (at > last_count) return Describe(updates[0]) + " is lost";
  }

  // The model: the same updates one at a time, for each way the updates in
  // doubt may have landed (almost always one).
  std::vector<std::size_t> pick(landed.choices.size(), 0);
  std::string last_difference;
  for (;;) {
    CopyFolder(start, model);
    std::string refused;
    In(model, [&] {
      // The decision hook was set only in the children, so the replay writes no notes.
      records::Store store;
      for (std::size_t i = 0; i < pick.size() && refused.empty(); ++i) {
        // Each of these updates was committed or may have been, so a refusal rules out this
        // combination.
        if (!Apply(store, landed.choices[i][pick[i]])) refused = Describe(landed.choices[i][pick[i]]) + " is refused";
      }
      return 0;
    });
    last_difference = refused.empty() ? Differences(live, model) : refused;
    if (last_difference.empty()) break;
    // Steps to the next combination. With 1 and 2 alternatives, {0, 0} becomes {0, 1}: the first
    // index wraps and the second goes up. When all wrap, everything has been tried.
    std::size_t i = 0;
    while (i < pick.size() && ++pick[i] == landed.choices[i].size()) pick[i++] = 0;
    if (i == pick.size()) return "no serial order gives the folder: " + last_difference;
  }

  // Year-end alone, maybe killed: the whole run or none of it.
  CopyFolder(model, start);
  // From here start holds the folder after a complete year-end, while model stays as the folder
  // before it.
  In(start, [] {
    records::Store store;
    exercise::ProcessYearEnd(store, "123126", true, true, [](int) {});
    return 0;
  });
  const pid_t year_end = ::fork();
  if (year_end == 0) {
    if (::chdir(live.c_str()) != 0) ::_exit(71);
    records::Store store;
    exercise::ProcessYearEnd(store, "123126", true, true, [](int) {});
    ::_exit(0);
  }
  // About half the runs send a kill after up to 20 milliseconds, which may come before, during or
  // after the year-end.
  if (random() % 2 == 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(year_end, SIGKILL);
  }
  ::waitpid(year_end, nullptr, 0);
  In(live, [] {
    records::Store store;
    store.Recover();
    return 0;
  });
  // Fails only if live matches neither the folder before nor the one after.
  if (!Differences(live, model).empty() && !Differences(live, start).empty()) {
    return "the year-end is neither there nor absent: " + Differences(live, start);
  }
  // And the folder check finds it sound.
  std::string damage;
  In(live, [&damage] {
    records::Store store;
    return tools::CheckFolder(store, 1, records::kLastUserId, [&damage](const tools::Finding& f) {
      // Keeps the first finding that is damage; other findings do not fail the run.
      if (f.damage && damage.empty()) damage = tools::FindingLine(f);
    });
  });
  if (!damage.empty()) return "the folder check finds " + damage;
  return {};
}

}  // namespace testing_support
