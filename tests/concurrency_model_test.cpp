// Several processes updating one folder, killed at random, against the same
// updates made one at a time (support/concurrency_model.h).
#include <gtest/gtest.h>

#include "support/concurrency_model.h"
#include "support/temp_directory.h"

namespace {

class ConcurrencyModel : public testing_support::InTempDirectory {};

TEST_F(ConcurrencyModel, TheFolderEqualsTheUpdatesMadeOneAtATime) {
  for (const testing_support::ModelRun run :
       {testing_support::ModelRun{11, 4, 30, 6}, testing_support::ModelRun{12, 8, 15, 10}}) {
    std::filesystem::remove_all("live");
    std::filesystem::remove_all("notes");
    EXPECT_EQ(testing_support::CheckConcurrencyModel(run), "")
        << "seed " << run.seed << ", " << run.processes << " processes";
  }
}

}  // namespace
