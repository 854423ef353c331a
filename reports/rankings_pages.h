#pragma once
// The printed pages of the rankings report: the 51 categories and the
// value each ranks by, and the ranked list of a month.
#include <string>
#include <string_view>

#include "console/console.h"
#include "records/master_record.h"
#include "records/store.h"

namespace reports {

inline constexpr int kRankingCategories = 51;
inline constexpr int kPointsCategory = 51;

// The value category 1..51 ranks by in month 1..12.
double RankingValue(int category, int month, const records::MasterRecord& m);
// The whole run: the master files read, the ranking printed as one job.
void PrintRankings(console::Console& con, records::Store& store, int category, int month, const std::string& date_text);
// The category's text in the category menu.
std::string_view CategoryText(int category);

}  // namespace reports
