#include "base/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "base/line_buffer.h"

namespace base {

namespace {

constexpr double kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
// From 10^15 units on (rounded) the scaled value loses units: printf then.
constexpr double kLargestExact = 999999999999999.5;

[[gnu::noinline]] std::size_t WriteByPrintf(char* out, std::size_t room, double value, int width, int decimals) {
  if (room == 0) return 0;
  const int n = std::snprintf(out, room, "%*.*f", width, decimals, value);
  return std::min(static_cast<std::size_t>(n), room - 1);
}

// units / 10^decimals, right-aligned in width, written straight into out
// from the right once its length is known.
struct Units {
  std::uint64_t units;
  bool negative;
  int decimals;
  int length;  // the digits (at least decimals + 1), the point and the sign
};

constexpr Units Measured(std::uint64_t units, bool negative, int decimals) {
  int digits = 1;
  while (digits < 15 && units >= kPowersOfTen[digits]) ++digits;
  digits = std::max(digits, decimals + 1);
  return {units, negative, decimals, digits + (decimals > 0 ? 1 : 0) + (negative ? 1 : 0)};
}

// "00" to "99": two digits a step.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The two digits of units % 100 before at; units is left the rest.
inline char* PairBefore(char* at, std::uint64_t& units) {
  const std::uint64_t pair = units % 100;
  units /= 100;
  at -= 2;
  std::memcpy(at, &kDigitPairs[2 * pair], 2);
  return at;
}

// The text of units / 10^decimals ending at end: the decimals, the point,
// the whole part (at least one digit), the sign.
void WriteDigitsBefore(char* end, std::uint64_t units, bool negative, int decimals) {
  char* at = end;
  int d = decimals;
  for (; d >= 2; d -= 2) at = PairBefore(at, units);
  if (d == 1) {
    *--at = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  if (decimals > 0) *--at = '.';
  while (units >= 100) at = PairBefore(at, units);
  if (units >= 10) {
    at = PairBefore(at, units);
  } else {
    *--at = static_cast<char>('0' + units);
  }
  if (negative) *--at = '-';
}

void WriteDigits(char* out, std::size_t total, Units u) {
  std::memset(out, ' ', total - static_cast<std::size_t>(u.length));
  WriteDigitsBefore(out + total, u.units, u.negative, u.decimals);
}

// value in units of 10^-decimals, rounded half away from zero as
// std::round does, without its call: the whole part converts exactly and
// the rest is exact.  Nothing when the scaled value is past what the units
// hold exactly (printf then).
[[gnu::always_inline]] inline std::optional<std::int64_t> RoundedUnits(double value, int decimals) {
  const double x = value * kScales[decimals];
  if (!(std::fabs(x) < kLargestExact)) return std::nullopt;
  auto n = static_cast<std::int64_t>(x);
  const double rest = x - static_cast<double>(n);
  if (rest >= 0.5) ++n;
  if (rest <= -0.5) --n;
  return n;
}

[[gnu::always_inline]] inline std::optional<Units> Rounded(double value, int decimals) {
  const std::optional<std::int64_t> n = RoundedUnits(value, decimals);
  if (!n) return std::nullopt;
  return Measured(static_cast<std::uint64_t>(*n < 0 ? -*n : *n), *n < 0, decimals);
}

[[gnu::noinline]] std::size_t WriteCut(char* out, std::size_t room, std::size_t total, Units u) {
  char whole[kNumberRoom];
  WriteDigits(whole, total, u);
  std::memcpy(out, whole, room);
  return room;
}

std::size_t WriteUnits(char* out, std::size_t room, Units u, int width) {
  const auto total = static_cast<std::size_t>(std::max(u.length, width));
  if (total > room) return WriteCut(out, room, total, u);  // cut to the room, as the printf form is
  WriteDigits(out, total, u);
  return total;
}

}  // namespace

std::size_t WriteFixedText(char* out, std::size_t room, double value, int width, int decimals) {
  decimals = decimals < 0 ? 0 : decimals > 6 ? 6 : decimals;
  width = std::min(width, kWidestNumber);
  const std::optional<Units> u = Rounded(value, decimals);
  if (!u) return WriteByPrintf(out, room, value, width, decimals);
  return WriteUnits(out, room, *u, width);
}

bool PutFixedInBlank(char* field, int width, double value, int decimals) {
  decimals = decimals < 0 ? 0 : decimals > 6 ? 6 : decimals;
  const std::optional<std::int64_t> n = RoundedUnits(value, decimals);
  if (!n) return false;
  // It fits when the field has room for the point, the sign and at least
  // decimals + 1 digits, and the units are below 10^(the digits it has).
  std::uint64_t units = static_cast<std::uint64_t>(*n < 0 ? -*n : *n);
  const int digits = width - (decimals > 0 ? 1 : 0) - (*n < 0 ? 1 : 0);
  if (digits < decimals + 1 || (digits < 15 && units >= kPowersOfTen[digits])) return false;
  WriteDigitsBefore(field + width, units, *n < 0, decimals);
  return true;
}

std::size_t WriteIntText(char* out, std::size_t room, int value, int width) {
  const auto wide = static_cast<std::int64_t>(value);
  return WriteUnits(out, room, Measured(static_cast<std::uint64_t>(wide < 0 ? -wide : wide), wide < 0, 0),
                    std::min(width, kWidestNumber));
}

void AppendFixedText(std::string& out, double value, int width, int decimals) {
  char text[kNumberRoom];
  out.append(text, WriteFixedText(text, sizeof text, value, width, decimals));
}

void AppendIntText(std::string& out, int value, int width) {
  char text[kNumberRoom];
  out.append(text, WriteIntText(text, sizeof text, value, width));
}

std::string FittedText(double value, int width, int decimals) {
  const auto room = static_cast<std::size_t>(std::max(width, 1));
  for (int d = decimals; d >= 0; --d) {
    std::string text = FixedText(value, width, d);
    if (text.size() <= room) return text;
  }
  for (int digits = width - 6; digits >= 0; --digits) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%*.*e", width, digits, value);
    if (n > 0 && static_cast<std::size_t>(n) <= room) return text;
  }
  return std::string(room, '*');
}

std::string FixedText(double value, int width, int decimals) {
  std::string text;
  AppendFixedText(text, value, width, decimals);
  return text;
}

std::string IntText(int value, int width) {
  std::string text;
  AppendIntText(text, value, width);
  return text;
}

LineBuffer& LineBuffer::Fixed(double value, int width, int decimals) {
  size_ += WriteFixedText(data_.data() + size_, kCapacity - size_, value, width, decimals);
  return *this;
}

LineBuffer& LineBuffer::Int(int value, int width) {
  size_ += WriteIntText(data_.data() + size_, kCapacity - size_, value, width);
  return *this;
}

}  // namespace base
