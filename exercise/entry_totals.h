#pragma once
// A history entry worked out and added into (or taken out of) the monthly
// totals of the user's master record.
#include <cstdint>

#include "records/history_entry.h"
#include "records/master_record.h"

namespace exercise {

// Points and calories of the entry for a user of that weight.
void WorkOut(records::HistoryEntry& entry, int weight);

// The month's points, calories, fitness level and the code's totals.
void AddToTotals(records::MasterRecord& master, const records::HistoryEntry& entry);
// The reverse, after a deletion: points and calories not below 0, level 0
// for a month left without points, the code's totals not limited.  A month
// without calories is left alone (false): its totals were moved at year end.
bool TakeOutOfTotals(records::MasterRecord& master, const records::HistoryEntry& entry);

// Rounded to a whole number, halves away from zero, within the 16-bit range.
std::int16_t RoundedTotal(double value);

// The largest a month's minutes or rounded second total can hold; a total
// there stays there, while the history keeps every entry.
inline constexpr std::int16_t kTotalLimit = 32767;
// Whether the month's minutes or second total of the entry's code stands at
// that limit.
bool TotalFull(const records::MasterRecord& master, const records::HistoryEntry& entry);

}  // namespace exercise
