#include "console/number_text.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, RightAlignedAndRoundedHalfAwayFromZero) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {12.5, 0, 2, "12.50"},   {2.5, 8, 0, "       3"}, {-2.5, 4, 0, "  -3"},  {0.05, 6, 1, "   0.1"},
      {-0.04, 6, 1, "   0.0"}, {1234567.25, 6, 1, "1234567.3"}, {99999999, 11, 2, "99999999.00"},
      {0, 7, 1, "    0.0"},  {-10, 0, 2, "-10.00"},   {1e20, 0, 0, "100000000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(console::FixedText(c.value, c.width, c.decimals), c.text) << c.value;
  EXPECT_EQ(console::IntText(7, 3), "  7");
  EXPECT_EQ(console::IntText(-1234, 3), "-1234");
  EXPECT_EQ(console::IntText(42), "42");
}

}  // namespace
