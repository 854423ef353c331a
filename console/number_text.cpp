#include "console/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace console {

namespace {

constexpr double kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
// From 10^15 units on (rounded) the scaled value loses units: printf then.
constexpr double kLargestExact = 999999999999999.5;

[[gnu::noinline]] void AppendByPrintf(std::string& out, double value, int width, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  out += text;
}

void AppendUnits(std::string& out, std::uint64_t units, bool negative, int width, int decimals) {
  // The digits from the right: the decimals, the point, the whole part, the sign.
  char text[24];
  char* const end = text + sizeof text;
  char* at = end;
  for (int d = 0; d < decimals; ++d, units /= 10) *--at = static_cast<char>('0' + units % 10);
  if (decimals > 0) *--at = '.';
  do {
    *--at = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units != 0);
  if (negative) *--at = '-';
  const auto length = static_cast<int>(end - at);
  if (length < width) out.append(static_cast<std::size_t>(width - length), ' ');
  out.append(at, static_cast<std::size_t>(length));
}

}  // namespace

void AppendFixedText(std::string& out, double value, int width, int decimals) {
  decimals = decimals < 0 ? 0 : decimals > 6 ? 6 : decimals;
  const double x = value * kScales[decimals];
  if (!(std::fabs(x) < kLargestExact)) return AppendByPrintf(out, value, width, decimals);
  // Rounded half away from zero, as std::round does, without its call: the
  // whole part converts exactly and the rest is exact.
  auto n = static_cast<std::int64_t>(x);
  const double rest = x - static_cast<double>(n);
  if (rest >= 0.5) ++n;
  if (rest <= -0.5) --n;
  AppendUnits(out, static_cast<std::uint64_t>(n < 0 ? -n : n), n < 0, width, decimals);
}

void AppendIntText(std::string& out, int value, int width) {
  const auto wide = static_cast<std::int64_t>(value);
  AppendUnits(out, static_cast<std::uint64_t>(wide < 0 ? -wide : wide), wide < 0, width, 0);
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

}  // namespace console
