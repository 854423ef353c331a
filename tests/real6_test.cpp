/*
 * Checks the conversion between double and the six-byte Real6 in both directions. Fixed byte
 * patterns come first, then zero, rounding and the ends of the exponent range, each with values
 * worked out by hand. Random sweeps follow, from fixed seeds so that a failure can be repeated.
 * The last sweep compares each conversion with RoundedInArithmetic, which reaches the same
 * rounding through frexp and ldexp instead of bit operations.
 */
#include "base/real6.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <random>

namespace {

using base::Real6;
using Bytes = Real6::Bytes;

// Byte 0 is the exponent, 0x81 for 1.0; the top bit of byte 5 is the sign, with the highest
// fraction bits below it. So 10.0 = 1.25 * 2^3 has exponent 0x84 and 0x20 for the .25.
TEST(Real6, KnownBytes) {
  struct Case {
    double value;
    Bytes bytes;
  };
  const Case cases[] = {
      {0.0, {0, 0, 0, 0, 0, 0}},        {1.0, {0x81, 0, 0, 0, 0, 0}},     {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
      {0.5, {0x80, 0, 0, 0, 0, 0}},     {2.0, {0x82, 0, 0, 0, 0, 0}},     {10.0, {0x84, 0, 0, 0, 0, 0x20}},
      {12.5, {0x84, 0, 0, 0, 0, 0x48}}, {-3.0, {0x82, 0, 0, 0, 0, 0xC0}}, {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Real6::FromDouble(c.value).ToBytes(), c.bytes) << c.value;
    EXPECT_EQ(Real6::FromBytes(c.bytes), Real6::FromDouble(c.value)) << c.value;
  }
  EXPECT_EQ(Real6::FromBytes({0x81, 0, 0, 0, 0, 0}).Value(), 1.0);
}

TEST(Real6, ExponentZeroIsZeroWhateverTheOtherBytes) {
  EXPECT_EQ(Real6::FromBytes({0, 0xFF, 0x12, 0x34, 0x56, 0xFF}).Value(), 0.0);
}

TEST(Real6, RoundsToNearestWithTiesToEven) {
  // The step between neighbouring values just above 1.0, from 39 fraction bits. One and a half
  // steps lie midway between 1 and 2, and the even 2 wins.
  const double one_ulp = std::ldexp(1.0, -39);
  EXPECT_EQ(Real6::FromDouble(1.0 + one_ulp * 0.49).Value(), 1.0);
  EXPECT_EQ(Real6::FromDouble(1.0 + one_ulp * 0.51).Value(), 1.0 + one_ulp);
  EXPECT_EQ(Real6::FromDouble(1.0 + one_ulp * 0.5).Value(), 1.0);
  EXPECT_EQ(Real6::FromDouble(1.0 + one_ulp * 1.5).Value(), 1.0 + 2 * one_ulp);
  // Rounding up out of the fraction carries into the exponent.
  EXPECT_EQ(Real6::FromDouble(2.0 - one_ulp * 0.25).Value(), 2.0);
}

TEST(Real6, LimitsOfTheExponent) {
  // The smallest exponent byte is 1, at 2^-128. Smaller magnitudes become zero, while too large
  // ones stop at the largest value and keep their sign.
  EXPECT_EQ(Real6::FromDouble(std::ldexp(1.0, -128)).ToBytes()[0], 1);
  EXPECT_EQ(Real6::FromDouble(std::ldexp(1.0, -140)).Value(), 0.0);
  const Real6 huge = Real6::FromDouble(1e300);
  EXPECT_EQ(huge.ToBytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_EQ(Real6::FromDouble(-INFINITY).ToBytes()[5], 0xFF);
  EXPECT_EQ(Real6::FromDouble(NAN).Value(), 0.0);
}

TEST(Real6, EveryStoredValueRoundTripsAndEveryDoubleIsClose) {
  std::mt19937_64 random(42);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 20000; ++i) {
    Bytes b;
    for (auto& x : b) x = static_cast<std::uint8_t>(byte(random));
    // Exponent 0 reads as zero whatever the rest, so such bytes would not come back unchanged.
    if (b[0] == 0) b[0] = 1;
    EXPECT_EQ(Real6::FromBytes(b).ToBytes(), b);
    const double v = Real6::FromBytes(b).Value();
    EXPECT_EQ(Real6::FromDouble(v).Value(), v);
  }
  std::uniform_real_distribution<double> any(-1e8, 1e8);
  for (int i = 0; i < 20000; ++i) {
    const double v = any(random);
    // Half a step is at most 2^-40 of the value.
    EXPECT_LE(std::fabs(Real6::FromDouble(v).Value() - v), std::fabs(v) * std::ldexp(1.0, -40));
  }
}

// The rounding done in arithmetic, as a check of the conversions on bits.
double RoundedInArithmetic(double value) {
  if (std::isnan(value) || value == 0.0) return 0.0;
  int exponent = 0;
  // frexp gives no usable exponent for infinity, so the largest double stands in and runs into the
  // limit below.
  const double m = std::frexp(std::isinf(value) ? std::copysign(DBL_MAX, value) : value, &exponent);
  double mantissa = std::nearbyint(std::ldexp(std::fabs(m), 40));
  if (mantissa >= std::ldexp(1.0, 40)) {
    mantissa = std::ldexp(1.0, 39);
    ++exponent;
  }
  int stored = exponent + 128;
  if (stored < 1) return 0.0;
  if (stored > 255) {
    stored = 255;
    mantissa = std::ldexp(1.0, 40) - 1;
  }
  // For 1.0 the mantissa is 2^39 and stored is 129, so the result is 2^39 * 2^-39.
  return std::copysign(std::ldexp(mantissa, stored - 168), value);
}

TEST(Real6, BitConversionsAgreeWithArithmeticOverEveryExponent) {
  std::mt19937_64 random(6);
  for (int i = 0; i < 400000; ++i) {
    std::uint64_t bits = random();
    // Most draws near the stored exponents and on rounding ties, the rest anywhere.
    if (i % 4 != 0) bits = (bits & ~(std::uint64_t{0x7FF} << 52)) | (std::uint64_t{894 + random() % 264} << 52);
    // A double has 13 fraction bits more than Real6; 0x1000 is exactly half of them, a tie.
    if (i % 3 == 0) bits = (bits & ~std::uint64_t{0x1FFF}) | (random() % 2 == 0 ? 0x1000 : 0);
    const double v = std::bit_cast<double>(bits);
    const Real6 r = Real6::FromDouble(v);
    // Compares bits, so a zero of the wrong sign would fail too.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(r.Value()), std::bit_cast<std::uint64_t>(RoundedInArithmetic(v))) << v;
    ASSERT_EQ(Real6::FromBytes(r.ToBytes()), r) << v;
  }
}

}  // namespace
