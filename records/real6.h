#pragma once
// The 6-byte real of the data files: byte 0 is a power-of-two exponent biased
// by 129 (0 means zero), bytes 1..5 a 39-bit little-endian fraction with an
// implicit leading 1, bit 7 of byte 5 the sign.  In memory the value is a
// double that is always exactly representable in that form, so computations
// run in double and storing never loses anything.
#include <array>
#include <cstdint>

namespace records {

class Real6 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  constexpr Real6() = default;

  // Rounds to the nearest 6-byte real (ties to even).  Magnitudes below the
  // smallest exponent become 0; magnitudes above the largest saturate; NaN is 0.
  static Real6 FromDouble(double value);
  static Real6 FromBytes(const Bytes& bytes) { return FromBytes(bytes.data()); }
  // The six bytes from `bytes` on.
  static Real6 FromBytes(const std::uint8_t* bytes);

  Bytes ToBytes() const;
  constexpr double Value() const { return value_; }

  friend constexpr bool operator==(Real6 a, Real6 b) { return a.value_ == b.value_; }

 private:
  double value_ = 0.0;
};

}  // namespace records
