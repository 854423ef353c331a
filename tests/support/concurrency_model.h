#pragma once
// A randomized check of several processes updating one folder at once.
//
// Processes make random updates of every kind (an entry logged after all
// others or back-dated, an entry deleted, a user saved, added or deleted, a
// few rows imported) and are killed and started again at random.  Each
// writes down every update it begins, the place in the order of all
// updates at which it is about to be decided (the change count, under the
// update lock), and that it is done.  Afterwards the same updates are made
// one at a time, in that order, in a copy of the starting folder: both
// folders must hold the same bytes, with nothing left over.  A killed
// process's last update is in doubt: it counts where the change count shows
// it landed.  A last phase runs a year-end alone, killed or not.
#include <cstdint>
#include <string>

namespace testing_support {

struct ModelRun {
  std::uint32_t seed = 1;
  int processes = 4;
  int updates_per_process = 40;
  int kills = 6;
};

// Runs in the current directory (empty); an empty text when the folders
// agree, else what differs.
std::string CheckConcurrencyModel(const ModelRun& run);

}  // namespace testing_support
