// Year-end processing with both steps over 999 users with a year of
// history each, as one all-or-nothing update, against the floor of reading
// and writing every file once with one flush per file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "bench/bench_folder.h"
#include "exercise/data_updates.h"

namespace {

using Clock = std::chrono::steady_clock;

double Floor() {
  std::vector<std::uint8_t> buffer(64 * 1024);
  const auto start = Clock::now();
  for (int id = 1; id <= kUsers; ++id) {
    for (const std::string& name : {records::MasterFileName(id), records::HistoryFileName(id)}) {
      const int fd = ::open(name.c_str(), O_RDWR);
      const ssize_t n = ::read(fd, buffer.data(), buffer.size());
      if (n < 0 || ::pwrite(fd, buffer.data(), static_cast<std::size_t>(n), 0) != n) std::abort();
      ::fsync(fd);
      ::close(fd);
    }
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void YearEndBothSteps(benchmark::State& state) {
  records::Store store;
  const BenchFolder folder("diary-year-end-bench");
  double total = 0, floor = 0;
  for (auto _ : state) {
    folder.Fill();
    const auto start = Clock::now();
    exercise::ProcessYearEnd(store, "010526", true, true, [](int) {});
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(t);
    total += t;
    floor += Floor();  // beside every run, on the files it left
  }
  state.counters["floor_ms"] = floor / static_cast<double>(state.iterations()) * 1e3;
  state.counters["ratio"] = total / floor;
}

BENCHMARK(YearEndBothSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
