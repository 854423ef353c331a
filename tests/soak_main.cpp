// make soak: the concurrency model over and over, for minutes, with any
// seed.  Usage: concurrency_soak [MINUTES [SEED]]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "support/concurrency_model.h"

// Repeats the concurrency model in an emptied folder until the time is up, and stops with exit
// code 1 at the first failure. The seed goes up by one each round, but the sizes come from a
// generator seeded once, so a failure prints the sizes along with the seed.
int main(int argc, char** argv) {
  const double minutes = argc > 1 ? std::atof(argv[1]) : 5;
  std::uint32_t seed = argc > 2 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10))
                                : static_cast<std::uint32_t>(std::random_device{}());
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::ratio<60>>(minutes);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("diary-soak-" + std::to_string(::getpid()));
  int runs = 0;
  std::mt19937 sizes(seed);
  while (std::chrono::steady_clock::now() < end) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    // Gives 4 to 16 processes, 20 to 59 updates each and 0 to 19 kills; the braces fix the order
    // of the three draws.
    const testing_support::ModelRun run{seed, 4 + static_cast<int>(sizes() % 13), 20 + static_cast<int>(sizes() % 40),
                                        static_cast<int>(sizes() % 20)};
    const std::string failure = testing_support::CheckConcurrencyModel(run);
    // Leave the folder before it is removed by the next round or at the end.
    std::filesystem::current_path("/");
    if (!failure.empty()) {
      std::printf("seed %u, %d processes, %d updates each, %d kills: %s\n(folder kept in %s)\n", run.seed,
                  run.processes, run.updates_per_process, run.kills, failure.c_str(), dir.c_str());
      return 1;
    }
    ++runs;
    ++seed;
  }
  std::filesystem::remove_all(dir);
  std::printf("%d passed, 0 failed\n", runs);
  return 0;
}
