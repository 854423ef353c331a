#include "console/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace console {

namespace {

constexpr std::int64_t kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
constexpr double kExactLimit = 1e15;  // beyond this the scaled value loses units

void AppendDigits(std::uint64_t n, std::string& out) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (count > 0) out += digits[--count];
}

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace

std::string FixedText(double value, int width, int decimals) {
  decimals = decimals < 0 ? 0 : decimals > 6 ? 6 : decimals;
  const std::int64_t scale = kScales[decimals];
  const double scaled = std::round(value * static_cast<double>(scale));
  if (!std::isfinite(scaled) || std::fabs(scaled) >= kExactLimit) {
    char text[400];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    return text;
  }
  const auto n = static_cast<std::int64_t>(scaled);
  const std::uint64_t magnitude = static_cast<std::uint64_t>(n < 0 ? -n : n);
  std::string text;
  if (n < 0) text += '-';
  AppendDigits(magnitude / static_cast<std::uint64_t>(scale), text);
  if (decimals > 0) {
    text += '.';
    const std::string fraction = std::to_string(magnitude % static_cast<std::uint64_t>(scale));
    text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
    text += fraction;
  }
  return PadLeft(std::move(text), width);
}

std::string IntText(int value, int width) { return PadLeft(std::to_string(value), width); }

}  // namespace console
