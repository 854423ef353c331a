#pragma once
// A history entry worked out and added into (or taken out of) the monthly
// totals of the user's master record: the one storing step of the system.
#include "records/history_entry.h"
#include "records/master_record.h"
#include "records/record_file.h"
#include "records/user_update.h"

#include <span>

namespace exercise {

// Points and calories of the entry for a user of that weight.
void WorkOut(records::HistoryEntry& entry, int weight);

// The month's points, calories, fitness level and the code's totals.
void AddToTotals(records::MasterRecord& master, const records::HistoryEntry& entry);
// The reverse, after a deletion: points and calories not below 0, level 0
// for a month left without points, the code's totals not limited.  A month
// without calories is left alone (false): its totals were moved at year end.
bool TakeOutOfTotals(records::MasterRecord& master, const records::HistoryEntry& entry);

// Adds the entry to the totals and stores the master record and the entry,
// inserted into the history file in date order, as one update.
void StoreEntry(int user_id, records::MasterRecord& master, const records::RecordFile& history,
                const records::HistoryEntry& entry);

// The same for entries worked out already, staged into an update of many
// users' files (the importer): the totals of each in turn, then the master
// record and the entries inserted in date order.
void StoreEntries(records::FilesUpdate& update, int user_id, records::MasterRecord& master,
                  const records::RecordFile& history, std::span<const records::HistoryEntry> entries);

// Rounded to a whole number, halves away from zero, within the 16-bit range.
std::int16_t RoundedTotal(double value);

}  // namespace exercise
