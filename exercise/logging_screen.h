#pragma once
namespace exercise {

// LOG IN EXERCISES: entries one after the other, each worked out, confirmed
// and stored in date order.
void LoggingScreen();

}  // namespace exercise
