#pragma once
// Calories of a logged entry.
namespace exercise {

// K for code C, time T, second value V, elevation E, entry speed S and body
// weight W in pounds.
double CaloriesFor(int code, double minutes, double value, double elevation, double speed, int weight);

}  // namespace exercise
