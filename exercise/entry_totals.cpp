/*
 * Works out an entry's points and calories and moves them, with its minutes and second value, into
 * or out of the monthly totals of a master record. WorkOut has to come before AddToTotals, which
 * adds the results stored in the entry and does not compute them. Adding and removing share
 * CodeTotals, told apart by the sign. The 16-bit totals stop at their limits, so a full one may no
 * longer equal the sum of its entries; TotalFull tells callers when to recount.
 */
#include "exercise/entry_totals.h"

#include <algorithm>
#include <cmath>

#include "exercise/aerobic_points.h"
#include "exercise/calories.h"
#include "exercise/fitness_level.h"
#include "records/history_file.h"
#include "records/user_update.h"

namespace exercise {

namespace {

using base::Real6;

// The 16-bit totals stop at their limits instead of wrapping round.
std::int16_t Clamped(double value) { return static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0)); }

void Add(Real6& total, double amount) { total = Real6::FromDouble(total.Value() + amount); }

// Adds sign x the entry's time and second value to the code's totals.
void CodeTotals(records::MasterRecord& m, const records::HistoryEntry& e, std::size_t month, int sign) {
  const int code = e.ExerciseCode;
  if (!records::ValidExerciseCode(code)) return;
  const auto c = static_cast<std::size_t>(code - 1);
  auto& minutes = m.Totals.Minutes[c][month];
  // Each entry is rounded before it is added, so 20.5 minutes logged twice count 42, not 41. A
  // total of 32760 with 20 more stops at 32767.
  minutes = Clamped(minutes + sign * RoundedTotal(e.EntryField1.Value()));
  switch (records::SecondTotalOf(code)) {
    case records::SecondTotal::RealMiles:
      // Miles keep their fraction and have no 16-bit limit.
      Add(m.Totals.Miles[c][month], sign * e.EntryField2.Value());
      break;
    case records::SecondTotal::Rounded: {
      auto& second = m.Totals.Second[c][month];
      second = Clamped(second + sign * RoundedTotal(e.EntryField2.Value()));
      break;
    }
    case records::SecondTotal::None:
      break;
  }
}

}  // namespace

std::int16_t RoundedTotal(double value) { return Clamped(std::round(value)); }

// Ask with the record as it was before the change, as LogEntry and DeleteEntry do: 30 taken off a
// full 32767 leaves 32737, which no longer looks full.
bool TotalFull(const records::MasterRecord& m, const records::HistoryEntry& e) {
  const int month = e.Month();
  if (month == 0 || !records::ValidExerciseCode(e.ExerciseCode)) return false;
  const auto c = static_cast<std::size_t>(e.ExerciseCode - 1);
  const auto i = static_cast<std::size_t>(month - 1);
  return m.Totals.Minutes[c][i] == kTotalLimit ||
         (records::SecondTotalOf(e.ExerciseCode) == records::SecondTotal::Rounded &&
          m.Totals.Second[c][i] == kTotalLimit);
}

void WorkOut(records::HistoryEntry& e, int weight) {
  const double t = e.EntryField1.Value();
  const double v = e.EntryField2.Value();
  const double el = e.EntryField3.Value();
  e.EntryPoints = Real6::FromDouble(AerobicPointsFor(e.ExerciseCode, t, v, el, weight));
  e.EntryCalories = Real6::FromDouble(CaloriesFor(e.ExerciseCode, t, v, el, EntrySpeed(v, t), weight));
}

void AddToTotals(records::MasterRecord& m, const records::HistoryEntry& e) {
  const int month = e.Month();
  if (month == 0) return;  // no month: nothing may be indexed with it
  const auto i = static_cast<std::size_t>(month - 1);
  Add(m.AerobicPoints[i], e.EntryPoints.Value());
  Add(m.CaloriesBurned[i], e.EntryCalories.Value());
  // Read from the month's points with this entry already in them, so it has to follow the
  // addition.
  m.FitnessLevel[i] = static_cast<std::int16_t>(MonthlyFitnessLevel(m.AerobicPoints[i].Value(), month, m.Female()));
  CodeTotals(m, e, i, 1);
}

bool TakeOutOfTotals(records::MasterRecord& m, const records::HistoryEntry& e) {
  const int month = e.Month();
  if (month == 0) return false;
  const auto i = static_cast<std::size_t>(month - 1);
  // On false, DeleteEntry still drops the history record but does not store the master record.
  if (!(m.CaloriesBurned[i].Value() > 0)) return false;
  // 12.5 points less 15 give 0, not -2.5, and the level below then becomes 0 too.
  m.AerobicPoints[i] = Real6::FromDouble(std::max(0.0, m.AerobicPoints[i].Value() - e.EntryPoints.Value()));
  m.CaloriesBurned[i] = Real6::FromDouble(std::max(0.0, m.CaloriesBurned[i].Value() - e.EntryCalories.Value()));
  const double points = m.AerobicPoints[i].Value();
  m.FitnessLevel[i] = static_cast<std::int16_t>(points == 0 ? 0 : MonthlyFitnessLevel(points, month, m.Female()));
  CodeTotals(m, e, i, -1);
  return true;
}

}  // namespace exercise
