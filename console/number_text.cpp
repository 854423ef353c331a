#include "console/number_text.h"

#include <cmath>
#include <cstdio>

namespace console {

namespace {
constexpr double kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
}

std::string FixedText(double value, int width, int decimals) {
  decimals = decimals < 0 ? 0 : decimals > 6 ? 6 : decimals;
  const double scale = kScales[decimals];
  double rounded = std::round(value * scale) / scale;
  if (rounded == 0) rounded = 0;  // no "-0.0"
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, rounded);
  return text;
}

std::string IntText(int value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}

}  // namespace console
