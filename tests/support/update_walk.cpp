#include "support/update_walk.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "records/file_names.h"
#include "records/file_steps.h"
#include "records/folder_locks.h"
#include "records/redo_log_file.h"
#include "records/transaction.h"
#include "records/user_update.h"
#include "support/walk_folder.h"
#include "tools/folder_check.h"

namespace testing_support {

namespace {

using Kind = records::FileStep::Kind;
using Bytes = std::vector<std::uint8_t>;

constexpr int kDamaged = 3;
const std::string kLog(records::kRedoLogFileName);
const std::string kCommit(records::kCommitFileName);

// The steps a child took, passed to its parent through a file outside the folder.
std::string StepsFileOf(pid_t child) { return "../walk-steps-" + std::to_string(child) + ".bin"; }

void PutNumber(std::ofstream& out, std::uint64_t n) { out.write(reinterpret_cast<const char*>(&n), sizeof n); }

std::uint64_t GetNumber(std::ifstream& in) {
  std::uint64_t n = 0;
  in.read(reinterpret_cast<char*>(&n), sizeof n);
  return n;
}

void PutText(std::ofstream& out, const std::string& text) {
  PutNumber(out, text.size());
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string GetText(std::ifstream& in) {
  std::string text(GetNumber(in), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

void SaveSteps(const std::string& name, const std::vector<RecordedStep>& steps) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  PutNumber(out, steps.size());
  for (const RecordedStep& s : steps) {
    PutNumber(out, static_cast<std::uint64_t>(s.kind));
    PutText(out, s.name);
    PutText(out, s.to);
    PutNumber(out, s.offset);
    PutText(out, std::string(s.bytes.begin(), s.bytes.end()));
  }
}

std::vector<RecordedStep> LoadSteps(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::vector<RecordedStep> steps(GetNumber(in));
  for (RecordedStep& s : steps) {
    s.kind = static_cast<Kind>(GetNumber(in));
    s.name = GetText(in);
    s.to = GetText(in);
    s.offset = GetNumber(in);
    const std::string bytes = GetText(in);
    s.bytes.assign(bytes.begin(), bytes.end());
  }
  return steps;
}

// Whether the last of the steps made an update's decision durable: the
// log's flush right after its record was written, or the folder's flush
// right after the commit record's.
bool Decided(const std::vector<RecordedStep>& steps) {
  if (steps.size() < 2) return false;
  const RecordedStep& last = steps.back();
  const RecordedStep& before = steps[steps.size() - 2];
  const bool logged = last.kind == Kind::Flush && last.name == kLog && before.kind == Kind::Write &&
                      before.name == kLog && before.offset >= records::kRedoLogHeaderBytes;
  const bool committed = last.kind == Kind::SyncDirectory && before.kind == Kind::Flush && before.name == kCommit;
  return logged || committed;
}

// Runs the part in a child process: the steps it took, or nothing when it
// did not end as it should.
std::optional<std::vector<RecordedStep>> RunPart(const WalkPart& part) {
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string saved = StepsFileOf(::getpid());
    std::vector<RecordedStep> steps;
    records::SetStepRecorder([&](const records::FileStep& s) {
      if (part.killed && Decided(steps)) {
        SaveSteps(saved, steps);
        ::_exit(records::kStoppedExitCode);  // before this step, as kill -9 would
      }
      steps.push_back(
          {s.kind, std::string(s.name), std::string(s.to), s.offset, Bytes(s.bytes.begin(), s.bytes.end())});
    });
    part.run();
    records::SetStepRecorder({});
    SaveSteps(saved, steps);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  const std::string saved = StepsFileOf(child);
  std::vector<RecordedStep> steps = LoadSteps(saved);
  std::filesystem::remove(saved);
  const int expected = part.killed ? records::kStoppedExitCode : 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != expected) return std::nullopt;
  return steps;
}

// The next start on the folder as a cut left it, and a folder check after
// it: 0 when the start ended well and the check found no damage.  Each in a
// process of its own, made by a small one that is made before the walk
// fills this one's memory, as a fork of a large process costs more than
// the start it runs.
class Starter {
 public:
  Starter() {
    int ask[2];
    int tell[2];
    if (::pipe(ask) != 0 || ::pipe(tell) != 0) return;
    server_ = ::fork();
    if (server_ == 0) {
      ::close(ask[1]);
      ::close(tell[0]);
      Serve(ask[0], tell[1]);
    }
    ::close(ask[0]);
    ::close(tell[1]);
    ask_ = ask[1];
    answer_ = tell[0];
  }
  ~Starter() {
    ::close(ask_);  // which ends the server
    ::close(answer_);
    ::waitpid(server_, nullptr, 0);
  }
  Starter(const Starter&) = delete;
  Starter& operator=(const Starter&) = delete;

  int NextStartAndCheck() {
    const char go = 'g';
    int code = -1;
    if (::write(ask_, &go, 1) != 1 || ::read(answer_, &code, sizeof code) != sizeof code) return -1;
    return code;
  }

 private:
  [[noreturn]] static void Serve(int ask, int tell) {
    char go = 0;
    while (::read(ask, &go, 1) == 1) {
      const pid_t next = ::fork();
      if (next == 0) StartAndCheck();
      int status = 0;
      ::waitpid(next, &status, 0);
      const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      if (::write(tell, &code, sizeof code) != sizeof code) break;
    }
    ::_exit(0);
  }

  [[noreturn]] static void StartAndCheck() {
    records::Store store;
    store.LockFolder();
    store.Recover();
    const tools::CheckCounts counts = tools::CheckFolder(store, 1, kLastWalkUser, [](const tools::Finding& f) {
      if (f.damage) std::fprintf(stderr, "%s\n", tools::FindingLine(f).c_str());
    });
    ::_exit(counts.damage == 0 ? 0 : kDamaged);
  }

  pid_t server_ = -1;
  int ask_ = -1;
  int answer_ = -1;
};

}  // namespace

namespace walk_part {

void FirstToStart() {
  records::Store store;
  store.LockFolder();
  store.Recover();
}

void LastToLeave() {
  records::Store store;
  store.LockFolder();
  store.CheckpointAtLeaving();
}

void FillTheLog() {
  records::Store store;
  records::Transaction lock(store);
  const std::string master = records::MasterFileName(7);
  std::ifstream in(master, std::ios::binary);
  const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // As many whole master records as an empty log holds.
  const std::vector<records::LoggedWrite> writes(1954, {master, 0, bytes, bytes.size()});
  store.Log().Append(writes, lock.Count(), [] {});
}

}  // namespace walk_part

WalkRecord RunWalk(const std::vector<WalkPart>& parts) {
  WalkRecord walk;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const WalkPart& part = parts[p];
    const std::optional<std::vector<RecordedStep>> steps = RunPart(part);
    if (!steps) ADD_FAILURE() << part.name << " did not end as it should";
    if (part.killed && p + 1 == parts.size()) ADD_FAILURE() << part.name << ": a killed part needs a start after it";
    walk.names.push_back(part.name);
    if (steps) walk.steps.insert(walk.steps.end(), steps->begin(), steps->end());
    walk.ends.push_back(walk.steps.size());
    walk.states.push_back(State());
  }
  // What a killed part decided shows once the start after it has finished it.
  for (std::size_t p = parts.size(); p-- > 1;) {
    if (parts[p - 1].killed) walk.states[p - 1] = walk.states[p];
  }
  return walk;
}

::testing::AssertionResult WholeAfterEveryPowerCutOfTheWalk(const FolderState& disk, const FolderState& start,
                                                            const WalkRecord& walk) {
  Starter starter;
  std::size_t tried = 0;
  for (std::size_t taken = 0; taken <= walk.steps.size(); ++taken) {
    // The parts whose steps were all taken, and the one cut among them, if any.
    std::size_t done = 0;
    while (done < walk.ends.size() && walk.ends[done] <= taken) ++done;
    const FolderState& whole = done == 0 ? start : walk.states[done - 1];
    const bool cut = done < walk.ends.size() && taken > (done == 0 ? 0 : walk.ends[done - 1]);
    const bool flush = taken < walk.steps.size() && walk.steps[taken].kind == Kind::Flush;
    for (const bool failed : {false, true}) {
      if (failed && !flush) continue;
      for (const FolderState& left : AfterPowerCut(disk, walk.steps, taken, failed)) {
        ++tried;
        WriteFolder(left);
        const int next = starter.NextStartAndCheck();
        const FolderState state = State();
        if (next == 0 && (state == whole || (cut && state == walk.states[done]))) continue;
        auto failure = ::testing::AssertionFailure();
        failure << (next == kDamaged ? "damage"
                    : next != 0      ? "no start"
                                     : "torn")
                << " after a power cut after " << taken << " of " << walk.steps.size() << " steps";
        if (cut) {
          failure << ", amid " << walk.names[done] << " (its step " << taken - (done == 0 ? 0 : walk.ends[done - 1])
                  << ")";
        } else if (done > 0) {
          failure << ", after " << walk.names[done - 1];
        }
        return failure << (failed ? ", the next a flush that failed" : "") << " (state " << tried << ")";
      }
    }
  }
  return ::testing::AssertionSuccess() << tried << " folders";
}

}  // namespace testing_support
