#include "support/temp_directory.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace testing_support {

ScopedWorkDirectory::ScopedWorkDirectory() : previous_(std::filesystem::current_path()) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("diary-test-") + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" +
                     test->name();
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

std::vector<std::uint8_t> FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

FolderState State() {
  FolderState state;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    const std::string name = e.path().filename().string();
    state[name] = std::filesystem::is_regular_file(e.symlink_status()) ? FileBytes(name) : std::vector<std::uint8_t>{};
  }
  return state;
}

}  // namespace testing_support
