#pragma once
// A fresh screen and field state for each test, on a scripted device.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/console.h"
#include "support/scripted_device.h"

namespace testing_support {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Characters of one row, columns first..last, as code page 437 bytes.
  static std::string RowText(int row, int first = 1, int last = 80);
  static std::uint8_t CharAt(int column, int row);
  static std::uint8_t AttrAt(int column, int row);
  static int CursorColumn();
  static int CursorRow();

  ScriptedDevice device;
  console::Console con;  // the run's, afresh for each test
};

// A text with the pad character shown as '.' and the mask as '*', for
// readable expectations.
std::string Readable(const std::string& cp437);

}  // namespace testing_support
