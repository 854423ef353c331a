#include "support/temp_directory.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace testing_support {

void InTempDirectory::SetUp() {
  previous_ = std::filesystem::current_path();
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  dir = std::filesystem::temp_directory_path() /
        ("diary-test-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
}

void InTempDirectory::TearDown() {
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(dir);
}

std::vector<std::uint8_t> InTempDirectory::FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void InTempDirectory::WriteFileBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
