// diary-backup over 999 users with 300 entries each: how long changes are
// held off (the copy under the update lock) and the whole backup with its
// flush, in five repetitions, medians shown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/bench_folder.h"
#include "tools/folder_backup.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Backup(benchmark::State& state) {
  records::Store store;
  const BenchFolder folder("diary-backup-bench");
  std::vector<double> locked_ms, total_ms;
  for (auto _ : state) {
    const std::filesystem::path copy = folder.Path() / "copy";
    std::filesystem::remove_all(copy);
    const auto start = Clock::now();
    const tools::BackupResult r = tools::BackUpFolder(store, copy.string());
    total_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    locked_ms.push_back(static_cast<double>(r.locked.count()) / 1000.0);
    std::filesystem::remove_all(copy);
  }
  std::printf("\n999 users x 300 entries: changes held off %.1f ms, the whole backup %.1f ms (medians)\n\n",
              Median(locked_ms), Median(total_ms));
  state.counters["locked_ms"] = Median(locked_ms);
  state.counters["total_ms"] = Median(total_ms);
}

BENCHMARK(Backup)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
