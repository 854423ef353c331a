// Points, calories and fitness levels: every figure the rules are known by.
#include <gtest/gtest.h>

#include <cmath>

#include "base/real6.h"
#include "exercise/aerobic_points.h"
#include "exercise/calories.h"
#include "exercise/fitness_level.h"

namespace {

using exercise::AerobicPointsFor;
using exercise::CaloriesFor;
using exercise::EntrySpeed;

// A value as the user typed it: held as a 6-byte real.
double Typed(double v) { return base::Real6::FromDouble(v).Value(); }

// One entry and the points expected for it. The unit of value depends on the code: miles for 1,
// yards for 3, miles an hour for 9, load for 10, steps for 11.
struct PointsCase {
  const char* what;
  int code;
  double minutes, value, elevation, weight;
  double points;
};

// Many rows sit right on a limit or just beside it. 1.1 miles in 11 minutes is 1.1 / 11 * 60 = 6
// mph, and 38.5 steps in 1.1 minutes is 35 a minute: neither 1.1 is exact in binary, yet both must
// count as having reached the limit. Where a figure comes from a formula, the expected value is
// written as that formula, so the rate can be read from it. The weight varies only in the rows of
// code 10; the others keep 150.
const PointsCase kPoints[] = {
    {"a mile in 12 minutes", 1, 12, 1, 0, 150, 3},
    {"two miles in 16 minutes", 1, 16, 2, 0, 150, 11},
    {"a mile in 30 minutes", 1, 30, 1, 0, 150, 0},
    {"a mile in 40 minutes is negative, stored 0", 1, 40, 1, 0, 150, 0},
    {"three miles in 24 minutes", 1, 24, 3, 0, 150, 17},
    {"exactly a mile at 8 mph", 1, 7.5, 1, 0, 150, 2 * 8.0 / 3},
    {"1.1 miles in 11 minutes is exactly 6 mph", 1, 11, 1.1, 0, 150, 4.5},
    {"cycling 10 miles in 30 minutes", 2, 30, 10, 0, 150, 18.5},
    {"swimming 500 yards", 3, 10, 500, 0, 150, 500.0 / 10 / 4800 * 500},
    {"swimming exactly 600 yards", 3, 15, 600, 0, 150, 5},
    {"stationary running under 10 minutes", 8, 5, 140, 0, 150, 5},
    {"stationary running 10 minutes", 8, 10, 120, 0, 150, 8},
    {"screw-down 30 mph 4 minutes", 9, 4, 30, 0, 150, 1},
    {"screw-down 20 mph 90 minutes", 9, 90, 20, 0, 150, 16},
    {"screw-down exactly 17.5 mph: band B only", 9, 10, 17.5, 0, 150, 1.38},
    {"screw-down 25 mph: bands B, C, D", 9, 10, 25, 0, 150, 3},
    {"screw-down 2 minutes below 30 mph", 9, 2, 29, 0, 150, 0},
    {"screw-down 30 mph below 3 minutes", 9, 2.9, 30, 0, 150, 0},
    {"screw-down 30 mph 3 minutes", 9, 3, 30, 0, 150, 1},
    {"screw-down slow, an hour", 9, 60, 16, 0, 150, 9.75},
    {"screw-down 22.5 minutes at 32 mph", 9, 22.5, 32, 0, 150, 9},
    {"calibrated load 1 under 120 pounds", 10, 15, 1, 0, 110, 15 * 0.2133333},
    {"calibrated load 0.5", 10, 30, 0.5, 0, 150, 0},
    {"calibrated load 10 as load 4", 10, 10, 10, 0, 150, 10 * 0.9593333},
    {"calibrated load 1 at 230 pounds", 10, 10, 1, 0, 230, 10 * 0.0246666},
    {"calibrated load 4 at 130 pounds", 10, 10, 4, 0, 130, 10 * 1.3626666},
    {"calibrated load 2.5 at 250 pounds", 10, 10, 2.5, 0, 250, 10 * 0.0866666},
    {"stairs below 35 a minute", 11, 10, 300, 0, 150, 30 * 10.0 / 130},
    {"stairs exactly 35 a minute", 11, 10, 350, 0, 150, 35 * 10.0 / 105},
    {"stairs 38.5 steps in 1.1 minutes is 35 a minute", 11, 1.1, 38.5, 0, 150, 35 * 1.1 / 105},
    {"stairs 40 a minute", 11, 10, 400, 0, 150, 5},
    {"stairs 50 a minute", 11, 10, 500, 0, 150, 45 * 10.0 / 55},
    {"rope under 10 minutes", 12, 5, 120, 0, 150, 2.5},
    {"rope exactly 10 minutes", 12, 10, 120, 0, 150, 5},
    {"golf 18 holes", 13, 240, 18, 0, 150, 3},
    {"treadmill 3 mph 20 minutes flat", 28, 20, 3, 0, 150, 1},
    {"treadmill 3 mph 20 minutes elevation 10", 28, 20, 3, 10, 150, 1.4},
    {"treadmill 7.5 mph 24 minutes", 28, 24, 7.5, 0, 150, 17},
    {"air-dyne arms below load 1", 33, 10, 0.5, 0, 150, 0.8},
    {"air-dyne arms load 7 and above", 33, 10, 9, 0, 150, 22.3},
    {"air-dyne arms and legs load 2.2", 34, 10, 2.2, 0, 150, 2.1},
    {"hockey", 4, 20, 0, 0, 150, 3},
    {"rowing ignores its distance", 14, 10, 3, 0, 150, 2.33},
    {"tennis singles", 15, 30, 3, 0, 150, 2},
    {"circuit training", 29, 10, 0, 0, 150, 1.679},
    {"cross-country skiing", 21, 10, 2, 0, 150, 3},
    {"archery earns nothing", 35, 60, 100, 0, 150, 0},
    {"horseshoes earn nothing", 50, 60, 3, 0, 150, 0},
};

TEST(AerobicPoints, EveryKnownFigure) {
  // Each figure but the weight goes through Typed first, so the rules meet the rounding that
  // stored entries have. The tolerance of 1e-9 absorbs that rounding and still tells neighbouring
  // rates apart.
  for (const PointsCase& c : kPoints) {
    EXPECT_NEAR(AerobicPointsFor(c.code, Typed(c.minutes), Typed(c.value), Typed(c.elevation), c.weight), c.points,
                1e-9)
        << c.what;
  }
}

TEST(AerobicPoints, SpeedAndElevation) {
  // The value comes first, then the minutes: 1 * 60 / 12 = 5 an hour.
  EXPECT_EQ(EntrySpeed(1, 12), 5);
  // Zero minutes give speed 0 instead of a division by zero.
  EXPECT_EQ(EntrySpeed(3, 0), 0);
  EXPECT_EQ(exercise::ElevationMultiplier(0), 1);
  // The same factor as in the treadmill rows above, where 1 point on the flat becomes 1.4 at
  // elevation 10.
  EXPECT_NEAR(exercise::ElevationMultiplier(10), 1.4, 1e-12);
  // The factor does not grow in a straight line: 0.4 for every 10 would give only 2.2 at elevation
  // 30.
  EXPECT_NEAR(exercise::ElevationMultiplier(30), 6.6, 1e-12);
}

// Like PointsCase, but with calories as the result and the weight a whole number, as CaloriesFor
// is given it.
struct CaloriesCase {
  const char* what;
  int code;
  double minutes, value, elevation;
  int weight;
  double calories;
};

// Weight classes do not begin at the same pound in every chart: 71 pounds is still the lowest
// class for code 8 but already the second for code 29, so rows on both sides hold each limit in
// place. Some rules work in kilograms, hence the 2.2: load 1 for 30 minutes at 180 pounds is 0.5 *
// (180 / 2.2) * 3.2, about 130.9. The last rows show that weight 0 gives 0 where the rule
// multiplies by weight, but the lowest class where a chart is looked up.
const CaloriesCase kCalories[] = {
    {"walking 2 miles in 40 minutes", 1, 40, 2, 0, 150, 174},
    {"walking at exactly 4.5 mph", 1, 20, 1.5, 0, 150, 150 * 20 * 0.048},
    {"1.65 miles in 22 minutes is 4.5 mph", 1, 22, 1.65, 0, 150, 150 * 22 * 0.048},
    {"running at 10 mph", 1, 30, 5, 0, 150, 150 * 30 * 0.129},
    {"cycling at 13 mph", 2, 60, 13, 0, 150, 150 * 60 * 0.071},
    {"swimming 55 yards a minute", 3, 20, 1100, 0, 150, 150 * 20 * 0.088},
    {"swimming slower", 3, 20, 1000, 0, 150, 150 * 20 * 0.032},
    {"hockey", 4, 30, 0, 0, 150, 150 * 30 * 0.052},
    {"stationary running 72 pounds is the second class", 8, 10, 75, 0, 72, 57.5},
    {"stationary running 71 pounds is the lowest class", 8, 10, 75, 0, 71, 52.5},
    {"stationary running at 95 steps uses the 90 row", 8, 10, 95, 0, 150, 109.1},
    {"stationary running slow at 165 pounds", 8, 10, 60, 0, 165, 90},
    {"screw-down at 20 mph", 9, 10, 20, 0, 200, 180},
    {"screw-down below 15 mph", 9, 10, 14, 0, 72, 43.3},
    {"calibrated load 1 at 180 pounds", 10, 30, 1, 0, 180, 0.5 * (180 / 2.2) * 3.2},
    {"calibrated load 4 at 220 pounds", 10, 60, 6, 0, 220, (220 / 2.2) * 7.7},
    {"stairs 72 pounds", 11, 10, 500, 0, 72, 47},
    {"rope at 100 steps", 12, 10, 100, 0, 150, 150 * 10 * 0.095},
    {"cross-country at 8 mph", 21, 30, 4, 0, 150, 150 * 30 * 0.104},
    {"treadmill 3.5 mph elevation 16", 28, 60, 3.5, 16, 220, 100 * 9.5},
    {"treadmill 4.5 mph elevation 25", 28, 60, 4.5, 25, 220, 100 * 11.65},
    {"treadmill fast, flat", 28, 60, 8, 0, 220, 100 * 12.5},
    {"circuit 71 pounds is the second class", 29, 10, 0, 0, 71, 30.8},
    {"circuit super 30 minutes at 150", 30, 30, 0, 0, 150, 197.55},
    {"minitrampoline heavy", 31, 10, 0, 0, 250, 160},
    {"air-dyne 150 pounds at load 2.2", 33, 10, 2.2, 0, 150, 72},
    {"air-dyne 150 pounds at load 6", 34, 10, 6, 0, 150, 10 * (2.7 + 15)},
    {"air-dyne load 0 at 250 pounds", 34, 10, 0, 0, 250, 35},
    {"pistol", 45, 10, 20, 0, 71, 17.9},
    {"horseshoes", 50, 10, 3, 0, 193, 46.6},
    {"weight 0 in a fixed rule", 5, 30, 0, 0, 0, 0},
    {"weight 0 in a pace rule", 1, 30, 3, 0, 0, 0},
    {"weight 0 in a chart uses the lowest class", 11, 10, 500, 0, 0, 43},
    {"weight 0 in the load chart", 33, 10, 0, 0, 0, 24},
};

TEST(Calories, EveryKnownFigure) {
  for (const CaloriesCase& c : kCalories) {
    // Rounded once and used twice, so the speed is worked out from the very values passed beside
    // it.
    const double t = Typed(c.minutes);
    const double v = Typed(c.value);
    // Mind the order: CaloriesFor takes minutes before value, EntrySpeed value before minutes.
    EXPECT_NEAR(CaloriesFor(c.code, t, v, Typed(c.elevation), EntrySpeed(v, t), c.weight), c.calories, 1e-9) << c.what;
  }
}

TEST(FitnessLevel, Thresholds) {
  struct Case {
    double points;
    int month;
    bool female;
    int level;
  };
  // The limits fit a weekly figure times the days of the month over 7. For men 21 a week makes 21
  // * 31 / 7 = 93 in January and 90 in April; 75 a week makes 300 in February, counted as 28 days.
  // For women 65 a week makes 260 there. Long decimals are cut short, so 332.1428571 lies a hair
  // under 75 * 31 / 7 and must still reach level 6.
  const Case cases[] = {
      {93, 1, false, 3},          {92.99, 1, false, 2},        {90, 4, false, 3},          {89.9, 6, false, 2},
      {260, 2, true, 6},          {259.9, 2, true, 5},         {0, 3, false, 1},           {44.28571429, 12, false, 2},
      {332.1428571, 8, false, 6}, {300, 2, false, 6},          {35.42857143, 10, true, 2}, {278.5714286, 11, true, 6},
      {115.7142857, 9, true, 4},  {137.1428571, 11, false, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exercise::MonthlyFitnessLevel(c.points, c.month, c.female), c.level)
        << c.points << " points in month " << c.month << (c.female ? " female" : " male");
  }
  // 1000 points are well above the highest limit of any month, so level 6 must come out for both
  // sexes all year.
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(exercise::MonthlyFitnessLevel(1000, month, false), 6);
    EXPECT_EQ(exercise::MonthlyFitnessLevel(1000, month, true), 6);
  }
  // A total summed from typed values a hair below a threshold still reaches it.
  EXPECT_EQ(exercise::MonthlyFitnessLevel(Typed(0.1) * 930, 1, false), 3);
}

