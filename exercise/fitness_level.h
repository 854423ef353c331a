#pragma once
// The fitness level of a month, from its aerobic point total.
namespace exercise {

// Level 1 (very poor) to 6 (superior); female is Sex "f" or "F".
int MonthlyFitnessLevel(double points, int month, bool female);

}  // namespace exercise
