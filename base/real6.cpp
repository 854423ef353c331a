#include "base/real6.h"

#include <bit>

namespace base {

namespace {
constexpr std::uint64_t kDoubleFractionMask = (std::uint64_t{1} << 52) - 1;
constexpr unsigned kDoubleExponentAll = 0x7FF;
}  // namespace

Real6 Real6::FromDouble(double value) {
  Real6 r;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits & kSignBit) != 0;
  const auto double_exponent = static_cast<unsigned>(bits >> kDoubleFractionBits) & kDoubleExponentAll;
  const std::uint64_t double_fraction = bits & kDoubleFractionMask;
  if (double_exponent == kDoubleExponentAll && double_fraction != 0) return r;  // NaN
  if (double_exponent == kDoubleExponentAll) {                                  // infinity saturates
    r.value_ = Assemble(negative, 255, kFractionMask);
    return r;
  }
  if (double_exponent == 0) return r;  // zero, or far below the smallest exponent
  // The 53-bit significand rounded to 40 bits, ties to even.
  std::uint64_t significand = (double_fraction | (std::uint64_t{1} << kDoubleFractionBits)) >> kDroppedBits;
  const std::uint64_t dropped = double_fraction & ((std::uint64_t{1} << kDroppedBits) - 1);
  constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDroppedBits - 1);
  if (dropped > kHalf || (dropped == kHalf && (significand & 1) != 0)) ++significand;
  int exponent_byte = static_cast<int>(double_exponent) - kDoubleOffset;
  if (significand >> (kFractionBits + 1) != 0) {  // rounded up to the next power of two
    significand >>= 1;
    ++exponent_byte;
  }
  if (exponent_byte < 1) return r;
  if (exponent_byte > 255) {
    r.value_ = Assemble(negative, 255, kFractionMask);
    return r;
  }
  r.value_ = Assemble(negative, static_cast<unsigned>(exponent_byte), significand & kFractionMask);
  return r;
}

Real6::Bytes Real6::ToBytes() const {
  Bytes b{};
  if (value_ == 0.0) return b;
  // value_ is always one of the stored reals, so its dropped bits are zero.
  const auto bits = std::bit_cast<std::uint64_t>(value_);
  std::uint64_t fraction = (bits >> kDroppedBits) & kFractionMask;
  if ((bits & kSignBit) != 0) fraction |= std::uint64_t{1} << kFractionBits;
  b[0] =
      static_cast<std::uint8_t>(static_cast<int>((bits >> kDoubleFractionBits) & kDoubleExponentAll) - kDoubleOffset);
  for (std::size_t i = 1; i <= 5; ++i) {
    b[i] = static_cast<std::uint8_t>(fraction & 0xFF);
    fraction >>= 8;
  }
  return b;
}

}  // namespace base
