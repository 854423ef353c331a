#include "console/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace console {

namespace {

constexpr std::int64_t kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
constexpr double kExactLimit = 1e15;  // beyond this the scaled value loses units

}  // namespace

void AppendFixedText(std::string& out, double value, int width, int decimals) {
  decimals = decimals < 0 ? 0 : decimals > 6 ? 6 : decimals;
  const std::int64_t scale = kScales[decimals];
  // Rounded half away from zero, as std::round does, but without its call:
  // below 2^62 the whole part converts exactly and the rest is exact.
  const double x = value * static_cast<double>(scale);
  std::int64_t n = 0;
  if (std::fabs(x) < 0x1p62) {
    n = static_cast<std::int64_t>(x);
    const double rest = x - static_cast<double>(n);
    if (rest >= 0.5) ++n;
    if (rest <= -0.5) --n;
  }
  if (!(std::fabs(x) < 0x1p62) || static_cast<double>(n < 0 ? -n : n) >= kExactLimit) {
    char text[400];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    out += text;
    return;
  }
  std::uint64_t magnitude = static_cast<std::uint64_t>(n < 0 ? -n : n);
  // The digits from the right: the decimals, the point, the whole part, the sign.
  char text[32];
  int at = sizeof text;
  // Most numbers fit in 32 bits, whose division is the faster one.
  const auto digit = [&text, &at](auto& m) {
    text[--at] = static_cast<char>('0' + m % 10);
    m /= 10;
  };
  std::uint32_t small = static_cast<std::uint32_t>(magnitude);
  const bool fits = magnitude == small;
  for (int d = 0; d < decimals; ++d) {
    if (fits) {
      digit(small);
    } else {
      digit(magnitude);
    }
  }
  if (decimals > 0) text[--at] = '.';
  do {
    if (fits) {
      digit(small);
    } else {
      digit(magnitude);
    }
  } while ((fits ? small : magnitude) != 0);
  if (n < 0) text[--at] = '-';
  const int length = static_cast<int>(sizeof text) - at;
  if (length < width) out.append(static_cast<std::size_t>(width - length), ' ');
  out.append(text + at, static_cast<std::size_t>(length));
}

void AppendIntText(std::string& out, int value, int width) { AppendFixedText(out, value, width, 0); }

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

}  // namespace console
