/*
 * Works out the aerobic points of one exercise entry. AerobicPointsFor fetches the rule for the
 * exercise code and passes the entry's values to a formula or to a chart lookup. The lookups walk
 * their steps in ascending order and keep the last one reached, so the tables must stay sorted.
 * Nothing is kept between calls, and results that are negative or not finite become 0 in one place
 * at the end.
 */
#include "exercise/aerobic_points.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "exercise/exercise_table.h"
#include "exercise/threshold.h"

namespace exercise {

namespace {

// The air-dyne load ladders: the last rate whose load V reaches.
struct LoadStep {
  double load, arms, arms_legs;
};
// The first step, at load 0, also supplies the rate AirDyne starts from.
constexpr std::array<LoadStep, 14> kAirDyne = {{
    {0, 0.08, 0.06},
    {1, 0.12, 0.1},
    {1.5, 0.19, 0.14},
    {2, 0.28, 0.21},
    {2.5, 0.39, 0.29},
    {3, 0.52, 0.39},
    {3.5, 0.66, 0.5},
    {4, 0.83, 0.63},
    {4.5, 1.01, 0.77},
    {5, 1.22, 0.93},
    {5.5, 1.44, 1.1},
    {6, 1.65, 1.29},
    {6.5, 1.95, 1.5},
    {7, 2.23, 1.72},
}};

// Stationary cycling with a screw-down brake: the chart as printed, one row
// per time step, a column per speed band; kNo marks an empty cell.
constexpr double kNo = -1;
struct ScrewDownRow {
  double minutes;
  std::array<double, 5> band;  // A: V < 17.5, B: >= 17.5, C: >= 20, D: >= 25, E: >= 30
};
constexpr std::array<ScrewDownRow, 28> kScrewDown = {{
    {3, {kNo, kNo, kNo, kNo, 1}},        {4, {0.5, kNo, 1, kNo, kNo}},         {5, {kNo, kNo, 1.25, 2, 2.5}},
    {6, {0.75, kNo, 1.5, 2.13, 2.75}},   {7, {kNo, 1, 1.75, 2.25, 3}},         {8, {1, 1.25, 2, 2.5, 3.33}},
    {9, {kNo, 1.38, 2.25, 2.75, 3.66}},  {10, {1.25, kNo, 2.5, 3, 4}},         {11, {kNo, 1.5, 2.63, 3.25, 4.25}},
    {12, {1.38, 1.63, 2.75, 3.5, 4.5}},  {13, {1.63, 1.88, 2.88, 3.75, 4.75}}, {14, {1.75, 2, 3, 4, 5}},
    {15, {1.88, 2.13, 3.13, 4.25, 5.5}}, {16, {2, 2.25, 3.25, 4.5, 6}},        {17, {2.13, 2.38, 3.38, 4.75, 6.5}},
    {18, {2.25, 2.63, 3.63, 5, 7}},      {19, {2.38, 2.75, 3.75, 5.33, 7.5}},  {20, {2.5, 2.88, 3.88, 5.66, 8}},
    {22.5, {3, 3.18, 4.5, 6.63, 9}},     {25, {3.25, 3.75, 5, 7.5, 10}},       {27.5, {3.5, 4.5, 5.75, 8.5, 11.5}},
    {30, {3.75, 5, 6.5, 9.5, 12.5}},     {35, {4.75, 6, 8, 11, 14.5}},         {40, {5.75, 7.25, 9.5, 13, 17}},
    {45, {6.75, 8.5, 11, 15, 19.5}},     {50, {7.75, 9.75, 12.5, 17, 22.5}},   {55, {8.75, 11, 14, 19, 25}},
    {60, {9.75, 12.5, 16, 22, 28}},
}};
// Speeds from which bands B to E apply, one after the other.
constexpr std::array<double, 4> kScrewDownBands = {17.5, 20, 25, 30};

// Calibrated stationary cycling: points per minute by load row and weight column.
constexpr std::array<double, 8> kCalibratedWeights = {0, 120, 140, 160, 180, 200, 220, 240};
// Row r holds the rates from load r + 1, and each column belongs to the weight at the same index
// above. The first column has no empty cell, so a lookup has a valid rate to start from.
constexpr std::array<std::array<double, 8>, 4> kCalibrated = {{
    {0.2133333, 0.1453333, 0.0986666, 0.0753333, 0.0513333, 0.0246666, kNo, kNo},
    {0.5813333, 0.3733333, 0.2726666, 0.2133333, 0.172, 0.134, 0.104, 0.0866666},
    {1.2526666, 0.802, 0.5453333, 0.396, 0.3026666, 0.2506666, 0.2126666, 0.178},
    {1.3626666, kNo, 0.9593333, 0.558, 0.47, 0.4086666, 0.3273333, 0.2746666},
}};

// Walking, jogging and running a distance at a speed; the treadmill too.
double WalkRun(double speed, double miles) {
  // The formulas meet at their limits: at speed 6 both give 4 points for one mile, and at one mile
  // the short and long forms agree. Speed 5 over 3 miles gives 4 * 3 - 1 = 11.
  const bool slow = AtMost(speed, 6);
  if (AtMost(miles, 1)) return slow ? (speed - 2) * miles : (2 * speed / 3) * miles;
  return slow ? (speed - 1) * miles - 1 : ((2 * speed / 3) + 1) * miles - 1;
}

double ScrewDown(double minutes, double speed) {
  double points = 0;
  const auto apply = [&](std::size_t band) {
    for (const ScrewDownRow& row : kScrewDown) {
      // An empty cell leaves the earlier value in place: 10 minutes in band B keeps the 1.38 of
      // the 9-minute row.
      if (row.band[band] != kNo && AtLeast(minutes, row.minutes)) points = row.band[band];
    }
  };
  // Band A does not back up the faster bands: at speed 18, 6 minutes give 0 because B starts at 7
  // minutes.
  if (Below(speed, kScrewDownBands[0])) {
    apply(0);
  } else {
    for (std::size_t b = 0; b < kScrewDownBands.size(); ++b) {
      // Bands are applied from slow to fast, and one with no cell for so short a time leaves the
      // slower band's points. Speed 26 for 4 minutes gets 1 point from C, as D starts at 5
      // minutes.
      if (AtLeast(speed, kScrewDownBands[b])) apply(b + 1);
    }
  }
  return points;
}

double Calibrated(double minutes, double load, double weight) {
  if (Below(load, 1)) return 0;
  std::size_t row = 0;
  for (std::size_t r = 1; r < kCalibrated.size(); ++r) {
    if (AtLeast(load, static_cast<double>(r + 1))) row = r;
  }
  double rate = kCalibrated[row][0];
  for (std::size_t c = 1; c < kCalibratedWeights.size(); ++c) {
    // Empty cells keep the rate to their left: load 1 at weight 230 uses 0.0246666 from the 200
    // column.
    if (AtLeast(weight, kCalibratedWeights[c]) && kCalibrated[row][c] != kNo) rate = kCalibrated[row][c];
  }
  return minutes * rate;
}

double AirDyne(double minutes, double load, bool arms_only) {
  double rate = arms_only ? kAirDyne[0].arms : kAirDyne[0].arms_legs;
  for (const LoadStep& step : kAirDyne) {
    // A load between two steps takes the lower one: 2.2 with arms only earns 0.28 a minute, or 5.6
    // points in 20 minutes.
    if (AtLeast(load, step.load)) rate = arms_only ? step.arms : step.arms_legs;
  }
  return minutes * rate;
}

double Stairs(double minutes, double steps) {
  // The total is turned into a pace, and each pace band is paid at a fixed rate. 840 steps in 20
  // minutes are 42 a minute, which gives 40 * 20 / 80 = 10 points.
  const double per_minute = steps / minutes;
  if (Below(per_minute, 35)) return 30 * minutes / 130;
  if (Below(per_minute, 40)) return 35 * minutes / 105;
  if (Below(per_minute, 45)) return 40 * minutes / 80;
  return 45 * minutes / 55;
}

}  // namespace

double EntrySpeed(double value, double minutes) { return minutes > 0 ? 60 * value / minutes : 0; }

// Elevation 10 gives (1000 + 1500 + 500) / 7500 + 1 = 1.4.
double ElevationMultiplier(double e) { return (e * e * e + 15 * e * e + 50 * e) / 7500 + 1; }

// What v means depends on the rule: a distance for WalkRun, a speed for Treadmill, a load for the
// ladders, a step total for Stairs.
double AerobicPointsFor(int code, double t, double v, double e, double w) {
  if (code < 1 || code > 50) return 0;
  const PointsOf& r = ExerciseOf(code).points;
  double p = 0;
  switch (r.rule) {
    case PointsRule::None:
      break;
    case PointsRule::PerMinute:
      p = t * r.rate;
      break;
    case PointsRule::Fifteenths:
      p = t / 15;
      break;
    case PointsRule::WalkRun:
      p = WalkRun(EntrySpeed(v, t), v);
      break;
    case PointsRule::Cycling:
      p = v * v * 6 / t - 1.5;
      break;
    case PointsRule::Swimming:
      // Both forms agree at 600, where 0.005 * 600 cancels the 3.
      p = Below(v, 600) ? (v / t / 4800) * v : (v / t / 4800 + 0.005) * v - 3;
      break;
    case PointsRule::StationaryRun:
      // At 10 minutes both forms come to v / 10 - 4, so the points do not jump there.
      p = Below(t, 10) ? ((v - 40) / 100) * t : ((v - 20) / 100) * t - 2;
      break;
    case PointsRule::ScrewDown:
      p = ScrewDown(t, v);
      break;
    case PointsRule::Calibrated:
      p = Calibrated(t, v, w);
      break;
    case PointsRule::Stairs:
      p = Stairs(t, v);
      break;
    case PointsRule::RopeSkipping:
      p = Below(t, 10) ? (0.005 * v - 0.1) * t : (0.005 * v + 0.1) * t - 2;
      break;
    case PointsRule::Golf:
      p = v / 6;
      break;
    case PointsRule::Treadmill:
      // Here v is already a speed, so the distance is derived from it: speed 6 for 30 minutes is 3
      // miles, 14 points before the multiplier.
      p = WalkRun(v, (t / 60) * v) * ElevationMultiplier(e);
      break;
    case PointsRule::ArmsLadder:
    case PointsRule::ArmsLegsLadder:
      p = AirDyne(t, v, r.rule == PointsRule::ArmsLadder);
      break;
  }
  // Short or slow entries can fall below zero, as cycling 5 miles in 120 minutes does with 1.25 -
  // 1.5, and a time of 0 can make a division infinite or NaN; both end as 0.
  return std::isfinite(p) && p > 0 ? p : 0;
}

}  // namespace exercise
