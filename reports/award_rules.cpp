/*
 * Decides what a logged entry is worth towards a sports award and whether the award is earned. One
 * table row per category ties the exercise codes it accepts to a credit rule and a requirement. An
 * entry first has to pass SelectEntry; CreditEntry then adds it to its day, lets the rule cut it
 * and adds the rest to the totals in AwardState. After the last entry AwardMet tests those totals,
 * and ShortfallMessage words the first gap. Entries of one date must come one after another,
 * because the state remembers only the previous date.
 */
#include "reports/award_rules.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "base/real6.h"
#include "records/master_record.h"

namespace reports {

namespace {

// The credit rules.  Each cap names the comment it writes.
constexpr CreditRule kNoCredit{};
// Caps the day's minutes, which are field 1; DaySecond caps field 2, whose unit depends on the
// exercise. The cap that is left empty is skipped, as the Caps rule applies only limits above 0.
constexpr CreditRule DayMinutes(double at, std::string_view comment) { return {CreditKind::Caps, {at, comment}}; }
constexpr CreditRule DaySecond(double at, std::string_view comment) { return {CreditKind::Caps, {}, {at, comment}}; }

constexpr CreditRule kC30 = DayMinutes(30, "max 30 mins/day credit");
constexpr CreditRule kC60 = DayMinutes(60, "max 1 hr/day credit");
constexpr CreditRule kC90 = DayMinutes(90, "max 1.5 hrs/day credit");
constexpr CreditRule kC120 = DayMinutes(120, "max 2 hrs/day credit");
constexpr CreditRule kC150 = DayMinutes(150, "max 2.5 hrs/day credit");
constexpr CreditRule kC180 = DayMinutes(180, "max 3 hrs/day credit");
constexpr CreditRule kC240 = DayMinutes(240, "max 4 hrs/day credit");
constexpr CreditRule kArchery = DaySecond(90, "max 90 arrows/day credit");
constexpr CreditRule kCanoe = DaySecond(7, "max 7 miles/day credit");
constexpr CreditRule kIceSkating = DaySecond(6, "max 6 miles/day credit");
constexpr CreditRule kJogging = DaySecond(2.5, "max 2.5 miles/day credit");
constexpr CreditRule kLawnBowling = DaySecond(3, "max 3 games/day credit");
constexpr CreditRule kShooting = DaySecond(100, "max 100 rounds/day");
constexpr CreditRule kRowing = DaySecond(3.5, "max 3.5 miles/day credit");
constexpr CreditRule kSkeet = DaySecond(50, "max 50 targets/day");
constexpr CreditRule kNordic = DaySecond(10, "max 10 miles/day credit");
constexpr CreditRule kSwimming = DaySecond(1320, "max 1320 yrds/day credit");
// The flag at the end makes each entry add one to events, which the bowling requirement tests
// beside the games. Scuba does the same for its dives.
constexpr CreditRule kBowling{CreditKind::Caps, {}, {6, "max 6 games/day credit"}, true};
constexpr CreditRule kScuba{CreditKind::Caps, {180, "max 3 hrs/day credit"}, {}, true};
// Only one of the two caps acts on an entry: the games are tested first, the minutes only when the
// day's games are within 5.
constexpr CreditRule kBadminton{CreditKind::Badminton, {120, "max 2 hrs/day credit"}, {5, "max 5 games/day credit"}};
// The cap on miles is for every code of the category, the one on minutes only for codes 9 and 10.
constexpr CreditRule kBicycling{
    CreditKind::Bicycling, {}, {12, "max 12 miles/day credit"}, false, {30, "max 30 mins/day credit"}};
// The second cap, one hour, is for the conditioning codes that count towards a team sport.
constexpr CreditRule kTeam{CreditKind::Team, {120, "max 2 hrs/day credit"}, {}, false, {60, "max 1 hr/day credit"}};
// The 3 is the least miles of one entry, the 9 the most minutes per mile. Running 4 miles in 40
// minutes is 10 a mile: too slow here, but within the 12 that race walking allows.
constexpr CreditRule kRunning{CreditKind::Paced,        {}, {5, "max 5 miles/day credit"}, false, {}, 3,
                              "min 3 miles/day credit", 9,  "no credit, > 9 mins/mi"};
constexpr CreditRule kRaceWalk{CreditKind::Paced,        {}, {5, "max 5 miles/day credit"}, false, {}, 3,
                               "min 3 miles/day credit", 12, "no credit, > 12 mins/mi"};
constexpr CreditRule kMarathon{CreditKind::Marathon, {}, {}, false, {}, 0, "", 0, "", "", "marathon completed"};
constexpr CreditRule kTriathlon{CreditKind::Triathlon};
// Here the field slowest is not a pace: its 60 is the least minutes that a walk must last.
constexpr CreditRule kEndurance{CreditKind::Endurance,   {}, {}, false, {}, 5, "min 5 miles walk credit", 60,
                                "min 1 hour walk credit"};
// 15 minutes a mile is the 4 mph of the comment, 60 / 15.
constexpr CreditRule kFitnessWalk{
    CreditKind::FitnessWalk, {}, {2.5, "max 2.5 miles/day credit"}, false, {}, 0, "", 15, "no credit, pace < 4 mph",
    "no credit, no mileage"};

// The requirements, each condition with its shortfall message.
constexpr Condition MinutesNeeded(int minimum, std::string_view suffix) {
  return {Measure::FirstTotal, minimum, "You need ", suffix};
}
// The prefix is a parameter because some messages start differently, as "You need to row " does.
// The amount still needed is put between prefix and suffix.
constexpr Condition SecondNeeded(int minimum, std::string_view prefix, std::string_view suffix) {
  return {Measure::SecondTotal, minimum, prefix, suffix};
}
constexpr Condition EventsNeeded(int minimum, std::string_view suffix) {
  return {Measure::Events, minimum, "You need ", suffix};
}
constexpr Requirement One(Condition c) { return {true, false, {c}, 1}; }
// Both conditions must hold. Their order decides which message is printed when both fail, as
// ShortfallMessage takes the first: in bowling, days before games.
constexpr Requirement Both(Condition a, Condition b) { return {true, false, {a, b}, 2}; }

// The minimum is in minutes like the total it is compared with, while the message speaks of hours:
// 3000 / 60 = 50.
constexpr Requirement kTime = One(MinutesNeeded(3000, " more minutes to achieve the 50 hour minimum in your sport."));
constexpr Requirement kArcheryNeeds =
    One(SecondNeeded(3000, "You need ", " more arrows to achieve the 3000 arrow minimum in Archery."));
constexpr Requirement kBadmintonNeeds =
    Both(SecondNeeded(125, "You need ", " more games to achieve the 125 game minimum in Badminton."),
         MinutesNeeded(3000, " more minutes to achieve the 50 hour minimum in Badminton."));
// The second flag makes either condition enough: 1500 minutes or 400 miles earn the award.
constexpr Requirement kBicyclingNeeds{
    true,
    true,
    {MinutesNeeded(1500, " more minutes to achieve the 25 hour min in stat cycling."),
     SecondNeeded(400, "You need ", " more miles to achieve the 400 mile minimum in Bicycling.")},
    2};
constexpr Requirement kBowlingNeeds =
    Both(EventsNeeded(34, " more days to meet the 34 day minimum in Bowling."),
         SecondNeeded(150, "You need ", " more games to achieve the 150 game minimum in Bowling."));
constexpr Requirement kCanoeNeeds =
    One(SecondNeeded(200, "You need ", " more miles to achieve the 200 mile minimum in Canoe-Kayak."));
// The false means that this requirement never decides: AwardMet refuses it at once, and PrintUser
// chooses the cross training page by the category number.
constexpr Requirement kCross{false};
// 15 rounds of 18 holes are 270 holes.
constexpr Requirement kGolfNeeds =
    Both(SecondNeeded(270, "You need ", " more holes to achieve the 15 eighteen-hole rounds of Golf minimum."),
         MinutesNeeded(6000, " more minutes to achieve the 100 hour minimum in Golf."));
constexpr Requirement kSquashNeeds =
    Both(SecondNeeded(25, "You need ", " more matches to achieve the 25 match minimum in Squash."),
         MinutesNeeded(3000, " more minutes to achieve the 50 hour minimum in Squash."));
constexpr Requirement kHorseshoeNeeds =
    Both(SecondNeeded(100, "You need ", " more games to achieve the 100 game minimum in Horseshoe Pitching."),
         MinutesNeeded(3000, " more minutes to achieve the 50 hour minimum in Horseshoe Pitching."));
constexpr Requirement kIceSkatingNeeds =
    One(SecondNeeded(200, "You need ", " more miles to achieve the 200 mile minimum in Ice Skating."));
constexpr Requirement kJoggingNeeds =
    One(SecondNeeded(125, "You need ", " more miles to achieve the 125 mile minimum in Jogging."));
constexpr Requirement kLawnBowlingNeeds =
    One(SecondNeeded(40, "You need ", " more games to achieve the 40 game minimum in Lawn Bowling."));
// The marathon is a yes-or-no condition. MeasureOf gives 1 or 0 for it, compared with a minimum of
// 1, and the false at the end keeps the amount out of its message.
constexpr Requirement kMarathonNeeds =
    Both(EventsNeeded(6, " more 15 mile training runs to meet the Marathon requirements."),
         {Measure::Marathon, 1, "You need to run a 26.2 mile Marathon to achieve your Presidential Sports Award.", "",
          "", false});
constexpr Requirement kShootingNeeds =
    One(SecondNeeded(2000, "You need to fire ", " more rounds to achieve the 2000 round Pistol/Rifle minimum."));
constexpr Requirement kRopeNeeds =
    One(MinutesNeeded(1500, " more minutes to achieve the 25 hour minimum in Rope Skipping."));
constexpr Requirement kRowingNeeds =
    One(SecondNeeded(50, "You need to row ", " more miles to achieve the 50 mile minimum in Rowing."));
constexpr Requirement kRunningNeeds =
    Both(EventsNeeded(40, " more outings to achieve the 40 outing minimum in Running."),
         SecondNeeded(200, "You need ", " more miles to achieve the 200 mile minimum in Running."));
constexpr Requirement kScubaNeeds =
    Both(EventsNeeded(15, " more dives to achieve the 15 dive minimum in Scuba-Skin Diving."),
         MinutesNeeded(3000, " more minutes to achieve the 50 hour minimum in Scuba-Skin Diving."));
constexpr Requirement kSkeetNeeds =
    One(SecondNeeded(800, "You need to fire at ", " more targets to achieve the 800 target minimum."));
constexpr Requirement kNordicNeeds =
    One(SecondNeeded(150, "You need ", " more miles to achieve the 150 mile minimum in Skiing (Nordic)."));
constexpr Requirement kSwimmingNeeds =
    One(SecondNeeded(44000, "You need to Swim ", " more yards to achieve the 44000 yard minimum."));
constexpr Requirement kTennisNeeds =
    Both(SecondNeeded(25, "You need ", " more sets to achieve the 25 set minimum in Tennis."),
         MinutesNeeded(3000, " more minutes to achieve the 50 hour minimum in Tennis."));
// The distances are the condition's second line, which is printed as a line of its own below the
// message.
constexpr Requirement kTriathlonNeeds =
    One({Measure::Triathlon, 1, "You need to complete a Triathlon to achieve this Presidential Sports Award.", "",
         "Minimum distances: 1/2 mile swim, 12 mile bike and 3 mile run.", false});
// All three must hold. One walk of 15 miles counts towards the first two, as it is also a walk of
// at least 10.
constexpr Requirement kEnduranceNeeds{
    true,
    false,
    {EventsNeeded(5, " more 10 mile walks to achieve the 5 walk minimum in Edurance Walking."),
     {Measure::LongWalks, 1, "You need a 15 mile walk to achieve an award in Edurance Walking.", "", "", false},
     SecondNeeded(225, "You need ", " more miles to achieve the 225 mile minimum in Endurance Walking.")},
    3};
constexpr Requirement kFitnessWalkNeeds =
    One(SecondNeeded(125, "You need ", " more miles to achieve the 125 mile minimum in Fitness Walking."));
constexpr Requirement kRaceWalkNeeds =
    One(SecondNeeded(200, "You need ", " more miles to achieve the 200 mile minimum in Race Walking."));

// Only the addresses of the rule and the requirement are kept, so both must be constants that last
// as long as the table. Unused code slots are 0; SelectEntry turns invalid codes away before it
// compares with them.
constexpr AwardCategory Sport(std::string_view name, std::array<std::int16_t, 3> codes, const CreditRule& credit,
                              const Requirement& requirement, bool second_total = false) {
  return {name, codes, false, false, &credit, &requirement, second_total};
}
constexpr AwardCategory AnyCode(std::string_view name, const CreditRule& credit, const Requirement& requirement) {
  return {name, {0, 0, 0}, true, false, &credit, &requirement, false};
}
// Accepts the conditioning codes beside the sport's own. That one must stay in the first slot,
// because the Team rule compares with codes[0] to tell the two apart.
constexpr AwardCategory Team(std::string_view name, std::int16_t code) {
  return {name, {code, 0, 0}, false, true, &kTeam, &kTime, false};
}

// In the order of the pick list; the last flag: the totals line prints the
// second total.
constexpr std::array<AwardCategory, kAwardCategories> kCategories = {{
    Sport("AEROBIC DANCE", {32}, kC60, kTime),
    Sport("ARCHERY", {35}, kArchery, kArcheryNeeds, true),
    Sport("BACK PACKING", {36}, kC180, kTime),
    Sport("BADMINTON", {17, 18}, kBadminton, kBadmintonNeeds, true),
    Sport("BASEBALL", {37}, kC60, kTime),
    Sport("BASKETBALL", {7}, kC60, kTime),
    Sport("BATON TWIRLING", {42}, kC120, kTime),
    Sport("BICYCLING", {2, 9, 10}, kBicycling, kBicyclingNeeds, true),
    Sport("BOWLING", {38}, kBowling, kBowlingNeeds, true),
    Sport("CANOE-KAYAK", {39}, kCanoe, kCanoeNeeds, true),
    Sport("CHEERLEADING", {42}, kC60, kTime),
    Sport("CLIMBING", {36}, kC180, kTime),
    AnyCode("CROSS TRAINING", kNoCredit, kCross),
    Sport("DANCE", {32}, kC90, kTime),
    Sport("DISC SPORTS", {44}, kC120, kTime),
    Sport("EQUITATION", {41}, kC90, kTime),
    Sport("FENCING", {24}, kC120, kTime),
    Sport("FIELD HOCKEY", {4}, kC60, kTime),
    Sport("FIGURE SKATING", {22}, kC90, kTime),
    Sport("FOOTBALL", {25}, kC60, kTime),
    Sport("GOLF", {13}, kC180, kGolfNeeds),
    Sport("GYMNASTICS", {42}, kC120, kTime),
    Sport("HANDBALL", {6}, kC90, kSquashNeeds, true),
    Sport("HORSESHOE PITCHNG", {50}, kC120, kHorseshoeNeeds, true),
    Sport("ICE HOCKEY", {4}, kC60, kTime),
    Sport("ICE SKATING", {22}, kIceSkating, kIceSkatingNeeds),
    Sport("JOGGING", {1}, kJogging, kJoggingNeeds, true),
    Sport("JUDO", {43}, kC60, kTime),
    Sport("KARATE", {43}, kC60, kTime),
    Sport("LACROSSE", {4}, kC60, kTime),
    Sport("LAWN BOWLING", {38}, kLawnBowling, kLawnBowlingNeeds),
    Sport("MARATHON", {1}, kMarathon, kMarathonNeeds),
    Sport("MARTIAL ARTS", {43}, kC60, kTime),
    Sport("ORIENTEERING", {36}, kC120, kTime),
    Sport("PISTOL", {45}, kShooting, kShootingNeeds, true),
    Sport("RACQUETBALL", {6}, kC90, kSquashNeeds, true),
    Sport("RIFLE", {45}, kShooting, kShootingNeeds, true),
    Sport("ROLLER SKATING", {22}, kC90, kTime),
    Sport("ROPE SKIPPING", {12}, kC30, kRopeNeeds),
    Sport("ROWING", {14}, kRowing, kRowingNeeds, true),
    Team("RUGBY", 25),
    Sport("RUNNING", {1}, kRunning, kRunningNeeds, true),
    Sport("SAILING", {46}, kC150, kTime),
    Sport("SCUBA-SKIN", {47}, kScuba, kScubaNeeds),
    Sport("SKEET-TRAP", {48}, kSkeet, kSkeetNeeds, true),
    Sport("SKIING (ALPINE)", {19}, kC180, kTime),
    Sport("SKIING (NORDIC)", {21}, kNordic, kNordicNeeds, true),
    Sport("SNOWSHOEING", {40}, kC240, kTime),
    Sport("SOCCER", {5}, kC60, kTime),
    Sport("SOFTBALL", {37}, kC60, kTime),
    AnyCode("SPORTS/FITNESS", kC60, kTime),
    Sport("SQUASH", {6}, kC90, kSquashNeeds, true),
    Sport("SWIMMING", {3}, kSwimming, kSwimmingNeeds, true),
    Sport("TABLE TENNIS", {49}, kC90, kTime),
    Sport("TAE KWON DO", {43}, kC60, kTime),
    Sport("TENNIS", {15, 16}, kC90, kTennisNeeds, true),
    Sport("TRACK AND FIELD", {44}, kC60, kTime),
    Sport("TRIATHLON", {1, 2, 3}, kTriathlon, kTriathlonNeeds),
    Team("VOLLEYBALL", 23),
    AnyCode("VOLKSSPORT", kC120, kTime),
    Sport("ENDURANCE WALKING", {1}, kEndurance, kEnduranceNeeds, true),
    Sport("FITNESS WALKING", {1}, kFitnessWalk, kFitnessWalkNeeds, true),
    Sport("RACE WALKING", {1}, kRaceWalk, kRaceWalkNeeds, true),
    Sport("WATER EXERCISE", {32}, kC60, kTime),
    Sport("WATER SKIING", {20}, kC180, kTime),
    Sport("WEIGHT TRAINING", {29, 30}, kC60, kTime),
    Sport("WRESTLING", {26}, kC60, kTime),
}};

constexpr std::array<std::int16_t, 15> kConditioningCodes = {8, 9, 10, 11, 12, 14, 21, 27, 28, 29, 30, 31, 32, 33, 34};

// A constant of the rules at the precision of the stored values, so that a
// logged 26.1 is not greater than 26.1.
double Stored(double value) { return base::Real6::FromDouble(value).Value(); }

// The credited fields while the rule works on them, with the day totals.
struct Credit {
  // They start as the logged values and end as what counts. CreditEntry has added them to the day
  // totals in s before the rule runs.
  double f1, f2;
  AwardState& s;
  // Stays a single blank when nothing is cut. A later cap replaces the comment of an earlier one,
  // so a bicycling entry over both limits shows the one for the minutes.
  std::string_view comment = " ";

