/*
 * Holds the constant table that turns an exercise code into its names, fields, units and
 * calculation rules. A row has no code member: its place is its code, and ExerciseOf subtracts 1
 * to find it without checking the range, so callers test the code first, as the catalogue does.
 * The enums in a row only choose a rule or a layout; the arithmetic is done by the code that reads
 * them. SecondTotalsAgree compares the table with the master record's own idea of which codes keep
 * a second total, and the build stops when they differ.
 */
#pragma once
// The fifty exercises, one row a code (row 0 is code 1): every name a list
// or a report gives it, spelled there as it stands (its abbreviations and
// slips included: the printed pages and screens keep them), its entry
// fields, its points and calories rules and its units.  Every per-code
// answer of the diary comes from this one table.
#include <array>
#include <cstdint>
#include <string_view>

#include "records/master_record.h"

namespace exercise {

// The entry field a code asks for besides the time (the treadmill also asks
// for the elevation).
enum class Second : std::uint8_t { None, Distance, Load, Speed, StepsPerMinute, TotalSteps, Holes, Arrows, Games };

// The marks of a row of the code list, one bit for each column of marks.
enum FieldMark : std::uint8_t {
  // Set for codes 1, 2, 3, 21, 22 and 39. Code 14 takes a distance too but carries no mark, so the
  // marks cannot be worked out from the second field; change both when a code's field changes.
  kMarkDist = 1,
  // Codes 10, 33 and 34, the three whose second field is a load.
  kMarkLoad = 2,
  // Codes 9 and 28, the two that ask for a speed.
  kMarkMph = 4,
  // Codes 8 and 12: a rate for each minute, not the count of a whole session as in the next mark.
  kMarkStepsPerMin = 8,
  // Code 11 alone.
  kMarkTotalSteps = 16,
  // Code 28 alone, joined there with kMarkMph: 4 | 32 = 36. No other row sets more than one bit.
  // The mark does not open the elevation field; HasElevationField tests the code itself.
  kMarkElev = 32,
  // One bit shared by Holes, Arrows and Games, so the mark alone does not tell which of them a
  // code counts. It is the seventh bit, which leaves a byte room for one more.
  kMarkCount = 64,
};

// How the history list lays out an entry of the code.
enum class HistoryLayout : std::uint8_t { A, B, C, D };

// What the rankings rank for the code.
enum class RankingMeasure : std::uint8_t { Minutes, Miles, Second };

// How the aerobic points of an entry are found. PerMinute and Fifteenths need only the minutes and
// serve several codes; the rules after them each belong to a single code, and what the second
// value means to such a rule follows from the Second of that code's row.
enum class PointsRule : std::uint8_t {
  // Codes 35 to 50: they are logged and burn calories but have no points rule.
  None,
  // Code 26 has the rate 0.4, so 30 minutes give 30 x 0.4 = 12 points.
  PerMinute,       // minutes x rate
  // Codes 15, 17 and 23: 45 minutes give 3 points. Written as PerMinute with a rate of 0.0667 it
  // would come to 3.0015, so the division is not the same as a rounded rate.
  Fifteenths,      // minutes / 15
  // The second value is in miles.
  WalkRun,         // code 1
  // In miles as well, but under a rule of its own, so a change for code 1 does not reach it.
  Cycling,         // code 2
  // The distance is in yards here, not miles.
  Swimming,        // code 3
  // The second value is steps a minute.
  StationaryRun,   // code 8
  // The second value is the speed in miles an hour, entered by the person and not worked out from
  // a distance.
  ScrewDown,       // code 9: the band chart
  // Needs the user's weight besides the load, so the same entry can earn different points for two
  // users.
  Calibrated,      // code 10: the load and weight chart
  // The second value is the steps of the whole session, not a rate.
  Stairs,          // code 11
  // Steps a minute again, as for code 8, but with a separate rule.
  RopeSkipping,    // code 12
  // The second value is the number of holes. Only the points have a rule of their own; the
  // calories of golf are Fixed.
  Golf,            // code 13
  // The one code that has an elevation as a third value, besides time and speed.
  Treadmill,       // code 28
  // The second value is the load, as for code 34, yet the points of the two codes follow different
  // ladders.
  ArmsLadder,      // code 33
  // Code 34 parts from code 33 only in its points: both name AirDyne for the calories.
  ArmsLegsLadder,  // code 34
};

// How the calories of an entry are found. The groups differ in what they look up: Fixed takes its
// factor from the row, the ladders choose one by pace, and the others work from weight classes,
// charts or a formula. A code's calories rule is independent of its points rule, so golf has its
// own points but Fixed calories.
enum class CaloriesRule : std::uint8_t {
  // Code 4 has the factor 0.052, so a user of 150 pounds burns 150 x 30 x 0.052 = 234 in 30
  // minutes.
  Fixed,  // pounds x minutes x factor
  // a factor from a ladder of the pace
  WalkRun,
  // Pace from miles and minutes; code 2.
  Cycling,
  // Code 3, whose distance is in yards, so its steps of pace cannot be shared with the rules in
  // miles.
  Swimming,
  // Code 12: the pace is the second value itself, steps a minute.
  RopeSkipping,
  // Code 21 only. Its points are a plain PerMinute, so the distance matters to the calories and
  // not to the points.
  CrossCountry,
  // a value a minute by weight class
  StationaryRunning,
  // Code 9, with the entered speed as second value.
  ScrewDown,
  // Code 11.
  Stairs,
  // Code 29, which has no second field: time and weight are all the entry and user give.
  Circuit,
  // Code 30, kept apart from code 29 in calories by the rule and in points by the rate, 0.2605
  // against 0.1679.
  CircuitSuper,
  // Code 31, again from time and weight alone.
  Trampoline,
  // Shared by codes 45 and 48, so a change here moves both.
  Shooting,
  // Code 50.
  Horseshoes,
  // the kilogram-hour charts and the air-dyne formula
  Calibrated,
  // Code 28, the only calories rule whose code has an elevation field.
  Treadmill,
  // Shared by codes 33 and 34.
  AirDyne,
};

// The rows fill these eight views by position, and all have the same type: two names swapped still
// compile and only show up on a screen or page. Keep the order of the members and of the rows'
// strings alike. The views point at string literals, which last for the whole run, so they can be
// handed on without a copy.
struct ExerciseNames {
  // Starts with the code, right-aligned in two characters, and a space, so the number is part of
  // the text and has to change with the row's place. No item is longer than 25 characters.
  std::string_view code_list;  // the code list of LOG IN EXERCISES and the rankings' choice: " 1 walk/jog/run"
  // At most 26 characters: LoggingName pads to that width and would cut a longer one. Codes 32, 34
  // and 36 use all of it.
  std::string_view logging;    // LOG IN EXERCISES, once the code is typed
  // No longer than 22 characters in the present rows.
  std::string_view history;    // the history list
  // Up to 25 characters. Often the same as the summary name, but not for codes 33 and 34.
  std::string_view totals;     // the month's totals of the history (F1)
  // Up to 19 characters.
  std::string_view reference;  // CODE LIST/PSA REQUIREMENTS
  // Up to 17 characters, hence the shorter spellings.
  std::string_view detail;     // the detail report
  // Up to 25 characters. It also goes into the CSV, so a new spelling changes what a reader of
  // that output finds.
  std::string_view summary;    // the summary report and the CSV
  // Up to 17 characters, like the detail name, but spelled on its own: code 6 has
  // "hnd/rktbll/squash" here and "hnd/rqtbll/squash" there.
  std::string_view listing;    // the award report's listing
};

// Filled by position like the names. Two kinds of value are described here: the second field of
// one entry (detail, listing) and the second total of a month (history, summary). A code can have
// the first without the second: code 8 prints "steps" for an entry but has no unit for a total.
struct ExerciseUnits {
  // Begins with a space, so it can follow a number directly.
  std::string_view history;  // of the second monthly total in the history's totals; empty: none
  // Short units are filled up with spaces, as in "mph  ", to keep the five characters.
  std::string_view detail;   // of the second field in the detail report (5 characters, or none)
  // True for each code of layout B and false for those of A and D. It has no bearing on the
  // listing, where the yards of code 3 have one decimal.
  bool detail_whole_second;  // that field printed without decimals
  // The same unit without the leading space.
  std::string_view summary;  // of the second total in the summary report and the CSV
  // More than a width: SecondTotalsAgree takes a value other than 0 to mean that the master record
  // keeps a second total. It is 8 for codes 1 to 3 and 6 for the others that have one.
  int summary_width;         // 0: the summary prints no second total
  // 1 for codes 1 and 2, otherwise 0. The miles of codes 14, 21, 22 and 39 are therefore printed
  // whole in the summary.
  int summary_decimals;
  // Five spaces, not an empty text, for a code without a second field, so the column keeps its
  // width.
  std::string_view listing;  // of the second field in the award listing (5 characters)
  // Also 1 where the unit is blank.
  int listing_decimals;
  // Has to name what the row's RankingMeasure ranks; nothing checks that the two agree. Code 50
  // counts games but is ranked by time, so its heading is MINUTES.
  std::string_view ranking;  // the rankings' heading
};

// A rule with its one number, so that codes differing only in rate need no rule of their own.
struct PointsOf {
  PointsRule rule;
  // From 0.025 to 0.4 in the rows that use it; 0 in all others, where the rule brings its own
  // numbers.
  double rate;  // PerMinute
};

// Built like PointsOf.
struct CaloriesOf {
  CaloriesRule rule;
  // From 0.02 (code 46) to 0.087 (code 43) for a Fixed row, and 0 for every other rule. Turning a
  // row to Fixed without setting it would give 0 calories.
  double factor;  // Fixed
};

// One code's full description. History entries carry the code as a number, so a row put in or
// moved would give stored entries the names and rules of a neighbour: rows keep their places.
struct ExerciseRow {
  ExerciseNames names;
  // Decides which field the logging screen opens after the time, through SecondField. It also
  // fixes the meaning of the entry's second value for the points and calories rules.
  Second second;
  // Held as a plain byte because joining two FieldMark values with | gives an integer, as in the
  // row of code 28.
  std::uint8_t marks;  // FieldMark bits
  // In the present rows C goes with the codes that have no second field and D with code 28; A and
  // B share the rest, B holding those whose second value is printed whole.
  HistoryLayout history_layout;
  ExerciseUnits units;
  // Second is used only by codes that also have a second total. Code 39 is ranked by it although
  // its unit is miles; Miles itself is left to codes 1 and 2.
  RankingMeasure ranking;
  PointsOf points;
  CaloriesOf calories;
};

// Each row: the names (code list, logging, history, totals, reference, detail, summary,
// listing), the second field, the code list's marks, the history's layout, the units
// (history, detail, whole, summary, width, decimals, listing, decimals, ranking), the
// ranked measure, the points rule and the calories rule.
// clang-format off
inline constexpr std::array<ExerciseRow, records::kExerciseCodes> kExercises = {{
    // 1
    {{" 1 walk/jog/run", "walking/jogging/running", "walk/jog/run", "walking/jogging/running",
      "walk/jog/run", "walk/jog/run", "walking/jogging/running", "walk/jog/run"},
     Second::Distance, kMarkDist, HistoryLayout::A,
     {" miles", "miles", false, "miles", 8, 1, "miles", 1, "MILES"}, RankingMeasure::Miles,
     {PointsRule::WalkRun, 0}, {CaloriesRule::WalkRun, 0}},
    // 2
    {{" 2 bicycling- outdoors", "cycling- outdoors", "cycling- outdoors", "cycling- outdoors",
      "cycling- outdoors", "cycling- outdoors", "cycling- outdoors", "cycling- outdoors"},
     Second::Distance, kMarkDist, HistoryLayout::A,
     {" miles", "miles", false, "miles", 8, 1, "miles", 1, "MILES"}, RankingMeasure::Miles,
     {PointsRule::Cycling, 0}, {CaloriesRule::Cycling, 0}},
    // 3
    {{" 3 swimming", "swimming", "swimming", "swimming",
      "swimming", "swimming", "swimming", "swimming"},
     Second::Distance, kMarkDist, HistoryLayout::B,
     {" yards", "yards", true, "yards", 8, 0, "yards", 1, "YARDS"}, RankingMeasure::Second,
     {PointsRule::Swimming, 0}, {CaloriesRule::Swimming, 0}},
    // 4
    {{" 4 hockey/lacrosse", "hockey/lacrosse", "hockey/lacrosse", "hockey/lacrosse",
      "hockey/lacrosse", "hockey/lacrosse", "hockey/lacrosse", "hockey/lacrosse"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.15}, {CaloriesRule::Fixed, 0.052}},
    // 5
    {{" 5 soccer", "soccer", "soccer", "soccer",
      "soccer", "soccer", "soccer", "soccer"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.15}, {CaloriesRule::Fixed, 0.052}},
    // 6
    {{" 6 hndball/squash/racqtbl", "handball/squash/racqtball", "hndball/squash/rcqtbll", "hndball/squash/racqtball",
      "hndball/squash/racq", "hnd/rqtbll/squash", "hndball/squash/racqtball", "hnd/rktbll/squash"},
     Second::Games, kMarkCount, HistoryLayout::B,
     {" games", "match", true, "games", 6, 0, "games", 0, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.15}, {CaloriesRule::Fixed, 0.049}},
    // 7
    {{" 7 basketball", "basketball", "basketball", "basketball",
      "basketball", "basketball", "basketball", "basketball"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.15}, {CaloriesRule::Fixed, 0.052}},
    // 8
    {{" 8 stationary running", "stationary running", "stationary running", "stationary running",
      "stationary running", "stat running", "stationary running", "stat running"},
     Second::StepsPerMinute, kMarkStepsPerMin, HistoryLayout::B,
     {"", "steps", true, "", 0, 0, "steps", 0, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::StationaryRun, 0}, {CaloriesRule::StationaryRunning, 0}},
    // 9
    {{" 9 stat cycl- scr down", "stat cycling- screw down", "stat cycling-screw dwn", "stat cycling- screw down",
      "stat cycl- scr down", "stat cycl-scrw dn", "stat cycling- screw down", "stat cycl-scrw dn"},
     Second::Speed, kMarkMph, HistoryLayout::A,
     {"", "mph  ", false, "", 0, 0, "mph  ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::ScrewDown, 0}, {CaloriesRule::ScrewDown, 0}},
    // 10
    {{"10 stat cyclng- calibrtd", "stat cycling- calibrated", "stat cycling-calibratd", "stat cycling- calibrated",
      "stat cycl- calibrtd", "stat cycl-calbrtd", "stat cycling- calibrated", "stat cycl-calbrtd"},
     Second::Load, kMarkLoad, HistoryLayout::A,
     {"", "load ", false, "", 0, 0, "load ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::Calibrated, 0}, {CaloriesRule::Calibrated, 0}},
    // 11
    {{"11 stair climbing", "stair climbing", "stair climbing", "stair climbing",
      "stair climbing", "stair climbing", "stair climbing", "stair climbing"},
     Second::TotalSteps, kMarkTotalSteps, HistoryLayout::B,
     {"", "steps", true, "", 0, 0, "steps", 0, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::Stairs, 0}, {CaloriesRule::Stairs, 0}},
    // 12
    {{"12 rope skipping", "rope skipping", "rope skipping", "rope skipping",
      "rope skipping", "rope skipping", "rope skipping", "rope skipping"},
     Second::StepsPerMinute, kMarkStepsPerMin, HistoryLayout::B,
     {"", "steps", true, "", 0, 0, "steps", 0, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::RopeSkipping, 0}, {CaloriesRule::RopeSkipping, 0}},
    // 13
    {{"13 golf", "golf", "golf", "golf",
      "golf", "golf", "golf", "golf"},
     Second::Holes, kMarkCount, HistoryLayout::B,
     {" holes", "holes", true, "holes", 6, 0, "holes", 0, "HOLES"}, RankingMeasure::Second,
     {PointsRule::Golf, 0}, {CaloriesRule::Fixed, 0.045}},
    // 14
    {{"14 rowing", "rowing", "rowing", "rowing",
      "rowing", "rowing", "rowing", "rowing"},
     Second::Distance, 0, HistoryLayout::A,
     {" miles", "miles", false, "miles", 6, 0, "miles", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.233}, {CaloriesRule::Fixed, 0.032}},
    // 15
    {{"15 tennis- singles", "tennis- singles", "tennis- singles", "tennis- singles",
      "tennis- singles", "tennis- singles", "tennis- singles", "tennis- singles"},
     Second::Games, kMarkCount, HistoryLayout::B,
     {" sets ", "sets ", true, "sets", 6, 0, "sets ", 0, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::Fifteenths, 0}, {CaloriesRule::Fixed, 0.071}},
    // 16
    {{"16 tennis- doubles", "tennis- doubles", "tennis- doubles", "tennis- doubles",
      "tennis- doubles", "tennis- doubles", "tennis- doubles", "tennis- doubles"},
     Second::Games, kMarkCount, HistoryLayout::B,
     {" sets ", "sets ", true, "sets", 6, 0, "sets ", 0, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.025}, {CaloriesRule::Fixed, 0.049}},
    // 17
    {{"17 badminton- singles", "badminton- singles", "badminton- singles", "badminton- singles",
      "badminton- singles", "badminton-singles", "badminton- singles", "badminton-singles"},
     Second::Games, kMarkCount, HistoryLayout::B,
     {" matches", "games", true, "matches", 6, 0, "mtchs", 0, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::Fifteenths, 0}, {CaloriesRule::Fixed, 0.071}},
    // 18
    {{"18 badminton- doubles", "badminton- doubles", "badminton- doubles", "badminton- doubles",
      "badminton- doubles", "badminton-doubles", "badminton- doubles", "badminton-doubles"},
     Second::Games, kMarkCount, HistoryLayout::B,
     {" matches", "games", true, "matches", 6, 0, "mtchs", 0, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.025}, {CaloriesRule::Fixed, 0.042}},
    // 19
    {{"19 snow skiing", "snow skiing- downhill", "snow skiing- downhill", "snow skiing downhill",
      "snow skiing dwnhill", "skiing- downhill", "snow skiing downhill", "skiing- downhill"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.1}, {CaloriesRule::Fixed, 0.039}},
    // 20
    {{"20 water skiing", "water skiing", "water skiing", "water skiing",
      "water skiing", "water skiing", "water skiing", "water skiing"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.1}, {CaloriesRule::Fixed, 0.039}},
    // 21
    {{"21 cross country skiing", "cross country skiing", "cross country skiing", "cross country skiing",
      "cross country ski", "x-country skiing", "cross country skiing", "x-country skiing"},
     Second::Distance, kMarkDist, HistoryLayout::A,
     {" miles", "miles", false, "miles", 6, 0, "miles", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.3}, {CaloriesRule::CrossCountry, 0}},
    // 22
    {{"22 skating- ice/roller", "skating- ice/roller", "skating- ice/roller", "skating- ice/roller",
      "skating- ice/roller", "skating-ice/rollr", "skating- ice/roller", "skating-ice/rollr"},
     Second::Distance, kMarkDist, HistoryLayout::A,
     {" miles", "miles", false, "miles", 6, 0, "miles", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.075}, {CaloriesRule::Fixed, 0.049}},
    // 23
    {{"23 volleyball", "volleyball", "volleyball", "volleyball",
      "volleyball", "volleyball", "volleyball", "volleyball"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::Fifteenths, 0}, {CaloriesRule::Fixed, 0.065}},
    // 24
    {{"24 fencing", "fencing", "fencing", "fencing",
      "fencing", "fencing", "fencing", "fencing"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.1}, {CaloriesRule::Fixed, 0.032}},
    // 25
    {{"25 football/rugby", "football/rugby", "football/rugby", "football/rugby",
      "football/rugby", "football/rugby", "football/rugby", "football/rugby"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.1}, {CaloriesRule::Fixed, 0.049}},
    // 26
    {{"26 wrestling", "wrestling", "wrestling", "wrestling",
      "wrestling", "wrestling", "wrestling", "wrestling"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.4}, {CaloriesRule::Fixed, 0.065}},
    // 27
    {{"27 calisthenics", "calisthenics", "calisthenics", "calisthenics",
      "calisthenics", "calisthenics", "calisthenics", "calisthenics"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.025}, {CaloriesRule::Fixed, 0.06}},
    // 28
    {{"28 treadmill", "treadmill", "treadmill", "treadmill",
      "treadmill", "treadmill", "treadmill", "treadmill"},
     Second::Speed, kMarkMph | kMarkElev, HistoryLayout::D,
     {"", "mph  ", false, "", 0, 0, "mph  ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::Treadmill, 0}, {CaloriesRule::Treadmill, 0}},
    // 29
    {{"29 circuit wgt- training", "circuit weight training", "circuit wgt training", "circuit wgt training",
      "circuit wgt train", "circuit wgt trng", "circuit wgt training", "circuit wgt trng"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.1679}, {CaloriesRule::Circuit, 0}},
    // 30
    {{"30 circuit wgt- super", "circuit wgt train- super", "circuit wgt- super", "circuit wgt- super",
      "circuit wgt- super", "circuit wgt-super", "circuit wgt- super", "circuit wgt-super"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.2605}, {CaloriesRule::CircuitSuper, 0}},
    // 31
    {{"31 minitrampoline", "minitrampoline", "minitrampoline", "minitrampoline",
      "minitrampoline", "minitrampoline", "minitrampoline", "minitrampoline"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.25}, {CaloriesRule::Trampoline, 0}},
    // 32
    {{"32 aerobic/dance/water ex", "aerobics/dance/water exerc", "aerobics/dance/water", "aerobics/dance/water exer",
      "aerobic/dance/water", "aerobic/dnce/watr", "aerobics/dance/water exer", "aerobc/dance/watr"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::PerMinute, 0.2}, {CaloriesRule::Fixed, 0.046}},
    // 33
    {{"33 airdyne ergmtr arms", "airdyne ergometer arms", "airdyne egometer arms", "airdyne ergometer arms",
      "airdyne ergmtr arms", "airdyne arms", "Air-Dyne Ergometer arms", "airdyne ergm arms"},
     Second::Load, kMarkLoad, HistoryLayout::A,
     {"", "load ", false, "", 0, 0, "load ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::ArmsLadder, 0}, {CaloriesRule::AirDyne, 0}},
    // 34
    {{"34 airdyne arms/legs", "airdyne ergometr arms/legs", "airdyne ergm arms/legs", "airdyne ergomet arms/legs",
      "airdyne arms/legs", "airdyne arms/legs", "Air-Dyne Ergom arms/legs", "airdyne arms/legs"},
     Second::Load, kMarkLoad, HistoryLayout::A,
     {"", "load ", false, "", 0, 0, "load ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::ArmsLegsLadder, 0}, {CaloriesRule::AirDyne, 0}},
    // 35
    {{"35 archery", "archery", "archery", "archery",
      "archery", "archery", "archery", "archery"},
     Second::Arrows, kMarkCount, HistoryLayout::B,
     {" arrows", "arrow", true, "arrows", 6, 0, "arrow", 0, "ARROWS"}, RankingMeasure::Second,
     {PointsRule::None, 0}, {CaloriesRule::Fixed, 0.034}},
    // 36
    {{"36 bckpack/climb/orient", "back pckng/climb/orienteer", "back pckng/climb/orien", "back pckng/climb/orientee",
      "bckpack/climb/orien", "bck pck/clmb/orie", "back pckng/climb/orientee", "bck pck/clmb/orie"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::None, 0}, {CaloriesRule::Fixed, 0.065}},
    // 37
    {{"37 baseball/softball", "baseball/softball", "baseball/softball", "baseball/softball",
      "baseball/softball", "baseball/softball", "baseball/softball", "baseball/softball"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::None, 0}, {CaloriesRule::Fixed, 0.034}},
    // 38
    {{"38 bowling", "bowling", "bowling", "bowling",
      "bowling", "bowling", "bowling", "bowling"},
     Second::Games, kMarkCount, HistoryLayout::B,
     {" games", "games", true, "games", 6, 0, "games", 0, "GAMES"}, RankingMeasure::Second,
     {PointsRule::None, 0}, {CaloriesRule::Fixed, 0.028}},
    // 39
    {{"39 canoe-kayak", "canoe-kayak", "canoe-kayak", "canoe-kayak",
      "canoe-kayak", "canoe-kayak", "canoe-kayak", "canoe/kayak"},
     Second::Distance, kMarkDist, HistoryLayout::A,
     {" miles", "miles", false, "miles", 6, 0, "miles", 1, "MILES"}, RankingMeasure::Second,
     {PointsRule::None, 0}, {CaloriesRule::Fixed, 0.034}},
    // 40
    {{"40 snowshoeing", "snowshoeing", "snowshoeing", "snowshoeing",
      "snowshoeing", "snowshoeing", "snowshoeing", "snowshoeing"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::None, 0}, {CaloriesRule::Fixed, 0.075}},
    // 41
    {{"41 horseback riding", "horseback riding", "horseback riding", "horseback riding",
      "horseback riding", "horseback riding", "horseback riding", "horseback riding"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::None, 0}, {CaloriesRule::Fixed, 0.046}},
    // 42
    {{"42 gymnst/cheerl/baton", "gymnastics/cheerld/baton", "gymnastic/cheerld/batn", "gymnastics/cheerld/baton",
      "gymnst/cheerl/baton", "gymnst/cheer/batn", "gymnastics/cheerld/baton", "gymnst/cheer/batn"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::None, 0}, {CaloriesRule::Fixed, 0.039}},
    // 43
    {{"43 martial arts", "martial arts", "martial arts", "martial arts",
      "martial arts", "martial arts", "martial arts", "martial arts"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::None, 0}, {CaloriesRule::Fixed, 0.087}},
    // 44
    {{"44 track & fld/disc sport", "track & field/disc sports", "track & fld/disc sport", "track & field/disc sports",
      "track & fld/disc sp", "trck fld/dsc spor", "track & field/disc sports", "trck & fld/dsc sp"},
     Second::None, 0, HistoryLayout::C,
     {"", "", false, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::None, 0}, {CaloriesRule::Fixed, 0.064}},
    // 45
    {{"45 pistol/rifle", "pistol/rifle", "pistol/rifle", "pistol/rifle",
      "pistol/rifle", "pistol/rifle", "pistol/rifle", "pistol/rifle"},
     Second::Arrows, kMarkCount, HistoryLayout::B,
     {" rounds", "rnds ", true, "rounds", 6, 0, "rnds ", 0, "ROUNDS"}, RankingMeasure::Second,
     {PointsRule::None, 0}, {CaloriesRule::Shooting, 0}},
    // 46
    {{"46 sailing", "sailing", "sailing", "sailing",
      "sailing", "sailing", "sailing", "sailing"},
     Second::None, 0, HistoryLayout::C,
     {"", "", true, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::None, 0}, {CaloriesRule::Fixed, 0.02}},
    // 47
    {{"47 scuba-skin diving", "scuba-skin diving", "scuba-skin diving", "scuba-skin diving",
      "scuba/skin diving", "scuba-skin diving", "scuba-skin diving", "scuba-skin diving"},
     Second::None, 0, HistoryLayout::C,
     {"", "", true, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::None, 0}, {CaloriesRule::Fixed, 0.048}},
    // 48
    {{"48 skeet-trap shooting", "skeet-trap shooting", "skeet-trap shooting", "skeet-trap shooting",
      "skeet/trap shooting", "skeet-trap shoot", "skeet-trap shooting", "skeet-trap shoot"},
     Second::Arrows, kMarkCount, HistoryLayout::B,
     {" targets", "targt", true, "targets", 6, 0, "targt", 0, "TARGETS"}, RankingMeasure::Second,
     {PointsRule::None, 0}, {CaloriesRule::Shooting, 0}},
    // 49
    {{"49 table tennis", "table tennis", "table tennis", "table tennis",
      "table tennis", "table tennis", "table tennis", "table tennis"},
     Second::None, 0, HistoryLayout::C,
     {"", "", true, "", 0, 0, "     ", 1, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::None, 0}, {CaloriesRule::Fixed, 0.033}},
    // 50
    {{"50 horseshoe pitching", "horseshoe pitching", "horseshoe pitching", "horseshoe pitching",
      "horseshoe pitching", "horseshoe pitchng", "horseshoe pitching", "horseshoe pitchng"},
     Second::Games, kMarkCount, HistoryLayout::B,
     {" games", "games", true, "games", 6, 0, "games", 0, "MINUTES"}, RankingMeasure::Minutes,
     {PointsRule::None, 0}, {CaloriesRule::Horseshoes, 0}},
}};
// clang-format on

// The row of a code of 1 to 50.
constexpr const ExerciseRow& ExerciseOf(int code) { return kExercises[static_cast<std::size_t>(code - 1)]; }

// The master record keeps a second total where the table has a unit for it.
constexpr bool SecondTotalsAgree() {
  // Starts at 1 as the codes do: ExerciseOf would turn 0 into an index far outside the table.
  for (int code = 1; code <= records::kExerciseCodes; ++code) {
    const bool kept = records::SecondTotalOf(code) != records::SecondTotal::None;
    // Only whether a total is kept is compared, not its kind, so a mix-up of RealMiles and Rounded
    // would pass.
    if (kept != (ExerciseOf(code).units.summary_width != 0)) return false;
  }
  return true;
}
// Checked while compiling. Setting the width of code 13 from 6 to 0, for example, stops the build
// until records::SecondTotalOf gives None for it too.
static_assert(SecondTotalsAgree());

}  // namespace exercise
