#include "exercise/calories.h"

#include <array>
#include <cstdint>
#include <span>

#include "exercise/exercise_table.h"
#include "exercise/threshold.h"

namespace exercise {

namespace {

enum class Rule : std::uint8_t {
  Fixed,        // W x T x f
  Pace,         // W x T x f, f from a ladder of the pace
  WeightChart,  // T x k, k by weight class (and pace rows for codes 8, 9)
  Calibrated,   // code 10: hours x kilograms x m
  Treadmill,    // code 28: hours x kilograms x m
  AirDyne,      // codes 33, 34: T x (b + 1.5 x j)
};

// What a pace ladder tests.
enum class Pace : std::uint8_t { Speed, YardsPerMinute, Value };

struct Step {
  double threshold;
  double factor;
};

// A ladder: the factor of the last step reached, the first factor when none is.
double Ladder(double tested, double first, std::span<const Step> steps) {
  double factor = first;
  for (const Step& s : steps) {
    if (AtLeast(tested, s.threshold)) factor = s.factor;
  }
  return factor;
}

constexpr Step kWalkRun[] = {{4.5, 0.048}, {5, 0.06}, {7, 0.092}, {8, 0.104}, {10, 0.129}};
constexpr Step kCycling[] = {{13, 0.071}};
constexpr Step kSwimming[] = {{55, 0.088}};
constexpr Step kRope[] = {{80, 0.079}, {90, 0.087}, {100, 0.095}};
constexpr Step kCrossCountry[] = {{8, 0.104}};

struct PaceLadder {
  Pace tested;
  double first;
  std::span<const Step> steps;
};

// Per-minute charts by weight class: 13 values, the lowest class first.
using ChartRow = std::array<double, 13>;
constexpr std::array<int, 12> kWeightClasses = {72, 83, 94, 105, 116, 127, 138, 149, 160, 171, 182, 193};

// Code 8 below 70 steps a minute has no value for 160 to 170 pounds in the
// chart; 9 is the value its neighbours' steps of 0.42 and 0.5 lead to.
constexpr std::array<ChartRow, 5> kStationaryRunning = {{
    {4.83, 5.25, 5.75, 6.25, 6.66, 7.16, 7.58, 8.08, 8.5, 9, 9.41, 9.91, 10.33},
    {5.25, 5.75, 6.25, 6.75, 7.25, 7.75, 8.25, 8.75, 9.25, 9.75, 10.25, 10.75, 11.25},
    {6.16, 6.75, 7.41, 8, 8.58, 9.16, 9.75, 10.33, 10.91, 11.5, 12.08, 12.66, 13.25},
    {8.5, 9.33, 10.16, 10.91, 11.75, 12.58, 13.41, 14.16, 15, 15.83, 16.66, 17.41, 18.25},
    {11.33, 12.41, 13.5, 14.58, 15.66, 16.75, 17.83, 18.91, 20, 21.08, 22.16, 23.25, 24.33},
}};
constexpr std::array<double, 4> kStationaryRunningPaces = {70, 90, 110, 130};
constexpr std::array<ChartRow, 3> kScrewDown = {{
    {4, 4.33, 4.75, 5.08, 5.5, 5.91, 6.25, 6.66, 7, 7.41, 7.75, 8.16, 8.58},
    {6.16, 6.75, 7.41, 8, 8.58, 9.16, 9.75, 10.33, 10.91, 11.5, 12.08, 12.66, 13.25},
    {8.41, 9.16, 10, 10.83, 11.66, 12.41, 13.25, 14, 14.75, 15.58, 16.41, 17.16, 18},
}};
constexpr std::array<double, 2> kScrewDownPaces = {15, 20};
constexpr ChartRow kStairs = {4.3, 4.7, 5.1, 5.5, 5.9, 6.3, 6.7, 7.1, 7.5, 7.9, 8.3, 8.8, 9.2};
constexpr ChartRow kCircuit = {2.83, 3.08, 3.41, 3.66, 3.91, 4.16, 4.5, 4.75, 5, 5.25, 5.58, 5.83, 6.08};
constexpr ChartRow kTrampoline = {7.5, 8.16, 8.91, 9.58, 10.33, 11, 11.75, 12.5, 13.16, 13.91, 14.58, 15.33, 16};
constexpr ChartRow kShooting = {1.63, 1.79, 1.95, 2.08, 2.24, 2.41, 2.58, 2.7, 2.87, 3.04, 3.2, 3.33, 3.5};
constexpr ChartRow kHorseshoes = {2.16, 2.41, 2.58, 2.83, 3, 3.25, 3.41, 3.66, 3.83, 4.08, 4.25, 4.5, 4.66};
constexpr double kCircuitSuper = 1.317;

struct WeightChart {
  std::span<const ChartRow> rows;  // one row, or the pace rows
  std::span<const double> paces;   // V from which each later row applies
  int second_class;                // 72, or 71 for some codes
  double multiplier;
};

// Per-hour factors on the weight in kilograms; kNo marks an empty cell,
// which keeps the factor to its left.
constexpr double kNo = -1;
constexpr std::array<double, 6> kCalibratedLoads = {1.5, 2, 2.5, 3, 3.5, 4};
constexpr std::array<double, 5> kCalibratedWeights = {132, 154, 176, 198, 220};
constexpr std::array<std::array<double, 6>, 7> kCalibrated = {{
    {5.1, 4.3, 3.7, 3.2, 2.9, 2.6},
    {6.9, 5.7, 4.9, 4.3, 3.8, 3.4},
    {8.6, 7.1, 6.1, 5.4, 4.8, 4.3},
    {10.3, 8.6, 7.3, 6.4, 5.7, 5.1},
    {12, 10, 8.6, 7.5, 6.7, 6},
    {13.7, 11.4, 9.8, 8.6, 7.6, 6.9},
    {15.4, 12.9, 11, 9.6, 8.6, 7.7},
}};
constexpr std::array<double, 6> kTreadmillSpeeds = {3, 4, 5, 6, 7, 7.5};
constexpr std::array<double, 9> kTreadmillElevations = {2.5, 5, 7.5, 10, 12.5, 15, 17.5, 20, 22.5};
constexpr std::array<std::array<double, 10>, 7> kTreadmill = {{
    {2.9, 3.8, 4.6, 5.5, 6.3, 7.2, 8.1, 8.9, 9.8, 10.6},
    {3.3, 4.3, 5.4, 6.4, 7.4, 8.5, 9.5, 10.5, 11.6, kNo},
    {5.95, 6.9, 7.85, 8.8, 9.7, 10.7, 11.65, kNo, kNo, kNo},
    {8.6, 9.5, 10.3, 11.2, 12, 12.9, 13.8, kNo, kNo, kNo},
    {10.2, 11.2, 12.3, 13.3, 14.3, 15.4, 16.4, kNo, kNo, kNo},
    {11.7, 12.9, 14.1, 15.3, 16.5, 17.7, 18.9, kNo, kNo, kNo},
    {12.5, 13.8, 15.1, 16.4, 17.7, 19, kNo, kNo, kNo, kNo},
}};

// Air-dyne ergometer: b by weight class, plus 1.5 for each load step reached.
constexpr std::array<int, 8> kAirDyneWeights = {120, 140, 160, 180, 200, 220, 240, 260};
constexpr std::array<double, 9> kAirDyneBase = {2.4, 2.5, 2.7, 2.8, 3, 3.2, 3.3, 3.5, 3.7};
constexpr std::array<double, 10> kAirDyneLoads = {1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5};

struct CodeRule {
  Rule rule;
  double factor = 0;    // Fixed
  PaceLadder pace{};    // Pace
  WeightChart chart{};  // WeightChart
};

CodeRule Fixed(double f) { return {Rule::Fixed, f, {}, {}}; }
CodeRule ByPace(Pace tested, double first, std::span<const Step> steps) {
  return {Rule::Pace, 0, {tested, first, steps}, {}};
}
CodeRule Chart(std::span<const ChartRow> rows, std::span<const double> paces = {}, int second_class = 72,
               double multiplier = 1) {
  return {Rule::WeightChart, 0, {}, {rows, paces, second_class, multiplier}};
}

// The rule of a code's row, with its ladder or chart.
CodeRule RuleOf(int code) {
  if (!records::ValidExerciseCode(code)) return Fixed(0);
  const CaloriesOf& c = ExerciseOf(code).calories;
  switch (c.rule) {
    case CaloriesRule::Fixed:
      return Fixed(c.factor);
    case CaloriesRule::WalkRun:
      return ByPace(Pace::Speed, 0.029, kWalkRun);
    case CaloriesRule::Cycling:
      return ByPace(Pace::Speed, 0.049, kCycling);
    case CaloriesRule::Swimming:
      return ByPace(Pace::YardsPerMinute, 0.032, kSwimming);
    case CaloriesRule::RopeSkipping:
      return ByPace(Pace::Value, 0.071, kRope);
    case CaloriesRule::CrossCountry:
      return ByPace(Pace::Speed, 0.049, kCrossCountry);
    case CaloriesRule::StationaryRunning:
      return Chart(kStationaryRunning, kStationaryRunningPaces);
    case CaloriesRule::ScrewDown:
      return Chart(kScrewDown, kScrewDownPaces);
    case CaloriesRule::Stairs:
      return Chart({&kStairs, 1});
    case CaloriesRule::Circuit:
      return Chart({&kCircuit, 1}, {}, 71);
    case CaloriesRule::CircuitSuper:
      return Chart({&kCircuit, 1}, {}, 71, kCircuitSuper);
    case CaloriesRule::Trampoline:
      return Chart({&kTrampoline, 1}, {}, 71);
    case CaloriesRule::Shooting:
      return Chart({&kShooting, 1}, {}, 71);
    case CaloriesRule::Horseshoes:
      return Chart({&kHorseshoes, 1}, {}, 71);
    case CaloriesRule::Calibrated:
      return {Rule::Calibrated};
    case CaloriesRule::Treadmill:
      return {Rule::Treadmill};
    case CaloriesRule::AirDyne:
      return {Rule::AirDyne};
  }
  return Fixed(0);
}

// The weight class of W: 0 for the lowest, 12 for 193 pounds and more.
std::size_t WeightClass(int weight, int second_class) {
  std::size_t cls = 0;
  for (std::size_t i = 0; i < kWeightClasses.size(); ++i) {
    const int bound = i == 0 ? second_class : kWeightClasses[i];
    if (weight >= bound) cls = i + 1;
  }
  return cls;
}

double ChartValue(const WeightChart& chart, double value, int weight) {
  std::size_t row = 0;
  for (std::size_t i = 0; i < chart.paces.size(); ++i) {
    if (AtLeast(value, chart.paces[i])) row = i + 1;
  }
  return chart.rows[row][WeightClass(weight, chart.second_class)] * chart.multiplier;
}

// The factor of a chart: the row of the last row step reached (the first
// row below them all), the column likewise; an empty cell keeps the factor
// to its left.
template <std::size_t Rows, std::size_t Columns>
double KilogramHourFactor(const std::array<std::array<double, Columns>, Rows>& chart,
                          const std::array<double, Rows - 1>& row_steps, double row_value,
                          const std::array<double, Columns - 1>& column_steps, double column_value) {
  std::size_t row = 0;
  for (std::size_t i = 0; i < row_steps.size(); ++i) {
    if (AtLeast(row_value, row_steps[i])) row = i + 1;
  }
  double factor = chart[row][0];
  for (std::size_t c = 0; c < column_steps.size(); ++c) {
    if (AtLeast(column_value, column_steps[c]) && chart[row][c + 1] != kNo) factor = chart[row][c + 1];
  }
  return factor;
}

}  // namespace

double CaloriesFor(int code, double t, double v, double e, double s, int w) {
  const CodeRule r = RuleOf(code);
  const double pounds = w;
  const double kilogram_hours = (t / 60) * (pounds / 2.2);
  switch (r.rule) {
    case Rule::Fixed:
      return pounds * t * r.factor;
    case Rule::Pace: {
      const double tested = r.pace.tested == Pace::Speed ? s : r.pace.tested == Pace::YardsPerMinute ? v / t : v;
      return pounds * t * Ladder(tested, r.pace.first, r.pace.steps);
    }
    case Rule::WeightChart:
      return t * ChartValue(r.chart, v, w);
    case Rule::Calibrated:
      return kilogram_hours * KilogramHourFactor(kCalibrated, kCalibratedLoads, v, kCalibratedWeights, pounds);
    case Rule::Treadmill:
      return kilogram_hours * KilogramHourFactor(kTreadmill, kTreadmillSpeeds, v, kTreadmillElevations, e);
    case Rule::AirDyne: {
      std::size_t base = 0;
      for (std::size_t i = 0; i < kAirDyneWeights.size(); ++i) {
        if (w >= kAirDyneWeights[i]) base = i + 1;
      }
      int steps = 0;
      for (const double load : kAirDyneLoads) steps += AtLeast(v, load) ? 1 : 0;
      return t * (kAirDyneBase[base] + 1.5 * steps);
    }
  }
  return 0;
}

}  // namespace exercise