  // A cap on field 1 (or 2) at C: the credit never below 0, the day total
  // never below what the day already had.
  void CapFirst(const Cap& cap) { Apply(cap, f1, s.day_first, s.day_first_before); }
  void CapSecond(const Cap& cap) { Apply(cap, f2, s.day_second, s.day_second_before); }
  void NoCredit(std::string_view why) {
    // Takes the refused entry back out of the day, so that it uses up none of the cap. After a
    // refused run of 2 miles, a run of 4 on the same date keeps its 4 miles; with the 2 still in
    // the day, the cap of 5 would leave it 3. Field 1 is not touched, so the minutes still count
    // in first_total.
    s.day_second -= f2;
    f2 = 0;
    comment = why;
  }

 private:
  // day already includes this entry, before does not. With a cap of 60, entries of 45 and 30
  // minutes give a day of 75 and a before of 45: the second keeps 15, the day ends at 60, and a
  // third entry would keep 0.
  void Apply(const Cap& cap, double& field, double& day, double before) {
    const double at = Stored(cap.at);
    // A day exactly at the cap is not cut and gets no comment.
    if (!(day > at)) return;
    // before can be above the cap when earlier entries of the day had no such limit. In bicycling,
    // 50 minutes under code 2 and then 20 under code 9 give a before of 50 against a cap of 30:
    // the credit becomes 0 instead of -20, and the day goes back to 50, not down to 30.
    field = std::max(0.0, at - before);
    day = std::max(at, before);
    comment = cap.comment;
  }
};

void ApplyRule(const AwardCategory& category, int code, const std::string& date, Credit& c) {
  const CreditRule& r = *category.credit;
  AwardState& s = c.s;
  switch (r.kind) {
    case CreditKind::None:
      return;
    case CreditKind::Caps:
      if (r.counts_entries) ++s.events;
      if (r.first.at > 0) c.CapFirst(r.first);
      if (r.second.at > 0) c.CapSecond(r.second);
      return;
    case CreditKind::Badminton:
      if (s.day_second > Stored(r.second.at)) {
        c.CapSecond(r.second);
      } else {
        c.CapFirst(r.first);
      }
      return;
    case CreditKind::Bicycling:
      c.CapSecond(r.second);
      if (code == 9 || code == 10) c.CapFirst(r.lower_first);
      return;
    case CreditKind::Team:
      if (s.day_first > Stored(r.first.at)) {
        c.CapFirst(r.first);
      } else if (code != category.codes[0] && ConditioningCode(code)) {
        c.CapFirst(r.lower_first);
      }
      return;
    case CreditKind::Paced:
      if (s.day_second > Stored(r.second.at)) {
        c.CapSecond(r.second);
      } else if (c.f2 < Stored(r.minimum)) {
        c.NoCredit(r.minimum_comment);
      } else if (c.f1 / c.f2 > Stored(r.slowest)) {
        // The pace is tested after the minimum, so f2 is at least 3 here and the division cannot
        // meet a zero.
        c.NoCredit(r.slowest_comment);
      } else {
        ++s.events;
      }
      return;
    case CreditKind::Marathon:
      // Just below the full distance, so that a logged 26.2 counts and 26.1 does not; 14.9 does
      // the same for training runs of 15 miles. A completed marathon adds to events as well.
      if (c.f2 > Stored(26.1)) {
        s.marathon_done = true;
        c.comment = r.completed_comment;
      }
      if (c.f2 > Stored(14.9)) ++s.events;
      return;
    case CreditKind::Triathlon:
      // Each leg has to reach its distance in a single entry, since the rule looks at the entry
      // and not at the day. A later entry that qualifies replaces the leg's date. The 880 yards
      // are the half mile named in the requirement's message.
      if (code == 1 && c.f2 >= Stored(3)) s.run_date = date;
      if (code == 2 && c.f2 >= Stored(12)) s.bike_date = date;
      if (code == 3 && c.f2 >= Stored(880)) s.swim_date = date;
      // The first test keeps dates that are still blank, and so equal, from passing as one day.
      // Once set, triathlon_done stays set even if a later entry changes one of the dates.
      if (s.run_date > " " && s.run_date == s.bike_date && s.run_date == s.swim_date) s.triathlon_done = true;
      return;
    case CreditKind::Endurance:
      if (c.f2 < Stored(r.minimum)) {
        c.NoCredit(r.minimum_comment);
      } else if (c.f1 < Stored(r.slowest)) {
        c.NoCredit(r.slowest_comment);
      }
      // Tested after NoCredit, which sets f2 to 0, so a refused walk counts neither here nor as a
      // long walk.
      if (c.f2 >= Stored(10)) ++s.events;
      if (c.f2 >= Stored(15)) ++s.long_walks;
      return;
    case CreditKind::FitnessWalk:
      // Without miles there is no pace, and testing this first keeps the division below from
      // meeting a zero. The cap comes last, for walks at an accepted pace: 2 miles in 32 minutes
      // are 16 a mile and earn no miles at all.
      if (!(c.f2 > 0)) {
        c.NoCredit(r.empty_comment);
      } else if (c.f1 / c.f2 > Stored(r.slowest)) {
        c.NoCredit(r.slowest_comment);
      } else {
        c.CapSecond(r.second);
      }
      return;
  }
}

// Turns totals, counters and yes-or-no results into one kind of number, so that Holds and
// ShortfallMessage treat every condition alike.
double MeasureOf(const Condition& c, const AwardState& s) {
  switch (c.measure) {
    case Measure::FirstTotal:
      return s.first_total;
    case Measure::SecondTotal:
      return s.second_total;
    case Measure::Events:
      return s.events;
    case Measure::LongWalks:
      return s.long_walks;
    case Measure::Marathon:
      return s.marathon_done ? 1 : 0;
    case Measure::Triathlon:
      return s.triathlon_done ? 1 : 0;
  }
  // Reached only with a value outside the enumerators. As the switch has no default, compilers can
  // warn when a new Measure has no case.
  return 0;
}

// Totals can have fractions: with a minimum of 3000, 2999.5 holds and 2999 does not. For whole
// counters this is the same as reaching the minimum. A condition that fails is short by at least
// 1, so the message never asks for 0 more.
bool Holds(const Condition& c, const AwardState& s) { return MeasureOf(c, s) > c.minimum - 1; }

// W1, W2: the totals rounded, halves away from zero; counters as they are.
int Rounded(double value) { return static_cast<int>(std::round(value)); }

}  // namespace

// Categories count from 1 and must lie within the table; CROSS TRAINING, the 13th row, is category
// 13. A row added in the middle moves every later number, and kCrossTraining, which PrintUser
// compares with, has to follow.
const AwardCategory& AwardCategoryOf(int category) { return kCategories[static_cast<std::size_t>(category - 1)]; }

bool ConditioningCode(int code) {
  return std::find(kConditioningCodes.begin(), kConditioningCodes.end(), code) != kConditioningCodes.end();
}

// Gives 0 when the stored date cannot be split into its parts; SelectEntry likewise takes day 0 as
// no date and leaves the entry out.
base::DayNumber EntryDay(const records::HistoryEntry& entry) {
  const std::optional<base::DateParts> parts = base::StoredDateParts(entry.EntryDate.View());
  return parts ? base::PartsToDayNumber(*parts) : 0;
}

// The code is checked for validity first, because a category that takes any code would otherwise
// let through codes for which the listing tables have no row. The day is worked out only for
// entries whose code fits.
bool SelectEntry(int category, const records::HistoryEntry& entry, base::DayNumber start, base::DayNumber end,
                 EntryDays& days) {
  const AwardCategory& c = AwardCategoryOf(category);
  const int code = entry.ExerciseCode;
  if (!records::ValidExerciseCode(code)) return false;
  const bool ours = c.any_code || std::find(c.codes.begin(), c.codes.end(), code) != c.codes.end() ||
                    (c.conditioning && ConditioningCode(code));
  if (!ours) return false;
  const base::DayNumber day = days.Of(entry);
  return day != 0 && base::WordInRange(start, end, day);
}

// Changes entry to the credited values, so a caller that needs the logged ones must copy it first.
// The day totals take in the entry before the rule runs, because the caps look at the whole day;
// the running totals are added to afterwards, because only the credit counts.
std::string_view CreditEntry(int category, records::HistoryEntry& entry, AwardState& s) {
  const double f1 = entry.EntryField1.Value();
  const double f2 = entry.EntryField2.Value();
  const std::string date = entry.EntryDate.Str();
  // The same date as the previous entry continues the day, and the before values record what it
  // held so far. A different date starts a new day with nothing used of its caps.
  if (date == s.previous_date) {
    s.day_first_before = s.day_first;
    s.day_second_before = s.day_second;
    s.day_first += f1;
    s.day_second += f2;
  } else {
    s.day_first = f1;
    s.day_second = f2;
    s.day_first_before = 0;
    s.day_second_before = 0;
  }
  Credit c{f1, f2, s};
  ApplyRule(AwardCategoryOf(category), entry.ExerciseCode, date, c);
  // Written back only when the rule changed it, so a field that was not cut keeps its stored value
  // exactly.
  if (c.f1 != f1) entry.EntryField1 = base::Real6::FromDouble(c.f1);
  if (c.f2 != f2) entry.EntryField2 = base::Real6::FromDouble(c.f2);
  s.first_total += c.f1;
  s.second_total += c.f2;
  s.previous_date = date;
  s.nothing_listed = false;
  // A view of the rules' literal text or of the single blank, so it stays valid after c is gone.
  return c.comment;
}

bool AwardMet(int category, const AwardState& state) {
  const Requirement& r = *AwardCategoryOf(category).requirement;
  // Has to come before the tests: all_of is true for an empty list, so a requirement without
  // conditions would count as met.
  if (!r.decides) return false;
  // Only the first count conditions are filled in; the slots behind them must not be tested.
  const auto conditions = std::span(r.conditions).first(static_cast<std::size_t>(r.count));
  const auto holds = [&](const Condition& c) { return Holds(c, state); };
  return r.any_condition ? std::any_of(conditions.begin(), conditions.end(), holds)
                         : std::all_of(conditions.begin(), conditions.end(), holds);
}

// Expects a state that AwardMet has refused. The result has one line, or two when a yes-or-no
// condition has a second line, and is empty for a requirement without conditions.
std::vector<std::string> ShortfallMessage(int category, const AwardState& state) {
  const Requirement& r = *AwardCategoryOf(category).requirement;
  // The message of the first condition that does not hold: the same test as
  // the requirement's.
  for (int i = 0; i < r.count; ++i) {
    const Condition& c = r.conditions[static_cast<std::size_t>(i)];
    // Conditions that hold are passed over, except the last, which is used in any case, so a
    // requirement with conditions always gives a message.
    if (Holds(c, state) && i + 1 < r.count) continue;
    if (!c.numbered) {
      std::vector<std::string> lines{std::string(c.prefix)};
      if (!c.second_line.empty()) lines.emplace_back(c.second_line);
      return lines;
    }
    const bool total = c.measure == Measure::FirstTotal || c.measure == Measure::SecondTotal;
    // A total is rounded so that the amount asked for is whole: 180.4 of 200 miles gives 180, and
    // the message asks for 20 more. Counters are whole already.
    const int have = total ? Rounded(MeasureOf(c, state)) : static_cast<int>(MeasureOf(c, state));
    return {std::string(c.prefix) + base::IntText(c.minimum - have) + std::string(c.suffix)};
  }
  return {};
}

}  // namespace reports
