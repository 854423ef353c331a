/*
 * Turns a month's point total into a level by choosing a row of rising limits for the month's
 * length and the sex, then taking the highest limit reached.
 */
#include "exercise/fitness_level.h"

#include <array>

#include "exercise/threshold.h"

namespace exercise {

namespace {

using Thresholds = std::array<double, 5>;  // levels 2 to 6 from these totals

// Weekly totals of 10, 21, 32, 51, 75 points (male) and 8, 16, 27, 41, 65
// (female), scaled to months of 31 and 30 days and to February.
constexpr Thresholds kMale31 = {44.28571429, 93, 141.7142857, 225.8571429, 332.1428571};
constexpr Thresholds kFemale31 = {35.42857143, 70.85714286, 119.5714286, 181.5714286, 287.8571429};
constexpr Thresholds kMale30 = {42.85714286, 90, 137.1428571, 218.5714286, 321.4285714};
constexpr Thresholds kFemale30 = {34.28571429, 68.57142857, 115.7142857, 175.7142857, 278.5714286};
constexpr Thresholds kMaleFebruary = {40, 84, 128, 204, 300};
constexpr Thresholds kFemaleFebruary = {32, 64, 108, 164, 260};

// February has one row, worked out for 28 days (10 * 28 / 7 = 40), whatever the year. A month
// outside 1..12 gets the 31-day row.
const Thresholds& RowFor(int month, bool female) {
  if (month == 2) return female ? kFemaleFebruary : kMaleFebruary;
  if (month == 4 || month == 6 || month == 9 || month == 11) return female ? kFemale30 : kMale30;
  return female ? kFemale31 : kMale31;
}

}  // namespace

int MonthlyFitnessLevel(double points, int month, bool female) {
  int level = 1;
  const Thresholds& row = RowFor(month, female);
  for (std::size_t i = 0; i < row.size(); ++i) {
    // Index 0 is the limit of level 2, hence the + 2. A male total of 100 in March reaches 44.29
    // and 93 but not 141.71, so the level ends at 3.
    if (AtLeast(points, row[i])) level = static_cast<int>(i) + 2;
  }
  return level;
}

}  // namespace exercise
