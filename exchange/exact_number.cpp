#include "exchange/exact_number.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "base/number_text.h"
#include "base/real6.h"

namespace exchange {

namespace {

constexpr int kMostDecimals = 15;
// M * 10^15 needs 90 bits.
__extension__ typedef unsigned __int128 Wide;

using base::kPowersOfTen;
static_assert(std::size(kPowersOfTen) > kMostDecimals);
// 10^d as doubles, all exact.
constexpr double kScales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
static_assert(std::size(kScales) == kMostDecimals + 1);
// Integers below this are exact doubles.
constexpr std::uint64_t kExactIntegers = std::uint64_t{1} << 53;

// units / 10^decimals as text, the way to_chars writes it fixed.
char* WriteScaled(char* out, bool negative, Wide units, int decimals) {
  if (negative) *out++ = '-';
  char digits[40];
  int count = 0;
  if ((units >> 64) == 0) {
    count =
        static_cast<int>(std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(units)).ptr - digits);
  } else {
    for (; units != 0; units /= 10) digits[count++] = static_cast<char>('0' + static_cast<int>(units % 10));
    std::reverse(digits, digits + count);
  }
  const int whole = count - decimals;
  if (whole <= 0) {
    *out++ = '0';
    *out++ = '.';
    for (int i = whole; i < 0; ++i) *out++ = '0';
  }
  for (int i = 0; i < count; ++i) {
    if (i == whole && whole > 0) *out++ = '.';
    *out++ = digits[i];
  }
  return out;
}

// units / 10^d as from_chars reads its text (written into out).
[[gnu::noinline]] double ReadBack(char* out, Wide units, int d) {
  double back = 0;
  std::from_chars(out, WriteScaled(out, false, units, d), back);
  return back;
}

// 2^-power as a double, put together from its bits.
double TwoToTheMinus(int power) { return std::bit_cast<double>(static_cast<std::uint64_t>(1023 - power) << 52); }

// The doubles that the 6-byte rounding takes to M * 2^-shift: those
// between the midpoints to its neighbours, a midpoint itself when M is even
// (ties to even).  Below a power of two the neighbour is half as far.  All
// of these are exact doubles.
struct RoundsBack {
  RoundsBack(std::uint64_t m, int shift)
      : low(m > (std::uint64_t{1} << 39) ? static_cast<double>(2 * m - 1) * TwoToTheMinus(shift + 1)
                                         : static_cast<double>(4 * m - 1) * TwoToTheMinus(shift + 2)),
        high(static_cast<double>(2 * m + 1) * TwoToTheMinus(shift + 1)),
        ends((m & 1) == 0) {}
  bool Holds(double magnitude) const {
    return (low < magnitude && magnitude < high) || (ends && (magnitude == low || magnitude == high));
  }
  double low, high;
  bool ends;
};

}  // namespace

// A stored real is M * 2^-shift with M of 40 bits.  Rounded to d decimals it
// is N / 10^d with N = M * 10^d / 2^shift rounded half to even, as to_chars
// rounds, and with N below 2^53 the text reads back as the double
// N / 10^d, one correctly rounded division, as from_chars reads it; it
// reads back as the stored real when it lies in the real's rounding
// interval.  So each trial is integer arithmetic and two comparisons; only
// a rare large N takes from_chars.
char* WriteExactNumber(char* out, double value) {
  const base::Real6 stored = base::Real6::FromDouble(value);
  const double v = stored.Value();
  const auto bits = std::bit_cast<std::uint64_t>(v);
  // v = M * 2^-shift: a double's exponent field E gives 2^(E - 1075) to
  // its 53-bit significand, of which M is the first 40 bits.
  const int shift = 1075 - 13 - static_cast<int>((bits >> 52) & 0x7FF);
  if (v == 0) {
    *out++ = '0';
    return out;
  }
  if (shift <= 0) {  // a whole number (every real of the largest exponents): no decimals
    return std::to_chars(out, out + kExactNumberRoom, v, std::chars_format::fixed, 0).ptr;
  }
  const bool negative = v < 0;
  const std::uint64_t m = ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) >> 13;
  const RoundsBack rounds_back(m, shift);
  // Exact (the two are within a factor of two of each other).
  const double width = rounds_back.high - rounds_back.low;
  const double magnitude = negative ? -v : v;
  for (int d = 0; d <= kMostDecimals && shift < 128; ++d) {
    // A first look in doubles: when every multiple of 10^-d lies farther
    // from the value than the interval is wide (with room for the
    // roundings of this look), no text of d decimals reads back as the
    // value, and the exact trial is not needed.  Most counts of decimals
    // short of the answer end here.
    const double x = magnitude * kScales[d];
    if (x < 0x1p52) {
      const double fraction = x - static_cast<double>(static_cast<std::int64_t>(x));
      const double off = std::min(fraction, 1.0 - fraction);
      if (off > 2 * width * kScales[d] + x * 0x1p-50 + 0x1p-40) continue;
    }
    const Wide scaled = Wide{m} * kPowersOfTen[d];
    Wide units = scaled >> shift;
    const Wide rest = scaled & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    if (rest > half || (rest == half && (units & 1) != 0)) ++units;
    if (units == 0) continue;
    // The magnitude the text reads back as.
    const double back = units < kExactIntegers ? static_cast<double>(static_cast<std::uint64_t>(units)) /
                                                     static_cast<double>(kPowersOfTen[d])
                                               : ReadBack(out, units, d);
    if (rounds_back.Holds(back)) return WriteScaled(out, negative, units, d);
  }
  const int n = std::snprintf(out, kExactNumberRoom, "%.17g", v);
  return out + n;
}

std::string ExactNumber(double value) {
  char text[kExactNumberRoom];
  return std::string(text, WriteExactNumber(text, value));
}

}  // namespace exchange
