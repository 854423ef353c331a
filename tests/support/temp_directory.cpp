/*
 * Gives a test an empty directory of its own, named by process and test so that parallel runs stay
 * apart. It must be constructed while a test is running, since the name comes from it.
 */
#include "support/temp_directory.h"

#include <unistd.h>

namespace testing_support {

ScopedWorkDirectory::ScopedWorkDirectory() : previous_(std::filesystem::current_path()) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      std::string("diary-test-") + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name();
  // Parameterized test names contain '/', which would otherwise make nested directories.
  for (char& c : name) c = c == '/' ? '_' : c;
  dir_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  std::filesystem::current_path(dir_);
}

ScopedWorkDirectory::~ScopedWorkDirectory() {
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(dir_);
}

}  // namespace testing_support
