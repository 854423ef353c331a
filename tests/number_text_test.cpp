#include "base/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "base/line_buffer.h"

namespace {

// The rounding as first written: std::round of the scaled value, printf beyond 10^15 units.
std::string RoundedByLibm(double value, int width, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::round(value * scale);
  char text[400];
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 1e15) {
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  } else {
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, scaled == 0 ? 0.0 : scaled / scale);  // no -0
  }
  return text;
}

TEST(NumberText, SameRoundingAsLibmOverRandomValues) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 1000000; ++i) {
    const int decimals = static_cast<int>(random() % 7);
    const double magnitude = std::pow(10.0, static_cast<double>(random() % 18) - 2);
    double value = static_cast<double>(random() % 2000001) / 1000000.0 * magnitude;
    if (i % 4 == 0) value = std::trunc(value * 20) / 20;  // halves and quarters: ties
    if (i % 8 == 1) {
      // A unit of the last place either side of a halfway point.
      const double scale = std::pow(10.0, decimals);
      const double halfway = (std::trunc(value * scale) + 0.5) / scale;
      value = std::nextafter(halfway, i % 16 == 1 ? 0.0 : HUGE_VAL);
    }
    if (i % 2 == 0) value = -value;
    const int width = 4 + static_cast<int>(random() % 8);
    const std::string expected = RoundedByLibm(value, width, decimals);
    ASSERT_EQ(base::FixedText(value, width, decimals), expected) << value << " " << decimals;
    // Into a blank field: the same text where it fits, false where not.
    std::string field(static_cast<std::size_t>(width), ' ');
    const bool fits = base::PutFixedInBlank(field.data(), width, value, decimals);
    ASSERT_EQ(fits, expected.size() == field.size()) << value << " " << decimals << " " << width;
    if (fits) {
      ASSERT_EQ(field, expected) << value << " " << decimals;
    }
  }
}

TEST(NumberText, RightAlignedAndRoundedHalfAwayFromZero) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {12.5, 0, 2, "12.50"},
      {2.5, 8, 0, "       3"},
      {-2.5, 4, 0, "  -3"},
      {0.05, 6, 1, "   0.1"},
      {-0.04, 6, 1, "   0.0"},
      {1234567.25, 6, 1, "1234567.3"},
      {99999999, 11, 2, "99999999.00"},
      {0, 7, 1, "    0.0"},
      {-10, 0, 2, "-10.00"},
      {1e20, 0, 0, "100000000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(base::FixedText(c.value, c.width, c.decimals), c.text) << c.value;
  EXPECT_EQ(base::IntText(7, 3), "  7");
  EXPECT_EQ(base::IntText(-1234, 3), "-1234");
  EXPECT_EQ(base::IntText(42), "42");
}

}  // namespace

namespace {

TEST(LineBuffer, PiecesAsTheStringFormsAndNothingPastTheEnd) {
  base::LineBuffer line;
  line.Padded("260301", 6).Put(' ').Int(7, 2).Put(' ').Padded("a name longer than its width", 6).Fixed(-2.25, 7, 1);
  line.Fixed(1e300, 4, 0);
  EXPECT_EQ(line.View(), "260301  7 a name   -2.3" + base::FixedText(1e300, 4, 0));
  line.Clear();
  line.Spaces(base::LineBuffer::kCapacity - 3).Fixed(12345.5, 9, 2).Put("more").Put('!');
  EXPECT_EQ(line.View().size(), base::LineBuffer::kCapacity);
  EXPECT_EQ(line.View().substr(base::LineBuffer::kCapacity - 3), " 12");  // " 12345.50" cut to the room left
}

// A screen figure never grows past its width: decimals go first, then the
// figure goes into powers of ten, and at worst it is stars.
TEST(NumberText, FittedTextNeverGrowsPastItsWidth) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  for (const Case& c :
       {Case{12.5, 6, 1, "  12.5"}, Case{9999.94, 6, 1, "9999.9"}, Case{12345.6, 6, 1, " 12346"},
        Case{999999.4, 6, 1, "999999"}, Case{1234567.0, 7, 1, "1234567"}, Case{123456789.0, 7, 1, "1.2e+08"},
        Case{1e300, 7, 1, " 1e+300"}, Case{123456789.0, 4, 1, "****"}}) {
    const std::string text = base::FittedText(c.value, c.width, c.decimals);
    EXPECT_LE(text.size(), static_cast<std::size_t>(c.width)) << c.value;
    EXPECT_EQ(text, c.text) << c.value;
  }
}

}  // namespace
