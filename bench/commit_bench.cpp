// One person's update (an entry after all others, a back-dated entry, a
// delete from the middle) in a history of 300 entries (the back-dated ones
// grow it, but not the part after them that moves), back to back in one folder, against the
// floor of one write and one flush of the same bytes on the same disk,
// timed after each update (side by side: the disk is as fast at both).
// Flushes are counted per update by following the file steps: those of the
// commit, and those of the checkpoints the log takes when it is full,
// apart.  (bench/count_calls.sh counts the system calls.)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/long_history.h"
#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "records/file_names.h"
#include "records/file_steps.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/redo_log_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using records::FileStep;
using records::HistoryEntry;

constexpr int kHistoryEntries = 300;

struct Folder {
  Folder() {
    dir = fs::temp_directory_path() / ("diary-commit-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    Write(records::HistoryFileName(kUser), LongHistoryBytes(kHistoryEntries));
    Write(records::MasterFileName(kUser), MasterBytes(kUser, 150));
    store.Log().Make();
  }
  ~Folder() { fs::remove_all(dir); }
  records::Store store;
  static void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) std::abort();
  }
  fs::path dir;
};

// The flushes of the updates, by what they were for.
struct Flushes {
  long commit = 0, checkpoint = 0;
  bool in_checkpoint = false;
  void Take(const FileStep& s) {
    // A checkpoint flushes users' files, then writes the log's header.
    if (s.kind == FileStep::Kind::Flush) {
      const bool log = s.name == records::kRedoLogFileName;
      if (!log) in_checkpoint = true;
      (in_checkpoint ? checkpoint : commit) += 1;
      if (log) in_checkpoint = false;
    } else if (s.kind == FileStep::Kind::Write && s.name == records::kRedoLogFileName && s.offset == 0) {
      in_checkpoint = true;
    }
  }
};

HistoryEntry Dated(const std::string& date) {
  HistoryEntry e;
  e.EntryDate = date;
  e.ExerciseCode = 4;
  e.EntryField1 = base::Real6::FromDouble(30);
  exercise::WorkOut(e, 150);
  return e;
}

// One write of `bytes` bytes and one flush, into a file of the folder's
// disk that already has its space (as the log has): timed after each
// update, so that both see the disk as it is at that moment.
class Floor {
 public:
  explicit Floor(std::size_t bytes) : bytes_(bytes), buffer_(std::size_t{1} << 20, 1) {
    fd_ = ::open("floor.dat", O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (fd_ < 0 || ::pwrite(fd_, buffer_.data(), buffer_.size(), 0) < 0 || ::fsync(fd_) != 0) std::abort();
  }
  ~Floor() { ::close(fd_); }
  Floor(const Floor&) = delete;
  Floor& operator=(const Floor&) = delete;
  double Once() {
    const off_t at = static_cast<off_t>((times_++ * bytes_) % (buffer_.size() - bytes_));
    const auto start = Clock::now();
    if (::pwrite(fd_, buffer_.data(), bytes_, at) != static_cast<ssize_t>(bytes_) || ::fdatasync(fd_) != 0) {
      std::abort();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

 private:
  std::size_t bytes_;
  std::vector<std::uint8_t> buffer_;
  int fd_ = -1;
  std::size_t times_ = 0;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

enum class Kind { kAfterAll, kBackDated, kDelete };

// The bytes the update changes: the master record and the history from the
// entry's place on.
std::size_t ChangedBytes(Kind kind) {
  const records::RecordFile h = *records::OpenHistoryFile(kUser);
  const std::size_t n = h.CountWhenOpened();
  switch (kind) {
    case Kind::kAfterAll:
      return records::MasterRecord::kSize + HistoryEntry::kSize;
    case Kind::kBackDated:
      return records::MasterRecord::kSize + (n + 1 - records::InsertPlace(h, Dated("900215"))) * HistoryEntry::kSize;
    case Kind::kDelete:
      return records::MasterRecord::kSize + (n - n / 2) * HistoryEntry::kSize;
  }
  return 0;
}

// As the screens do it: the update reads the user's files itself, under
// its lock; a delete is of the entry the screen shows.
void Update(records::Store& store, Kind kind, int i, const HistoryEntry& shown) {
  records::MasterRecord m;
  switch (kind) {
    case Kind::kAfterAll: {
      char date[16];
      std::snprintf(date, sizeof date, "%02d%02d%02d", 91 + i / 336, 1 + i / 28 % 12, 1 + i % 28);
      exercise::LogEntry(store, kUser, Dated(date), m);
      break;
    }
    case Kind::kBackDated:
      exercise::LogEntry(store, kUser, Dated("900215"), m);
      break;
    case Kind::kDelete:
      exercise::DeleteEntry(store, kUser, shown, m);
      break;
  }
}

void Commit(benchmark::State& state, Kind kind) {
  Folder folder;
  Floor floor(ChangedBytes(kind));
  Flushes flushes;
  records::SetStepRecorder([&flushes](const FileStep& s) { flushes.Take(s); });
  std::vector<double> update_times, floor_times;
  long updates = 0;
  for (auto _ : state) {
    HistoryEntry shown;
    if (kind == Kind::kDelete) {
      // One from the middle, and one back again below, so that the history keeps its size.
      const records::RecordFile h = *records::OpenHistoryFile(kUser);
      shown = records::ReadEntry(h, h.CountWhenOpened() / 2);
    }
    const auto start = Clock::now();
    Update(folder.store, kind, static_cast<int>(updates), shown);
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(t);
    update_times.push_back(t);
    ++updates;
    state.PauseTiming();
    floor_times.push_back(floor.Once());
    if (kind == Kind::kDelete) {
      // Not timed: the entry put back (after all others) for the next delete.
      records::MasterRecord m = records::ReadMasterRecord(*records::OpenMasterFile(kUser));
      const Flushes before = flushes;
      exercise::LogEntry(folder.store, kUser, Dated("991231"), m);
      flushes = before;
    }
    state.ResumeTiming();
  }
  records::SetStepRecorder({});
  state.counters["update_us"] = Median(update_times) * 1e6;
  state.counters["floor_us"] = Median(floor_times) * 1e6;
  state.counters["ratio"] = Median(update_times) / Median(floor_times);
  state.counters["flushes"] = static_cast<double>(flushes.commit) / static_cast<double>(updates);
  state.counters["checkpoint_flushes"] = static_cast<double>(flushes.checkpoint) / static_cast<double>(updates);
}

void AfterAll(benchmark::State& state) { Commit(state, Kind::kAfterAll); }
void BackDated(benchmark::State& state) { Commit(state, Kind::kBackDated); }
void Delete(benchmark::State& state) { Commit(state, Kind::kDelete); }

BENCHMARK(AfterAll)->UseManualTime()->Iterations(2000)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BackDated)->UseManualTime()->Iterations(1000)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(Delete)->UseManualTime()->Iterations(1000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
