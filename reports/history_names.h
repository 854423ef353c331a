#pragma once
// The texts of the aerobic history report: the names of the fifty codes in
// the detail and the summary, their units, and the month names.
#include <array>
#include <string_view>

#include "exercise/exercise_table.h"

namespace reports {

// A code in the detail report: its name (padded to 17), the unit of the
// second entry field (5 characters, or none), and whether that field is
// printed without decimals.
struct DetailName {
  std::string_view name;
  std::string_view unit;
  bool whole_second;
};

inline constexpr std::array<DetailName, 50> kDetailNames = [] {
  std::array<DetailName, 50> all{};
  for (std::size_t c = 0; c < all.size(); ++c) {
    const exercise::ExerciseRow& row = exercise::kExercises[c];
    all[c] = {row.names.detail, row.units.detail, row.units.detail_whole_second};
  }
  return all;
}();

// The treadmill's third field; every other code has none.
inline constexpr int kElevationCode = 28;
inline constexpr std::string_view kElevationUnit = "elev ";

// A code in the summary report: its name (padded to 25) and its second
// monthly total, printed in `width` (0: none) with its unit.
struct SummaryName {
  std::string_view name;
  std::string_view unit;
  int width;
  int decimals;
};

inline constexpr std::array<SummaryName, 50> kSummaryNames = [] {
  std::array<SummaryName, 50> all{};
  for (std::size_t c = 0; c < all.size(); ++c) {
    const exercise::ExerciseRow& row = exercise::kExercises[c];
    all[c] = {row.names.summary, row.units.summary, row.units.summary_width, row.units.summary_decimals};
  }
  return all;
}();

inline constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                                 "May",       "June",     "July",     "August",
                                                                 "September", "October",  "November", "December"};
inline constexpr std::array<std::string_view, 12> kUpperMonthNames = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                                      "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                                      "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
inline constexpr std::array<std::string_view, 12> kMonthAbbreviations = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// After the year table's lines of April to September.
inline constexpr std::array<std::string_view, 12> kLevelLegend = {
    "", "", "", "   1 = very poor", "   2 = poor", "   3 = fair", "   4 = good", "   5 = excellent", "   6 = superior",
    "", "", ""};

}  // namespace reports
