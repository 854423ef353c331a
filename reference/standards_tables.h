/*
 * Holds the texts of the award pages as constant tables, with two small helpers that build the
 * commonest kinds of entry. An exercise code leads to a screen text, that to its pages, a page to
 * its headings, and a heading to its numbered points. Each level is an array of fixed size, filled
 * from the front, whose unused places keep their defaults; the code that shows the pages stops at
 * the first empty one. Tokens stay in the text until a page is laid out, when the heading's
 * category supplies the figures.
 */
#pragma once
// The award standards each exercise code's requirement screen shows.  The
// figures are not written here: a point names them by token and takes them
// from the award category's rules (reports/award_rules.h), so that these
// screens and the award report can never disagree:
//   {hours}  the minimum time in hours      {total}  the minimum second total
//   {events} the minimum count of events    {day}    the most minutes credited a day
//   {day2}   the most of the second field credited a day
//   {low}    the lower daily time limit of stationary cycling or conditioning
//   {minday} the least miles of a day that counts   {pace} the slowest minutes a mile
#include <array>
#include <string_view>

namespace reference {

// A heading and its numbered points; a point that does not fit on one line
// continues after a line break, indented by three spaces.
struct Standard {
  // An empty heading ends the page, so no standard may follow one in the array.
  std::string_view heading;
  // Stays 0 for a heading that only refers to another code. It has no points to fill, so the
  // number is not looked up.
  int category = 0;  // the award category whose figures the points use
  // The first empty point ends the list, and one placed after it would not be shown. Numbers are
  // added when the page is laid out and do not belong in the text. A line break inside a point
  // starts a new row without a new number.
  std::array<std::string_view, 4> points = {};
  // Race walking shows points 1 and 2 on the first page of code 1 and goes on with 3 on the
  // second. Adding a point before the page break means raising this number too.
  int first_number = 1;  // a heading continued from the page before goes on counting
};

// The token gives a bare number, so the sentence has to supply the unit: a minimum of 3000 minutes
// reads "50 hours of activity in the four months."
inline constexpr std::string_view kTimePoint = "{hours} hours of activity in the four months.";
// Here the token brings its own unit, such as "45 minutes" or "1.5 hours", so none is written
// after it. The same holds for {low}, while {day2} is a bare figure and needs its miles, yards or
// games in the text.
inline constexpr std::string_view kDayPoint = "Credit of at most {day} a day.";
// Serves as the third point of the team sports, mostly through Time and directly for volleyball
// and rugby, whose second point also names the limit for conditioning.
inline constexpr std::string_view kOrganised = "At least 15 hours in organised games, practice or lessons.";
// The extra condition of sports such as fencing, wrestling, gymnastics and the martial arts.
inline constexpr std::string_view kSupervised = "Under the supervision of a qualified instructor or coach.";

// A time sport: the hours, the daily limit, and perhaps one more condition.
constexpr Standard Time(std::string_view heading, int category, std::string_view extra = {}) {
  // Without an extra condition the third point is empty and the list ends after two. Time("WATER
  // SKIING:", 65) thus gives a heading and two points, three rows in all, while soccer with its
  // extra condition takes four.
  return {heading, category, {kTimePoint, kDayPoint, extra}};
}
// A heading alone, shown as a single row with an empty row before it when it is not the first. It
// points the reader to the code whose screen has the full text.
constexpr Standard See(std::string_view heading) { return {heading}; }

// The frame must be tall enough for its lines, as they are written from the row below the top
// without regard to the bottom. Soccer's frame from row 10 to 16 leaves five rows for four lines;
// water skiing's from 11 to 15 leaves three for exactly three. A point added there needs a taller
// frame.
struct Page {
  // Showing stops at the first page with 0 here, and the page before it counts as the last, so
  // pages are filled from the front without gaps.
  int top = 0;  // the frame's rows; 0: no page
  int bottom = 0;
  // Between two headings comes an empty row, which counts towards the height: three headings with
  // two points each need eleven rows.
  std::array<Standard, 4> standards = {};
};

// One entry may serve several codes, which then show the same pages.
struct RequirementScreenText {
  // The search looks through all seven places, zeros included, so 0 must not be used as a real
  // code. The entry that begins with code 8 uses every place; one more code there needs a larger
  // array.
  std::array<int, 7> codes;  // the exercise codes that open it; 0 where there are fewer
  // Code 1 is the one entry that uses all three; the others have a single page.
  std::array<Page, 3> pages;
};

// Shown under walking, cross training and both kinds of skiing. The code in the text is written
// out, so it must be changed by hand if the volkssport rules move from the bicycling screen.
inline constexpr std::string_view kSeeBicycling = "VOLKSSPORTS: (see code 2 BICYCLING requirements)";
// Shown under walking and bicycling; the triathlon rules stand on the screen of code 3.
inline constexpr std::string_view kSeeSwimming = "TRIATHLON: (see code 3 SWIMMING requirements)";

// Each code from 1 to 50 is in exactly one entry. The order matters in one place: the first entry
// is also what a code without an entry gets. In a heading the number after the name is the award
// category, not the exercise code: jogging stands under code 1 but takes its figures from category
// 27. A point may use only tokens whose condition or limit that category has, because a condition
// that is absent is filled in as 0. Lines start in column 2 of an 80-column frame, so a row has 78
// characters at most, its number included.
inline constexpr std::array<RequirementScreenText, 44> kRequirementScreens = {{
    {{1},
     {{{1,
        24,
        {{{"ENDURANCE WALKING:",
           61,
           {"{total} miles of walking in the four months.",
            "At least {events} walks of 10 miles or more, one of them of 15 miles.",
            "A walk counts from 5 miles and one hour; shorter walks earn no credit."}},
          {"FITNESS WALKING:",
           62,
           {"{total} miles of brisk walking in the four months.", "Credit of at most {day2} miles a day.",
            "Only a pace of 4 mph (15 minutes a mile) or faster earns credit.",
            "Log the miles of every walk: a walk without miles earns no credit."}},
          {"RACE WALKING:",
           63,
           {"{total} miles of race walking in the four months.", "Credit of at most {day2} miles a day."}}}}},
       {1,
        24,
        {{{"RACE WALKING continued:",
           63,
           {"A walk counts from {minday} miles at {pace} minutes a mile or faster.",
            "Walk with a recognised race walking technique."},
           3},
          {"JOGGING:", 27, {"{total} miles of jogging in the four months.", "Credit of at most {day2} miles a day."}},
          {"RUNNING:",
           42,
           {"{total} miles of running in the four months.", "At least {events} outings of {minday} miles or more.",
            "Credit of at most {day2} miles a day.", "Only a pace of {pace} minutes a mile or faster earns credit."}},
          {"MARATHON:",
           32,
           {"A marathon of 26.2 miles run within the four months.",
            "At least {events} training runs of 15 miles or more."}}}}},
       {1,
        12,
        {{{"MARATHON continued:", 32, {"Training runs count before or after the marathon in the period."}, 3},
          See(kSeeSwimming),
          See(kSeeBicycling)}}}}}},
    {{2},
     {{{4,
        22,
        {{{"BICYCLING:",
           8,
           {"{total} miles outdoors, or {hours} hours on a stationary bicycle.",
            "Credit of at most {day2} miles a day outdoors.",
            "On a stationary bicycle credit of at most {low} a day."}},
          {"VOLKSSPORTS:",
           60,
           {kTimePoint, kDayPoint, "Walks, rides, swims or ski tours of a volkssport club.",
            "Events of any distance; sanctioned events are marked in your log."}},
          See(kSeeSwimming)}}}}}},
    {{3},
     {{{1,
        24,
        {{{"SWIMMING:",
           53,
           {"{total} yards of swimming in the four months.", "Credit of at most {day2} yards a day.",
            "Any stroke counts; log the distance of every swim."}},
          {"TRIATHLON:",
           58,
           {"A triathlon completed within the four months.",
            "On one day: a swim of 880 yards (1/2 mile), a bicycle ride of\n12 miles and a run of 3 miles.",
            "Log all three parts with the same date."}}}}}}}},
    {{4},
     {{{4,
        21,
        {{Time("FIELD HOCKEY:", 18, kOrganised), Time("ICE HOCKEY:", 25, kOrganised),
          Time("LACROSSE:", 30, kOrganised)}}}}}},
    {{5}, {{{10, 16, {{Time("SOCCER:", 49, kOrganised)}}}}}},
    {{6},
     {{{4,
        22,
        {{{"HANDBALL:", 23, {"{hours} hours of play and {total} matches in the four months.", kDayPoint}},
          {"SQUASH:", 52, {"{hours} hours of play and {total} matches in the four months.", kDayPoint}},
          {"RACQUETBALL:", 36, {"{hours} hours of play and {total} matches in the four months.", kDayPoint}}}}}}}},
    {{7}, {{{10, 16, {{Time("BASKETBALL:", 6, kOrganised)}}}}}},
    {{8, 11, 27, 28, 31, 33, 34},
     {{{3,
        23,
        {{{"CROSS TRAINING:",
           13,
           {"Half the requirements of each of two award categories, in the\nsame four months.",
            "Choose categories for endurance, strength and flexibility.",
            "Print a report for each of the two categories and mail them in\nwith the cross training page."}},
          {"SPORTS/FITNESS:", 51, {"{hours} hours of exercise activities of any kind in the four months.", kDayPoint}},
          See(kSeeBicycling)}}}}}},
    {{9, 10},
     {{{10,
        15,
        {{{"BICYCLING:",
           8,
           {"{hours} hours on a stationary bicycle in the four months.",
            "Credit of at most {low} a day on a stationary bicycle."}}}}}}}},
    {{12}, {{{11, 16, {{{"ROPE SKIPPING:", 39, {kTimePoint, kDayPoint}}}}}}}},
    {{13},
     {{{10,
        17,
        {{{"GOLF:",
           21,
           {"{hours} hours of golf and {total} holes (15 rounds of 18) in four months.", kDayPoint,
            "Walk the course: rides in a golf cart earn no credit."}}}}}}}},
    {{14},
     {{{10,
        18,
        {{{"ROWING:",
           40,
           {"{total} miles of rowing in the four months.", "Credit of at most {day2} miles a day."}}}}}}}},
    {{15, 16},
     {{{11, 17, {{{"TENNIS:", 56, {"{hours} hours of play and {total} sets in the four months.", kDayPoint}}}}}}}},
    {{17, 18},
     {{{11,
        17,
        {{{"BADMINTON:",
           4,
           {"{hours} hours of play and {total} games in the four months.",
            "Credit of at most {day} or {day2} games a day."}}}}}}}},
    {{19}, {{{10, 17, {{Time("ALPINE SKIING:", 46), See(kSeeBicycling)}}}}}},
    {{20}, {{{11, 15, {{Time("WATER SKIING:", 65)}}}}}},
    {{21},
     {{{10,
        18,
        {{{"NORDIC SKIING:",
           47,
           {"{total} miles of cross-country skiing in the four months.", "Credit of at most {day2} miles a day."}},
          See(kSeeBicycling)}}}}}},
    {{22},
     {{{10,
        18,
        {{{"ICE SKATING:",
           26,
           {"{total} miles of skating in the four months.", "Credit of at most {day2} miles a day."}},
          Time("ROLLER SKATING:", 38)}}}}}},
    {{23},
     {{{11,
        19,
        {{{"VOLLEYBALL:",
           59,
           {"{hours} hours of volleyball and conditioning in the four months.",
            "Credit of at most {day} a day, of conditioning at most {low}.", kOrganised}}}}}}}},
    {{24}, {{{11, 17, {{Time("FENCING:", 17, kSupervised)}}}}}},
    {{25},
     {{{5,
        19,
        {{Time("FOOTBALL:", 20, kOrganised),
          {"RUGBY:",
           41,
           {"{hours} hours of rugby and conditioning in the four months.",
            "Credit of at most {day} a day, of conditioning at most {low}.", kOrganised}}}}}}}},
    {{26}, {{{11, 17, {{Time("WRESTLING:", 67, kSupervised)}}}}}},
    {{29, 30}, {{{11, 19, {{Time("WEIGHT TRAINING:", 66, kSupervised)}}}}}},
    {{32},
     {{{1,
        24,
        {{Time("AEROBIC DANCE:", 1, "In classes or to a recorded programme."),
          Time("DANCE:", 14, "Any dance form: ballet, folk, jazz, modern, square or tap."),
          Time("WATER EXERCISE:", 64, "In a supervised class or programme.")}}}}}},
    {{35},
     {{{11,
        17,
        {{{"ARCHERY:", 2, {"{total} arrows in the four months.", "Credit of at most {day2} arrows a day."}}}}}}}},
    {{36}, {{{4, 19, {{Time("BACKPACKING:", 3), Time("CLIMBING:", 12), Time("ORIENTEERING:", 34)}}}}}},
    {{37}, {{{7, 19, {{Time("BASEBALL:", 5, kOrganised), Time("SOFTBALL:", 50, kOrganised)}}}}}},
    {{38},
     {{{6,
        20,
        {{{"BOWLING:",
           9,
           {"{total} games on at least {events} different days in the four months.",
            "Credit of at most {day2} games a day."}},
          {"LAWN BOWLING:",
           31,
           {"{total} games of lawn bowling in the four months.", "Credit of at most {day2} games a day."}}}}}}}},
    {{39},
     {{{11,
        15,
        {{{"CANOE-KAYAK:",
           10,
           {"{total} miles of paddling in the four months.", "Credit of at most {day2} miles a day."}}}}}}}},
    {{40}, {{{11, 15, {{Time("SNOWSHOEING:", 48)}}}}}},
    {{41}, {{{11, 15, {{Time("EQUITATION:", 16)}}}}}},
    {{42},
     {{{2,
        23,
        {{Time("GYMNASTICS:", 22, kSupervised), Time("CHEERLEADING:", 11, kSupervised),
          Time("BATON TWIRLING:", 7, kSupervised)}}}}}},
    {{43},
     {{{2,
        24,
        {{Time("JUDO:", 28, kSupervised), Time("KARATE:", 29, kSupervised), Time("TAE KWON DO:", 55, kSupervised),
          Time("MARTIAL ARTS:", 33, kSupervised)}}}}}},
    {{44},
     {{{7,
        19,
        {{Time("TRACK AND FIELD:", 57, "Running, jumping and throwing events and their training."),
          Time("DISC SPORTS:", 15, "Ultimate, disc golf, freestyle and other disc games.")}}}}}},
    {{45},
     {{{7,
        19,
        {{{"PISTOL:",
           35,
           {"{total} rounds fired in the four months.", "Credit of at most {day2} rounds a day.",
            "On a supervised range."}},
          {"RIFLE:",
           37,
           {"{total} rounds fired in the four months.", "Credit of at most {day2} rounds a day.",
            "On a supervised range."}}}}}}}},
    {{46}, {{{11, 15, {{Time("SAILING:", 43)}}}}}},
    {{47},
     {{{10,
        19,
        {{{"SCUBA-SKIN:",
           44,
           {"{hours} hours of diving in at least {events} dives in the four months.", kDayPoint,
            "Dive with a certified buddy."}}}}}}}},
    {{48},
     {{{11,
        16,
        {{{"SKEET-TRAP:", 45, {"{total} targets in the four months.", "Credit of at most {day2} targets a day."}}}}}}}},
    {{49}, {{{11, 17, {{Time("TABLE TENNIS:", 54, kOrganised)}}}}}},
    {{50},
     {{{10,
        19,
        {{{"HORSESHOE PITCHING:", 24, {"{hours} hours of play and {total} games in the four months.", kDayPoint}}}}}}}},
}};

// F1 on the code list: the rules of every award.
inline constexpr int kStandardsTop = 6;
// Rows 7 to 18 lie inside the frame, twelve for the eleven lines below; more than one further line
// needs a lower bottom.
inline constexpr int kStandardsBottom = 19;
// Each element is one row of the screen. Unlike the points above, these are not numbered, filled
// or split at line breaks, so the numbers and the indents are part of the text. An empty element
// leaves an empty row and does not end the list.
inline constexpr std::array<std::string_view, 11> kQualifyingStandards = {
    "QUALIFYING STANDARDS (Now Available for Ages 6 and Up!):",
    "",
    "1. The criteria of an activity must be fulfilled within a period of",
    "   four months.  Exceptions because of injury, illness, a change of",
    "   season or a medical history are explained when you apply.",
    "",
    "2. If you are active in several categories without qualifying in any",
    "   one of them, log your activity under Cross Training or Sports/",
    "   Fitness, and choose the category in which you gained most of the",
    "   50 hours.",
    "",
};

}  // namespace reference
