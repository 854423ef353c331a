#include "records/real6.h"

#include <bit>
#include <cmath>
#include <limits>

namespace records {

namespace {
constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
}  // namespace

Real6 Real6::FromBytes(const Bytes& b) {
  Real6 r;
  if (b[0] == 0) return r;
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | b[static_cast<std::size_t>(i)];
  const bool negative = (fraction >> kFractionBits) & 1;
  fraction &= kFractionMask;
  // The same number as a double, put together bit by bit: the exponent
  // byte's range always gives a normal double, and 39 bits fit in 52.
  constexpr int kDoubleBias = 1023;
  constexpr int kDoubleFractionBits = 52;
  const std::uint64_t bits = (std::uint64_t{negative} << 63) |
                             (static_cast<std::uint64_t>(b[0] - kBias + kDoubleBias) << kDoubleFractionBits) |
                             (fraction << (kDoubleFractionBits - kFractionBits));
  r.value_ = std::bit_cast<double>(bits);
  return r;
}

Real6 Real6::FromDouble(double value) {
  Real6 r;
  if (std::isnan(value) || value == 0.0) return r;
  const bool negative = std::signbit(value);
  double magnitude = std::fabs(value);
  int exponent = 0;
  // magnitude = m * 2^exponent with m in [0.5, 1): the stored exponent byte is exponent + 128.
  const double m = std::frexp(std::isinf(magnitude) ? std::numeric_limits<double>::max() : magnitude,
                              &exponent);
  double mantissa = std::nearbyint(std::ldexp(m, kFractionBits + 1));  // in [2^39, 2^40]
  if (mantissa >= std::ldexp(1.0, kFractionBits + 1)) {
    mantissa = std::ldexp(1.0, kFractionBits);
    ++exponent;
  }
  int stored = exponent + kBias - 1;
  if (stored < 1) return r;
  if (stored > 255) {
    stored = 255;
    mantissa = std::ldexp(1.0, kFractionBits + 1) - 1;
  }
  magnitude = std::ldexp(mantissa, stored - kBias - kFractionBits);
  r.value_ = negative ? -magnitude : magnitude;
  return r;
}

Real6::Bytes Real6::ToBytes() const {
  Bytes b{};
  if (value_ == 0.0) return b;
  int exponent = 0;
  const double m = std::frexp(std::fabs(value_), &exponent);
  // value_ is exact in this form, so the scaled mantissa is an integer.
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, kFractionBits + 1));
  std::uint64_t fraction = mantissa & kFractionMask;
  if (std::signbit(value_)) fraction |= std::uint64_t{1} << kFractionBits;
  b[0] = static_cast<std::uint8_t>(exponent + kBias - 1);
  for (std::size_t i = 1; i <= 5; ++i) {
    b[i] = static_cast<std::uint8_t>(fraction & 0xFF);
    fraction >>= 8;
  }
  return b;
}

}  // namespace records
