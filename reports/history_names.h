#pragma once
// The texts of the aerobic history report: the names of the fifty codes in
// the detail and the summary, their units, and the month names.
#include <array>
#include <string_view>

namespace reports {

// A code in the detail report: its name (padded to 17), the unit of the
// second entry field (5 characters, or none), and whether that field is
// printed without decimals.
struct DetailName {
  std::string_view name;
  std::string_view unit;
  bool whole_second;
};

inline constexpr std::array<DetailName, 50> kDetailNames = {{
    {"walk/jog/run", "miles", false},
    {"cycling- outdoors", "miles", false},
    {"swimming", "yards", true},
    {"hockey/lacrosse", "", false},
    {"soccer", "", false},
    {"hnd/rqtbll/squash", "match", true},
    {"basketball", "", false},
    {"stat running", "steps", true},
    {"stat cycl-scrw dn", "mph  ", false},
    {"stat cycl-calbrtd", "load ", false},
    {"stair climbing", "steps", true},
    {"rope skipping", "steps", true},
    {"golf", "holes", true},
    {"rowing", "miles", false},
    {"tennis- singles", "sets ", true},
    {"tennis- doubles", "sets ", true},
    {"badminton-singles", "games", true},
    {"badminton-doubles", "games", true},
    {"skiing- downhill", "", false},
    {"water skiing", "", false},
    {"x-country skiing", "miles", false},
    {"skating-ice/rollr", "miles", false},
    {"volleyball", "", false},
    {"fencing", "", false},
    {"football/rugby", "", false},
    {"wrestling", "", false},
    {"calisthenics", "", false},
    {"treadmill", "mph  ", false},
    {"circuit wgt trng", "", false},
    {"circuit wgt-super", "", false},
    {"minitrampoline", "", false},
    {"aerobic/dnce/watr", "", false},
    {"airdyne arms", "load ", false},
    {"airdyne arms/legs", "load ", false},
    {"archery", "arrow", true},
    {"bck pck/clmb/orie", "", false},
    {"baseball/softball", "", false},
    {"bowling", "games", true},
    {"canoe-kayak", "miles", false},
    {"snowshoeing", "", false},
    {"horseback riding", "", false},
    {"gymnst/cheer/batn", "", false},
    {"martial arts", "", false},
    {"trck fld/dsc spor", "", false},
    {"pistol/rifle", "rnds ", true},
    {"sailing", "", true},
    {"scuba-skin diving", "", true},
    {"skeet-trap shoot", "targt", true},
    {"table tennis", "", true},
    {"horseshoe pitchng", "games", true},
}};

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

inline constexpr std::array<SummaryName, 50> kSummaryNames = {{
    {"walking/jogging/running", "miles", 8, 1},
    {"cycling- outdoors", "miles", 8, 1},
    {"swimming", "yards", 8, 0},
    {"hockey/lacrosse", "", 0, 0},
    {"soccer", "", 0, 0},
    {"hndball/squash/racqtball", "games", 6, 0},
    {"basketball", "", 0, 0},
    {"stationary running", "", 0, 0},
    {"stat cycling- screw down", "", 0, 0},
    {"stat cycling- calibrated", "", 0, 0},
    {"stair climbing", "", 0, 0},
    {"rope skipping", "", 0, 0},
    {"golf", "holes", 6, 0},
    {"rowing", "miles", 6, 0},
    {"tennis- singles", "sets", 6, 0},
    {"tennis- doubles", "sets", 6, 0},
    {"badminton- singles", "matches", 6, 0},
    {"badminton- doubles", "matches", 6, 0},
    {"snow skiing downhill", "", 0, 0},
    {"water skiing", "", 0, 0},
    {"cross country skiing", "miles", 6, 0},
    {"skating- ice/roller", "miles", 6, 0},
    {"volleyball", "", 0, 0},
    {"fencing", "", 0, 0},
    {"football/rugby", "", 0, 0},
    {"wrestling", "", 0, 0},
    {"calisthenics", "", 0, 0},
    {"treadmill", "", 0, 0},
    {"circuit wgt training", "", 0, 0},
    {"circuit wgt- super", "", 0, 0},
    {"minitrampoline", "", 0, 0},
    {"aerobics/dance/water exer", "", 0, 0},
    {"Air-Dyne Ergometer arms", "", 0, 0},
    {"Air-Dyne Ergom arms/legs", "", 0, 0},
    {"archery", "arrows", 6, 0},
    {"back pckng/climb/orientee", "", 0, 0},
    {"baseball/softball", "", 0, 0},
    {"bowling", "games", 6, 0},
    {"canoe-kayak", "miles", 6, 0},
    {"snowshoeing", "", 0, 0},
    {"horseback riding", "", 0, 0},
    {"gymnastics/cheerld/baton", "", 0, 0},
    {"martial arts", "", 0, 0},
    {"track & field/disc sports", "", 0, 0},
    {"pistol/rifle", "rounds", 6, 0},
    {"sailing", "", 0, 0},
    {"scuba-skin diving", "", 0, 0},
    {"skeet-trap shooting", "targets", 6, 0},
    {"table tennis", "", 0, 0},
    {"horseshoe pitching", "games", 6, 0},
}};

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
