#pragma once
// Each test runs in a fresh empty directory, as the programs work in the
// current directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class InTempDirectory : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static std::vector<std::uint8_t> FileBytes(const std::string& name);
  static void WriteFileBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);

  std::filesystem::path dir;

 private:
  std::filesystem::path previous_;
};

}  // namespace testing_support
