#pragma once
// The current-year totals of a master record as the user's history gives
// them: the one computation behind diary-check's notes, its --repair, and
// the recount of a total held at its limit.
//
// The diary adds each entry it logs into the month's totals, whatever the
// entry's year, and a year-end that closes the totals clears them while
// the history may keep the closed year's entries (until a later year-end
// removes them).  So the entries that count are those from one year on:
// all of them where no closing came after them, none where a closing came
// after the newest.  That year is the one whose totals differ from the
// stored ones in the fewest figures (the earliest of equals), so that a
// closing, or a figure or two gone wrong, is told apart from the rest.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "records/history_entry.h"
#include "records/master_record.h"

namespace exercise {

struct HistoryTotals {
  // The stored record with its current-year points, calories, fitness
  // levels and exercise totals as the counted entries give them, added as
  // the diary adds them (entry fields are never negative, so a 16-bit total
  // is the sum of its entries held at the limit, however they came).
  records::MasterRecord master;
  std::array<int, 12> counted{};  // the entries counted in each month
};

HistoryTotals TotalsFromHistory(const records::MasterRecord& stored, std::span<const records::HistoryEntry> history);

// A figure of the stored totals that is not what the history gives.
// Reals (points, calories, miles) count as equal within the rounding of
// six-byte reals added in another order.
struct TotalsDifference {
  int month = 0;     // 1..12
  std::string what;  // "aerobic points", "calories", "fitness level", "code 1 minutes", ...
  double expected = 0;
  double found = 0;
  bool real = false;
};
// In month order; in each month points, calories, the level, then code by
// code its minutes and its second total.
std::vector<TotalsDifference> DifferingTotals(const HistoryTotals& expected, const records::MasterRecord& stored);

// After `changed` was added into `master` or taken out of it, each 16-bit
// total of its month and code that stood at the limit before (in `before`)
// is set to what `history`, as it is with the change, gives: a total held
// at its limit no longer tells what its entries add up to.
void RecountHeldTotals(const records::MasterRecord& before, const records::HistoryEntry& changed,
                       std::span<const records::HistoryEntry> history, records::MasterRecord& master);

}  // namespace exercise
