// The reports printed to a file, against the floor of reading every file
// the report needs once and writing as many bytes to a file, the two taken
// in turn in every iteration.  Every report runs at 10, 100 and 999 users
// of 300 entries and at 100 users of 30, 300 and 3,000 entries: for the
// history reports ns_per_entry shows whether the cost stays linear.  The processor time of
// both is shown in user and kernel time apart (getrusage).  The growth of
// anonymous memory over a run of the detail report, in a process of its own,
// is shown at every size beside that of 10 users.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "bench/bench_folder.h"
#include "console/console.h"
#include "labels/labels_screen.h"
#include "platform/printer_port.h"
#include "records/file_names.h"
#include "reports/award_report.h"
#include "reports/award_rules.h"
#include "reports/fitness_levels_pages.h"
#include "reports/history_pages.h"
#include "reports/rankings_pages.h"
#include "reports/rankings_report.h"
#include "reports/report_steps.h"
#include "shell/user_ids_screen.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kPrinted = "printed.prn";
constexpr const char* kFloorFile = "floor.prn";

// Counts what is printed and hands it to the printer file.
class CountingPrinter final : public platform::PrinterPort {
 public:
  explicit CountingPrinter(const std::string& path) : inner_(platform::PrinterDestination::Parse(path)) {}
  std::uint8_t StatusByte() override { return inner_.StatusByte(); }
  void Send(std::string_view bytes) override {
    written += bytes.size();
    inner_.Write(bytes);
  }
  void Finish() override { inner_.EndJob(); }
  std::size_t written = 0;

 private:
  platform::LinePrinter inner_;
};

const BenchFolder& Folder(int users, int entries) {
  static std::map<std::pair<int, int>, std::unique_ptr<BenchFolder>> made;
  std::unique_ptr<BenchFolder>& folder = made[{users, entries}];
  if (!folder) folder = std::make_unique<BenchFolder>("diary-report-bench", users, entries);
  folder->Enter();
  return *folder;
}

double Seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time of this process so far, in user and kernel mode.
struct CpuTime {
  double user = 0, kernel = 0;
  static CpuTime Now() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
      return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
  }
  CpuTime& operator+=(const CpuTime& more) {
    user += more.user;
    kernel += more.kernel;
    return *this;
  }
  CpuTime Since(const CpuTime& start) const { return {user - start.user, kernel - start.kernel}; }
};

// Every master file and, with histories, every history file read once, and
// `bytes` written to a new file.
double Floor(int users, std::size_t bytes, bool histories) {
  std::vector<std::uint8_t> buffer(64 * 1024);
  fs::remove(kFloorFile);
  return Seconds([&] {
    for (int id = 1; id <= users; ++id) {
      for (const std::string& name : {records::MasterFileName(id), records::HistoryFileName(id)}) {
        if (!histories && name != records::MasterFileName(id)) continue;
        const int fd = ::open(name.c_str(), O_RDONLY);
        while (::read(fd, buffer.data(), buffer.size()) > 0) {
        }
        ::close(fd);
      }
    }
    const int out = ::open(kFloorFile, O_WRONLY | O_CREAT | O_APPEND, 0600);
    for (std::size_t left = bytes; left > 0;) {
      const std::size_t n = std::min(left, buffer.size());
      if (::write(out, buffer.data(), n) < 0) std::abort();
      left -= n;
    }
    ::close(out);
  });
}

void Measure(benchmark::State& state, bool histories,
             const std::function<void(console::Console& con, int users)>& run) {
  const BenchFolder& folder = Folder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  CountingPrinter printer((folder.Path() / kPrinted).string());
  platform::SetPrinter(&printer);
  double total = 0, floor = 0;
  CpuTime cpu, floor_cpu;
  for (auto _ : state) {
    fs::remove(kPrinted);
    printer.written = 0;
    console::Console con;  // the run's
    const CpuTime start = CpuTime::Now();
    const double t = Seconds([&] { run(con, folder.Users()); });
    const CpuTime between = CpuTime::Now();
    cpu += between.Since(start);
    state.SetIterationTime(t);
    total += t;
    floor += Floor(folder.Users(), printer.written, histories);
    floor_cpu += CpuTime::Now().Since(between);
  }
  platform::SetPrinter(nullptr);
  const double n = static_cast<double>(state.iterations());
  state.counters["printed_MB"] = static_cast<double>(printer.written) / 1e6;
  state.counters["floor_ms"] = floor / n * 1e3;
  state.counters["ratio"] = total / floor;
  state.counters["user_ms"] = cpu.user / n * 1e3;
  state.counters["kernel_ms"] = cpu.kernel / n * 1e3;
  state.counters["floor_user_ms"] = floor_cpu.user / n * 1e3;
  state.counters["floor_kernel_ms"] = floor_cpu.kernel / n * 1e3;
  if (histories) {
    state.counters["ns_per_entry"] = total / n * 1e9 / (folder.Users() * static_cast<double>(folder.Entries()));
  }
}

