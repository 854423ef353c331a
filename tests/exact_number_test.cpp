#include "exchange/exact_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <string>

#include "base/real6.h"

namespace {

using base::Real6;

// The number text by plain trials: every count of decimals in turn, each
// written, read back and compared.  Slow, and obviously what is meant.
std::string ByTrials(double value) {
  const Real6 stored = Real6::FromDouble(value);
  char text[400];
  for (int decimals = 0; decimals <= 15; ++decimals) {
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    double back = 0;
    std::from_chars(text, end, back);
    if (Real6::FromDouble(back) == stored) return std::string(text, end);
  }
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Stored reals of every kind: any bytes; the exponents of everyday figures;
// short fractions, whose decimals end early and meet rounding ties.
Real6::Bytes Draw(std::mt19937_64& random, int kind) {
  Real6::Bytes b;
  std::uint64_t bits = random();
  for (auto& x : b) {
    x = static_cast<std::uint8_t>(bits);
    bits >>= 8;
  }
  if (kind >= 1) b[0] = static_cast<std::uint8_t>(0x70 + random() % 0x30);
  if (kind == 2) {
    const int kept = static_cast<int>(random() % 40);
    std::uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | b[static_cast<std::size_t>(i)];
    const std::uint64_t sign = fraction & (std::uint64_t{1} << 39);
    fraction = ((fraction & ((std::uint64_t{1} << 39) - 1)) >> (39 - kept) << (39 - kept)) | sign;
    for (std::size_t i = 1; i <= 5; ++i, fraction >>= 8) b[i] = static_cast<std::uint8_t>(fraction);
  }
  return b;
}

TEST(ExactNumber, SameTextAsTrialsOverRandomStoredReals) {
  std::mt19937_64 random(25);
  for (int i = 0; i < 1'500'000; ++i) {
    const double v = Real6::FromBytes(Draw(random, i % 3)).Value();
    ASSERT_EQ(exchange::ExactNumber(v), ByTrials(v)) << std::hexfloat << v;
  }
}

TEST(ExactNumber, EdgesOfTheRange) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},
      {180, "180"},
      {12.3, "12.3"},
      {-12.3, "-12.3"},
      {0.1, "0.1"},
      {0.001, "0.001"},
      {2.5, "2.5"},
      {2e11 + 0.25, "200000000000.2"},  // a rounding tie, to even as printf; .3 reads back too
      {1e15, "1000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(exchange::ExactNumber(c.value), c.text) << c.value;
  for (const double v : {0x1p-129, 0x1.fffffffffp126, -0x1.fffffffffp126, 0x1.23p-60, 1e300, 1e-300}) {
    EXPECT_EQ(exchange::ExactNumber(v), ByTrials(Real6::FromDouble(v).Value())) << v;
  }
}

}  // namespace
