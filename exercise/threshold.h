#pragma once
// Comparisons against the thresholds of the exercise rules.  The inputs are
// decimal values typed by the user and held as binary reals, so a value that
// is exactly on a threshold in decimal may land a hair beside it (1.1 miles
// in 11 minutes gives 6.000000000002 mph).  Every rule compares through
// these, with a tolerance far below the precision of any input.
#include <algorithm>
#include <cmath>

namespace exercise {

inline constexpr double kThresholdTolerance = 1e-9;

inline double Slack(double threshold) { return kThresholdTolerance * std::max(1.0, std::fabs(threshold)); }

// value >= threshold
inline bool AtLeast(double value, double threshold) { return value >= threshold - Slack(threshold); }
// value < threshold
inline bool Below(double value, double threshold) { return !AtLeast(value, threshold); }
// value <= threshold
inline bool AtMost(double value, double threshold) { return value <= threshold + Slack(threshold); }
// value > threshold
inline bool Above(double value, double threshold) { return !AtMost(value, threshold); }

}  // namespace exercise