int CategoryNamed(std::string_view name) {
  for (int c = 1; c <= reports::kAwardCategories; ++c) {
    if (reports::AwardCategoryOf(c).name == name) return c;
  }
  std::abort();
}

void DetailOfTheYear(benchmark::State& state) {
  records::Store store;
  Measure(state, true, [&store](console::Console& con, int users) {
    reports::PrintHistoryReport(con, store, reports::HistoryKind::Detail, reports::kWholeYear, 1, users, "12/31/26");
  });
}
void SummaryOfAMonth(benchmark::State& state) {
  records::Store store;
  Measure(state, true, [&store](console::Console& con, int users) {
    reports::PrintHistoryReport(con, store, reports::HistoryKind::Summary, 6, 1, users, "12/31/26");
  });
}
void AwardSportsFitness(benchmark::State& state) {
  records::Store store;
  static const int category = CategoryNamed("SPORTS/FITNESS");
  Measure(state, true, [&store](console::Console& con, int users) {
    reports::PrintAwardReport(con, store, category, 1, users, "01/01/26", "12/31/26");
  });
}
void AwardJogging(benchmark::State& state) {
  records::Store store;
  static const int category = CategoryNamed("JOGGING");
  Measure(state, true, [&store](console::Console& con, int users) {
    reports::PrintAwardReport(con, store, category, 1, users, "01/01/26", "12/31/26");
  });
}
void RankingsByPoints(benchmark::State& state) {
  records::Store store;
  Measure(state, false, [&store](console::Console& con, int) {
    reports::PrintRankings(con, store, reports::kPointsCategory, 6, "12/31/26");
  });
}
void FitnessLevels(benchmark::State& state) {
  records::Store store;
  Measure(state, false, [&store](console::Console& con, int) { reports::PrintFitnessLevels(con, store, 6, "12/31/26"); });
}
void UserIds(benchmark::State& state) {
  records::Store store;
  Measure(state, false, [&store](console::Console& con, int) { shell::PrintUserIds(con, store, "12/31/26"); });
}
void Labels(benchmark::State& state) {
  records::Store store;
  Measure(state, false, [&store](console::Console& con, int users) { labels::PrintLabels(con, store, 1, users); });
}

long RssAnonKb() {
  long kb = -1;
  if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) std::sscanf(line, "RssAnon: %ld kB", &kb);
    std::fclose(status);
  }
  return kb;
}

// How much the anonymous memory resident grows over a detail report of the
// folder, in a child process that first gives back its free heap and then
// never gives back any (so that the growth is the most it used), in kB.
long DetailReportGrowthKb(int users, int entries) {
  records::Store store;
  const BenchFolder& folder = Folder(users, entries);
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    CountingPrinter printer((folder.Path() / kPrinted).string());
    platform::SetPrinter(&printer);
    console::Console con;  // the run's
    ::malloc_trim(0);
    ::mallopt(M_TRIM_THRESHOLD, -1);
    ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    const long before = RssAnonKb();
    reports::PrintHistoryReport(con, store, reports::HistoryKind::Detail, reports::kWholeYear, 1, users, "12/31/26");
    const long growth = RssAnonKb() - before;
    if (::write(pipe_ends[1], &growth, sizeof growth) != sizeof growth) ::_exit(1);
    ::_exit(0);
  }
  long kb = -1;
  if (::read(pipe_ends[0], &kb, sizeof kb) != sizeof kb) kb = -1;
  ::waitpid(child, nullptr, 0);
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
  return kb;
}

void DetailReportMemory(benchmark::State& state) {
  const int users = static_cast<int>(state.range(0)), entries = static_cast<int>(state.range(1));
  long kb = 0, small = 0;
  for (auto _ : state) {
    small = DetailReportGrowthKb(10, kEntriesPerUser);
    kb = DetailReportGrowthKb(users, entries);
  }
  state.counters["anon_growth_kB"] = static_cast<double>(kb);
  state.counters["vs_10_users_kB"] = static_cast<double>(kb - small);
}

// Medians of five runs, every run with its floor beside it.
void Scaled(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
  b->MinTime(0.2);
  b->Args({kUsers, kEntriesPerUser});
  for (const auto& [users, entries] : {std::pair{10, 300}, {100, 300}, {100, 30}, {100, 3000}}) {
    b->Args({users, entries});
  }
}

BENCHMARK(DetailOfTheYear)->Apply(Scaled);
BENCHMARK(AwardSportsFitness)->Apply(Scaled);
BENCHMARK(AwardJogging)->Apply(Scaled);
BENCHMARK(SummaryOfAMonth)->Apply(Scaled);
BENCHMARK(RankingsByPoints)->Apply(Scaled);
BENCHMARK(FitnessLevels)->Apply(Scaled);
BENCHMARK(UserIds)->Apply(Scaled);
BENCHMARK(Labels)->Apply(Scaled);
BENCHMARK(DetailReportMemory)
    ->Iterations(1)
    ->Args({kUsers, kEntriesPerUser})
    ->Args({100, 3000})
    ->Args({10, 30})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
