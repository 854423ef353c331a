#pragma once
// Aerobic points of a logged entry.
namespace exercise {

// S: 60 x V / T, the speed of a distance in miles (yards for swimming) per
// hour; 0 when there is no time.
double EntrySpeed(double value, double minutes);

// M: the treadmill's elevation multiplier, 1 at elevation 0 and 6.6 at 30.
double ElevationMultiplier(double elevation);

// P for code C, time T, second value V, elevation E and body weight W;
// never negative.
double AerobicPointsFor(int code, double minutes, double value, double elevation, double weight);

}  // namespace exercise
