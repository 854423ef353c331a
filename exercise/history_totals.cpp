/*
 * Rebuilds a master record's current-year totals from the history by trial. Candidate first years
 * are taken from the entries, the totals are summed afresh from each, and the result is compared
 * with the stored record; the candidate with the fewest differences wins. The comparison that
 * picks the winner also serves callers as the list of differences. The recount after a change runs
 * the same search, but copies back just the totals that stood at their limit.
 */
#include "exercise/history_totals.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/dates.h"
#include "exercise/entry_totals.h"

namespace exercise {

namespace {

using records::HistoryEntry;
using records::MasterRecord;

// The entry's year with its century; 0 when the date holds none.
int YearOf(const HistoryEntry& e) {
  // The date's first two characters are read as the year. A date without them gives 0, so its
  // entry counts only when the first year tried is 0 too.
  const std::string_view date = e.EntryDate.View();
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (date.size() < 2 || !digit(date[0]) || !digit(date[1])) return 0;
  return base::CenturyYear((date[0] - '0') * 10 + (date[1] - '0'));
}

// Starts from a copy of the stored record so that its other fields stay as they are, and clears
// the four groups that AddToTotals builds up again.
HistoryTotals CountedFrom(int first_year, const MasterRecord& stored, std::span<const HistoryEntry> history) {
  HistoryTotals t;
  t.master = stored;
  t.master.FitnessLevel = {};
  t.master.AerobicPoints = {};
  t.master.CaloriesBurned = {};
  t.master.Totals = {};
  for (const HistoryEntry& e : history) {
    if (YearOf(e) < first_year) continue;
    AddToTotals(t.master, e);
    // Month 0 has no slot: 0 - 1 would become a huge index.
    if (e.Month() != 0) ++t.counted[static_cast<std::size_t>(e.Month() - 1)];
  }
  return t;
}

// The allowance grows with the number of terms and the larger value: 10 entries and a total near
// 500 allow 4e-12 * 10 * 500 = 2e-8. A month without entries is treated as one term, and values
// below 1 as 1.
bool Close(double a, double b, int terms) {
  // Reals of 6 bytes added in another order differ by a few units of their
  // last place for each term.
  return std::fabs(a - b) <= 4e-12 * std::max(1, terms) * std::max({1.0, std::fabs(a), std::fabs(b)});
}

}  // namespace

HistoryTotals TotalsFromHistory(const MasterRecord& stored, std::span<const HistoryEntry> history) {
  std::vector<int> years;
  for (const HistoryEntry& e : history) {
    if (e.Month() != 0) years.push_back(YearOf(e));
  }
  // Sorting lets unique drop the repeats, and puts the earliest year first, which settles ties
  // below.
  std::sort(years.begin(), years.end());
  years.erase(std::unique(years.begin(), years.end()), years.end());
  // It also keeps the list from being empty, so front() is valid for an empty history.
  years.push_back(INT_MAX);  // a closing after the newest entry: none counts
  HistoryTotals best = CountedFrom(years.front(), stored, history);
  std::size_t fewest = DifferingTotals(best, stored).size();
  for (std::size_t y = 1; y < years.size() && fewest > 0; ++y) {
    HistoryTotals t = CountedFrom(years[y], stored, history);
    const std::size_t differing = DifferingTotals(t, stored).size();
    // Strictly fewer, so an equal later year does not replace an earlier one.
    if (differing < fewest) {
      best = t;
      fewest = differing;
    }
  }
  return best;
}

std::vector<TotalsDifference> DifferingTotals(const HistoryTotals& expected, const MasterRecord& stored) {
  std::vector<TotalsDifference> found;
  const MasterRecord& want = expected.master;
  for (std::size_t i = 0; i < 12; ++i) {
    const int month = static_cast<int>(i) + 1;
    const int terms = expected.counted[i];
    // Both helpers record the month and the two values on a mismatch; reals are compared with the
    // month's allowance, 16-bit figures exactly.
    const auto real = [&](std::string what, const base::Real6& w, const base::Real6& h) {
      if (!Close(w.Value(), h.Value(), terms)) found.push_back({month, std::move(what), w.Value(), h.Value(), true});
    };
    const auto whole = [&](std::string what, std::int16_t w, std::int16_t h) {
      if (w != h) found.push_back({month, std::move(what), static_cast<double>(w), static_cast<double>(h), false});
    };
    real("aerobic points", want.AerobicPoints[i], stored.AerobicPoints[i]);
    real("calories", want.CaloriesBurned[i], stored.CaloriesBurned[i]);
    // A month left without points by a deletion has level 0, one that an
    // entry of no points was added to the level of 0 points: either stands.
    const bool no_points = want.AerobicPoints[i].Value() == 0 && stored.FitnessLevel[i] == 0;
    if (!no_points) whole("fitness level", want.FitnessLevel[i], stored.FitnessLevel[i]);
    for (int code = 1; code <= records::kExerciseCodes; ++code) {
      const auto c = static_cast<std::size_t>(code - 1);
      const std::string of = "code " + std::to_string(code) + " ";
      whole(of + "minutes", want.Totals.Minutes[c][i], stored.Totals.Minutes[c][i]);
      // A code has one kind of second total or none, so just the array that belongs to it is
      // compared.
      switch (records::SecondTotalOf(code)) {
        case records::SecondTotal::RealMiles:
          real(of + "miles", want.Totals.Miles[c][i], stored.Totals.Miles[c][i]);
          break;
        case records::SecondTotal::Rounded:
          whole(of + "second total", want.Totals.Second[c][i], stored.Totals.Second[c][i]);
          break;
        case records::SecondTotal::None:
          break;
      }
    }
  }
  return found;
}

// Expects `master` and `history` to hold the change already, and `before` to be the record from
// ahead of it.
void RecountHeldTotals(const MasterRecord& before, const HistoryEntry& changed, std::span<const HistoryEntry> history,
                       MasterRecord& master) {
  if (!TotalFull(before, changed)) return;
  const MasterRecord counted = TotalsFromHistory(master, history).master;
  // Code and month count from 1, the arrays from 0; both must be at least 1 here.
  const auto c = static_cast<std::size_t>(changed.ExerciseCode - 1);
  const auto i = static_cast<std::size_t>(changed.Month() - 1);
  // The test reads `before` because the change may already have moved the total in `master` off
  // the limit. Minutes and second total are tested apart: one can be held while the other is still
  // exact and keeps its value.
  if (before.Totals.Minutes[c][i] == kTotalLimit) master.Totals.Minutes[c][i] = counted.Totals.Minutes[c][i];
  if (before.Totals.Second[c][i] == kTotalLimit) master.Totals.Second[c][i] = counted.Totals.Second[c][i];
}

}  // namespace exercise
