#pragma once
// Each test runs in a fresh empty directory, as the programs work in the
// current directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/folder_bytes.h"

namespace testing_support {

// A fresh directory made the current one for the life of the object.
class ScopedWorkDirectory {
 public:
  ScopedWorkDirectory();
  ~ScopedWorkDirectory();
  ScopedWorkDirectory(const ScopedWorkDirectory&) = delete;
  ScopedWorkDirectory& operator=(const ScopedWorkDirectory&) = delete;
  const std::filesystem::path& Path() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

class InTempDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = std::make_unique<ScopedWorkDirectory>();
    dir = work_->Path();
  }
  void TearDown() override { work_.reset(); }

  std::filesystem::path dir;

 private:
  std::unique_ptr<ScopedWorkDirectory> work_;
};

}  // namespace testing_support
