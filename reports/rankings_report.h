#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "records/master_record.h"

namespace reports {

inline constexpr int kRankingCategories = 51;
inline constexpr int kPointsCategory = 51;

// RANKINGS REPORT: all users ranked by one monthly total.  Reserved to the
// person in charge.  menu_choice is the report menu's highlighted item
// afterwards: RANKINGS REPORT when the category menu was left before any
// category was chosen, the first item once one was.
void RankingsReport(std::int16_t& menu_choice);

// The value category 1..51 ranks by in month 1..12.
double RankingValue(int category, int month, const records::MasterRecord& m);
// The whole run: the master files read, the ranking printed as one job.
void PrintRankings(int category, int month, const std::string& date_text);
// The category's text in the category menu.
std::string_view CategoryText(int category);

}  // namespace reports
