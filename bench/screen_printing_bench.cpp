// The detail report of the year over 999 users x 300 entries, printed to a
// file and printed to the screen and looked through (its last page, back a
// few, a search): the peak resident memory and the anonymous memory of
// each run, in processes of their own, side by side.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "console/console.h"
#include "console/screen.h"
#include "platform/device.h"
#include "platform/printer_port.h"
#include "reports/history_pages.h"
#include "reports/report_steps.h"
#include "tests/support/queued_keys.h"

namespace {

// KB of a line of /proc/self/status.
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  }
  return -1;
}

struct Memory {
  long peak_kb = 0, anon_kb = 0;
};

// Runs the report in a child; its peak resident and anonymous memory at the end.
Memory InChild(bool on_screen) {
  records::Store store;
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    testing_support::QueuedKeys keys;
    console::Console con;  // the run's
    console::StartConsole(keys, true, con);
    // End, PgUp three times, a search for a name that is on no page, Esc.
    for (const std::uint8_t scan : {79, 73, 73, 73}) keys.keys.push_back({0, scan});
    for (const char c : std::string("/NOBODY\r")) keys.keys.push_back({static_cast<std::uint8_t>(c), 0});
    keys.keys.push_back({27, 0});
    platform::ScreenPrinter screen("");
    platform::LinePrinter file(platform::PrinterDestination::Parse("/dev/null"));
    platform::SetPrinter(on_screen ? static_cast<platform::PrinterPort*>(&screen) : &file);
    reports::PrintHistoryReport(con, store, reports::HistoryKind::Detail, reports::kWholeYear, 1, kUsers, "12/31/26");
    const Memory m{StatusKb("VmHWM:"), StatusKb("RssAnon:")};
    if (::write(fds[1], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) ::_exit(1);
    ::_exit(0);
  }
  ::close(fds[1]);
  Memory m;
  if (::read(fds[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) std::abort();
  ::close(fds[0]);
  ::waitpid(child, nullptr, 0);
  return m;
}

void DetailReportOnTheScreen(benchmark::State& state) {
  const BenchFolder folder("diary-screen-bench");
  Memory printed, viewed;
  for (auto _ : state) {
    printed = InChild(false);
    viewed = InChild(true);
  }
  std::printf("\ndetail report of the year, 999 users x 300 entries:\n%-22s %10s %10s\n", "", "peak KB", "anon KB");
  std::printf("%-22s %10ld %10ld\n%-22s %10ld %10ld\n\n", "printed to a file", printed.peak_kb, printed.anon_kb,
              "shown on the screen", viewed.peak_kb, viewed.anon_kb);
  state.counters["peak_difference_kb"] = static_cast<double>(viewed.peak_kb - printed.peak_kb);
  state.counters["anon_difference_kb"] = static_cast<double>(viewed.anon_kb - printed.anon_kb);
}

BENCHMARK(DetailReportOnTheScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
