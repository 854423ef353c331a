// The reports over 999 users with a year of entries each (about 300 a
// user), printed to /dev/null, against the floor of reading every file the
// report needs once and writing as many bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

#include "platform/printer_port.h"
#include "records/file_names.h"
#include "records/history_entry.h"
#include "records/master_record.h"
#include "reports/award_report.h"
#include "reports/fitness_levels_pages.h"
#include "reports/fitness_levels_report.h"
#include "bench/bench_folder.h"
#include "reports/history_pages.h"
#include "reports/rankings_pages.h"
#include "reports/rankings_report.h"
#include "reports/report_steps.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;


// Counts what is printed and sends it to /dev/null.
class CountingPrinter final : public platform::PrinterPort {
 public:
  std::uint8_t StatusByte() override { return inner_.StatusByte(); }
  void Write(std::string_view bytes) override {
    written += bytes.size();
    inner_.Write(bytes);
  }
  void EndJob() override { inner_.EndJob(); }
  std::size_t written = 0;

 private:
  platform::LinePrinter inner_{platform::PrinterDestination::Parse("/dev/null")};
};

BenchFolder& Files() {
  static BenchFolder folder("diary-report-bench");
  return folder;
}

double Seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every master file and, with histories, every history file read once, and
// `bytes` written to /dev/null.
double Floor(std::size_t bytes, bool histories = true) {
  std::vector<std::uint8_t> buffer(64 * 1024);
  const int out = ::open("/dev/null", O_WRONLY);
  const double t = Seconds([&] {
    for (int id = 1; id <= kUsers; ++id) {
      for (const std::string& name : {records::MasterFileName(id), records::HistoryFileName(id)}) {
        if (!histories && name != records::MasterFileName(id)) continue;
        const int fd = ::open(name.c_str(), O_RDONLY);
        while (::read(fd, buffer.data(), buffer.size()) > 0) {
        }
        ::close(fd);
      }
    }
    for (std::size_t left = bytes; left > 0;) {
      const std::size_t n = std::min(left, buffer.size());
      if (::write(out, buffer.data(), n) < 0) std::abort();
      left -= n;
    }
  });
  ::close(out);
  return t;
}

void Measure(benchmark::State& state, bool histories, const std::function<void()>& run) {
  Files();
  CountingPrinter printer;
  platform::SetPrinter(&printer);
  double total = 0;
  for (auto _ : state) {
    printer.written = 0;
    const double t = Seconds(run);
    state.SetIterationTime(t);
    total += t;
  }
  platform::SetPrinter(nullptr);
  const double floor = Floor(printer.written, histories);
  state.counters["printed_MB"] = static_cast<double>(printer.written) / 1e6;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio"] = total / static_cast<double>(state.iterations()) / floor;
}

void DetailOfTheYear(benchmark::State& state) {
  Measure(state, true, [] { reports::PrintHistoryReport(reports::HistoryKind::Detail, reports::kWholeYear, 1, kUsers, "12/31/26"); });
}
void SummaryOfAMonth(benchmark::State& state) {
  Measure(state, true, [] { reports::PrintHistoryReport(reports::HistoryKind::Summary, 6, 1, kUsers, "12/31/26"); });
}
void AwardSportsFitness(benchmark::State& state) {
  Measure(state, true, [] { reports::PrintAwardReport(51, 1, kUsers, "01/01/26", "12/31/26"); });
}
void RankingsByPoints(benchmark::State& state) {
  Measure(state, false, [] { reports::PrintRankings(reports::kPointsCategory, 6, "12/31/26"); });
}
void FitnessLevels(benchmark::State& state) {
  Measure(state, false, [] { reports::PrintFitnessLevels(6, "12/31/26"); });
}

BENCHMARK(DetailOfTheYear)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SummaryOfAMonth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(AwardSportsFitness)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RankingsByPoints)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FitnessLevels)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
