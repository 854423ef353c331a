#pragma once
namespace shell {

// VIEW AEROBIC HISTORY: a user's entries newest first, the totals of any
// month, and deleting an entry.
void HistoryScreen();

}  // namespace shell