TEST(ExerciseRules, EveryCodeGivesFiniteFiguresAndNoNegativePoints) {
  // Codes 0 and 51 lie just outside the known range of 1 to 50 and must be survived as well.
  for (int code = 0; code <= 51; ++code) {
    // The extremes meet on purpose: a value of 99999999 in 0.01 minutes is a speed of about 6e11,
    // and it must not overflow or turn into a NaN.
    for (const double t : {0.01, 1.0, 9.99, 10.0, 60.0, 600.0, 32767.0}) {
      for (const double v : {0.0, 0.5, 1.0, 17.5, 100.0, 5000.0, 99999999.0}) {
        for (const double e : {0.0, 15.0, 30.0}) {
          // Weights of 0 and below are included, so no rule may divide by the weight or look up a
          // class without a floor.
          for (const int w : {-5, 0, 71, 150, 300, 32767}) {
            const double p = AerobicPointsFor(code, t, v, e, w);
            const double k = CaloriesFor(code, t, v, e, EntrySpeed(v, t), w);
            // ASSERT ends the test at the first bad combination, rather than printing one message
            // for each of some 45,000; the figures shown are enough to repeat the call.
            ASSERT_TRUE(std::isfinite(p) && p >= 0) << code << " " << t << " " << v << " " << e << " " << w;
            // Calories need only be finite; unlike the points, their sign is not checked.
            ASSERT_TRUE(std::isfinite(k)) << code << " " << t << " " << v << " " << e << " " << w;
            if (code < 1 || code > 50) {
              // An unknown code earns exactly 0 points, whatever the other figures are.
              ASSERT_EQ(p, 0);
            }
          }
        }
      }
    }
  }
}

}  // namespace
