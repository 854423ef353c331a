#pragma once
// The Presidential Sports Award rules as data: the 67 award categories with
// their exercise codes, the daily credit rule applied to each listed entry
// and the requirement the credited totals must meet over the period.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/dates.h"
#include "records/history_entry.h"

namespace reports {

inline constexpr int kAwardCategories = 67;
inline constexpr int kAwardPeriodDays = 122;
inline constexpr int kCrossTraining = 13;

// How a credit rule credits one entry.
enum class CreditKind : std::uint8_t {
  None,
  Caps,         // field 1 and/or field 2 capped per day; optionally every entry counted
  Badminton,    // field 2 capped when the day's games pass the cap, else field 1
  Bicycling,    // field 2 capped; field 1 capped for the stationary codes only
  Team,         // field 1 capped, and lower for conditioning codes
  Paced,        // running and race walking: a daily cap, a minimum and a slowest pace
  Marathon,     // the marathon distance and the 15-mile training runs
  Triathlon,    // run, bike and swim minimums on one day
  Endurance,    // walks of at least 5 miles and one hour; 10- and 15-mile walks counted
  FitnessWalk,  // a brisk pace and a daily cap
};

struct Cap {
  double at = 0;  // 0: no cap
  std::string_view comment = {};
};

struct CreditRule {
  CreditKind kind = CreditKind::None;
  Cap first = {};               // minutes a day
  Cap second = {};              // the second field a day
  bool counts_entries = false;  // EventCount + 1 for every listed entry
  Cap lower_first = {};         // Bicycling: codes 9 and 10; Team: conditioning codes
  double minimum = 0;           // Paced: the least miles a day
  std::string_view minimum_comment = {};
  double slowest = 0;  // Paced, FitnessWalk: the most minutes a mile
  std::string_view slowest_comment = {};
  std::string_view empty_comment = {};      // FitnessWalk: no mileage
  std::string_view completed_comment = {};  // Marathon: the distance run
};

// What a requirement measures.
enum class Measure : std::uint8_t { FirstTotal, SecondTotal, Events, LongWalks, Marathon, Triathlon };

// One condition of a requirement and its shortfall message: met when the
// measure is greater than minimum - 1 (a flag: when it is set).  The
// message is prefix, the number still missing, suffix; a message without a
// number is prefix alone; a second line follows when there is one.
struct Condition {
  Measure measure = Measure::FirstTotal;
  int minimum = 0;
  std::string_view prefix = {};
  std::string_view suffix = {};
  std::string_view second_line = {};
  bool numbered = true;
};

struct Requirement {
  bool decides = true;         // false: cross training, which is never judged
  bool any_condition = false;  // met when one condition holds, else when all do
  std::array<Condition, 3> conditions{};
  int count = 0;
};

struct AwardCategory {
  std::string_view name = {};
  std::array<std::int16_t, 3> codes;  // 0 where there are fewer
  bool any_code;                      // every code is selected
  bool conditioning;                  // rugby, volleyball: the conditioning codes too
  const CreditRule* credit;
  const Requirement* requirement;
  bool prints_second_total;
};

const AwardCategory& AwardCategoryOf(int category);
// The conditioning codes taken by rugby and volleyball.
bool ConditioningCode(int code);

// What one user's entries have earned so far.
struct AwardState {
  double first_total = 0;
  double second_total = 0;
  int events = 0;
  int long_walks = 0;
  bool marathon_done = false;
  bool triathlon_done = false;
  std::string run_date = " ", bike_date = " ", swim_date = " ";
  double day_first = 0, day_second = 0;
  double day_first_before = 0, day_second_before = 0;
  std::string previous_date = " ";
  bool nothing_listed = true;
};

// The entry's day number, or 0 when its stored date forms no date.
base::DayNumber EntryDay(const records::HistoryEntry& entry);

// The same, worked out once for a run of entries of one date: a history
// holds a day's entries together.
class EntryDays {
 public:
  base::DayNumber Of(const records::HistoryEntry& entry) {
    if (!known_ || entry.EntryDate.View() != last_.View()) {
      last_ = entry.EntryDate;
      day_ = EntryDay(entry);
      known_ = true;
    }
    return day_;
  }

 private:
  base::Text<6> last_;
  base::DayNumber day_ = 0;
  bool known_ = false;
};

// Whether the entry is one of the category's, inside the period.  An entry
// with a code outside 1 to 50 or a date that is none is never selected.
bool SelectEntry(int category, const records::HistoryEntry& entry, base::DayNumber start, base::DayNumber end,
                 EntryDays& days);

// The day totals carried on from the previous listed entry when it has the
// same stored date, then the category's credit rule: the entry's fields
// become the credited amounts; the totals and counters grow.  Returns the
// comment (one space when the rule wrote none).
std::string_view CreditEntry(int category, records::HistoryEntry& entry, AwardState& state);

bool AwardMet(int category, const AwardState& state);
// The line or lines of the not-yet page.
std::vector<std::string> ShortfallMessage(int category, const AwardState& state);

}  // namespace reports
