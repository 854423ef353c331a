#pragma once
// The 6-byte real of the data files: byte 0 is a power-of-two exponent biased
// by 129 (0 means zero), bytes 1..5 a 39-bit little-endian fraction with an
// implicit leading 1, bit 7 of byte 5 the sign.  In memory the value is a
// double that is always exactly representable in that form, so computations
// run in double and storing never loses anything.
#include <array>
#include <bit>
#include <cstdint>

namespace base {

class Real6 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  constexpr Real6() = default;

  // Rounds to the nearest 6-byte real (ties to even).  Magnitudes below the
  // smallest exponent become 0; magnitudes above the largest saturate; NaN is 0.
  static Real6 FromDouble(double value);
  static Real6 FromBytes(const Bytes& bytes) { return FromBytes(bytes.data()); }
  // The six bytes from `bytes` on.  Here, to be inlined: the records
  // decode five of them an entry.
  static Real6 FromBytes(const std::uint8_t* b) {
    Real6 r;
    if (b[0] == 0) return r;
    std::uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | b[i];
    r.value_ = Assemble((fraction >> kFractionBits) & 1, b[0], fraction & kFractionMask);
    return r;
  }

  Bytes ToBytes() const;
  constexpr double Value() const { return value_; }

  friend constexpr bool operator==(Real6 a, Real6 b) { return a.value_ == b.value_; }

 private:
  // The 6-byte real and the double share their layout but for the widths:
  // a double's exponent field is the stored exponent byte plus
  // kDoubleOffset, and its 52-bit fraction is the 39-bit one followed by
  // 13 zero bits.  All the conversions work on those bits.
  static constexpr int kFractionBits = 39;
  static constexpr int kDoubleFractionBits = 52;
  static constexpr int kDroppedBits = kDoubleFractionBits - kFractionBits;
  static constexpr int kDoubleOffset = 1023 - 129;
  static constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
  static constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

  static constexpr double Assemble(bool negative, unsigned exponent_byte, std::uint64_t fraction) {
    return std::bit_cast<double>((negative ? kSignBit : 0) |
                                 (static_cast<std::uint64_t>(exponent_byte + kDoubleOffset) << kDoubleFractionBits) |
                                 (fraction << kDroppedBits));
  }

  double value_ = 0.0;
};

}  // namespace base
