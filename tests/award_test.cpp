// The Presidential Sports Award: the credit rules, requirements and
// shortfall messages as tables of the rules' own figures, and the printed
// pages on small fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <ranges>
#include <string>
#include <vector>

#include "base/dates.h"
#include "console/key_reader.h"
#include "records/file_names.h"
#include "reports/award_pages.h"
#include "reports/award_report.h"
#include "reports/award_rules.h"
#include "support/diary_fixture.h"
#include "support/fake_printer.h"
#include "support/printed.h"

namespace {

using testing_support::PrintedLines;

namespace key = console::key;
using base::Real6;
using records::HistoryEntry;
using records::MasterRecord;
using reports::AwardState;
using testing_support::FakePrinter;
using testing_support::WriteFileBytes;

// Category numbers of the pick list.
enum : int {
  // The tests pass these numbers as the category of the award functions, and the input screen test
  // also uses kJogging as a position in the list, so the values must follow the list's order.
  kBicycling = 8,
  kBowling = 9,
  kCross = 13,
  kGolf = 21,
  kJogging = 27,
  kMarathon = 32,
  kRugby = 41,
  kRunning = 42,
  kSkeet = 45,
  kSportsFitness = 51,
  kTriathlon = 58,
  kVolkssport = 60,
  kEndurance = 61,
  kFitnessWalk = 62,
  kAerobicDance = 1,
};

// The date is text as YYMMDD. EntryField1 holds the minutes and EntryField2 the code's second
// figure, such as miles, games or targets, with 0 for an entry that has none.
HistoryEntry Logged(const char* date, int code, double minutes, double second = 0) {
  HistoryEntry e;
  e.EntryDate = date;
  e.ExerciseCode = static_cast<std::int16_t>(code);
  e.EntryField1 = Real6::FromDouble(minutes);
  e.EntryField2 = Real6::FromDouble(second);
  return e;
}

// What is left of one entry's two figures after the credit rules have cut them, with the remark
// printed beside it. A single space stands for no remark.
struct Credited {
  double f1, f2;
  std::string comment;
};

// The entries credited in order, as the report does for one user.
std::vector<Credited> Credit(int category, std::vector<HistoryEntry> entries, AwardState& state) {
  // CreditEntry cuts the figures inside the entry itself. The entries came in by value, so a
  // case's own table keeps the logged figures.
  std::vector<Credited> out;
  // The order matters: state carries the credit already given on a day, so a second entry gets
  // only what the first has left of the daily limit.
  for (HistoryEntry& e : entries) {
    const std::string comment(reports::CreditEntry(category, e, state));
    out.push_back({e.EntryField1.Value(), e.EntryField2.Value(), comment});
  }
  return out;
}

// Joins the message's lines with "|", so that a message of two lines, as for the triathlon, can be
// compared as one string.
std::string Shortfall(int category, const AwardState& s) {
  std::string text;
  for (const std::string& line : reports::ShortfallMessage(category, s)) text += (text.empty() ? "" : "|") + line;
  return text;
}

// credited[i] is the expected result of entries[i], so both lists need the same length and order.
struct CreditCase {
  const char* name;
  int category;
  std::vector<HistoryEntry> entries;
  std::vector<Credited> credited;
};

// Each case checks the cut figures and remarks entry by entry, then that the state's totals are
// the sums of the credited figures and not of the logged ones.
TEST(AwardCredit, DailyRules) {
  // Jogging: 2 miles leave 0.5 of the day's 2.5, while the minutes stay whole. Running: 36.1 / 4 =
  // 9.025 minutes a mile is over 9, so the miles become 0. Fitness walks: 31 / 2 = 15.5 minutes a
  // mile is slower than 4 mph, which is 15, but 45 / 3 = 15 passes and is then cut to 2.5 miles.
  const CreditCase cases[] = {
      {"two jogs of 2 miles on one day",
       kJogging,
       {Logged("260301", 1, 20, 2), Logged("260301", 1, 20, 2)},
       {{20, 2, " "}, {20, 0.5, "max 2.5 miles/day credit"}}},
      {"running: over 5 miles, 9 and 9.025 minutes a mile, under 3 miles",
       kRunning,
       {Logged("260301", 1, 50, 6), Logged("260302", 1, 36, 4), Logged("260303", 1, 36.1, 4),
        Logged("260304", 1, 30, 2.9)},
       {{50, 5, "max 5 miles/day credit"},
        {36, 4, " "},
        {36.1, 0, "no credit, > 9 mins/mi"},
        {30, 0, "min 3 miles/day credit"}}},
      {"marathon 26.2 and 26.1",
       kMarathon,
       {Logged("260301", 1, 240, 26.2), Logged("260308", 1, 240, 26.1)},
       {{240, 26.2, "marathon completed"}, {240, 26.1, " "}}},
      {"endurance walks: 5 miles in 59 minutes, 15 miles in 3 hours",
       kEndurance,
       {Logged("260301", 1, 59, 5), Logged("260302", 1, 180, 15)},
       {{59, 0, "min 1 hour walk credit"}, {180, 15, " "}}},
      {"fitness walks: 15.5 minutes a mile, no miles, a long brisk one",
       kFitnessWalk,
       {Logged("260301", 1, 31, 2), Logged("260302", 1, 30, 0), Logged("260303", 1, 45, 3)},
       {{31, 0, "no credit, pace < 4 mph"}, {30, 0, "no credit, no mileage"}, {45, 2.5, "max 2.5 miles/day credit"}}},
      {"skeet: 50 targets a day, the comment in whole words",
       kSkeet,
       {Logged("260301", 48, 60, 40), Logged("260301", 48, 30, 20)},
       {{60, 40, " "}, {30, 10, "max 50 targets/day"}}},
      {"sports/fitness: every code, 60 minutes a day",
       kSportsFitness,
       {Logged("260301", 4, 40), Logged("260301", 38, 40, 3), Logged("260302", 50, 70, 5)},
       {{40, 0, " "}, {20, 3, "max 1 hr/day credit"}, {60, 5, "max 1 hr/day credit"}}},
      {"volkssport: 120 minutes a day",
       kVolkssport,
       {Logged("260301", 36, 100), Logged("260301", 1, 30, 2)},
       {{100, 0, " "}, {20, 2, "max 2 hrs/day credit"}}},
      // The stationary codes' 30 minutes are measured against the day's
      // minutes of all three codes; a credit never goes below 0.
      {"bicycling: 12 miles a day, 30 stationary minutes",
       kBicycling,
       {Logged("260301", 2, 20, 10), Logged("260301", 9, 20, 15), Logged("260302", 2, 40, 8),
        Logged("260302", 10, 15, 2)},
       {{20, 10, " "}, {10, 2, "max 30 mins/day credit"}, {40, 8, " "}, {0, 2, "max 30 mins/day credit"}}},
      {"rugby with conditioning: 120 a day, 60 for conditioning codes",
       kRugby,
       {Logged("260301", 25, 100), Logged("260301", 28, 40, 3), Logged("260302", 29, 70)},
       {{100, 0, " "}, {20, 3, "max 2 hrs/day credit"}, {60, 0, "max 1 hr/day credit"}}},
  };
  for (const CreditCase& c : cases) {
    // A fresh state for each case, because the day's credit and the totals would otherwise run on
    // into the next case, and many cases share the same dates.
    AwardState state;
    const std::vector<Credited> got = Credit(c.category, c.entries, state);
    // An assertion that ends the test, since the loop below indexes both lists by the same number.
    ASSERT_EQ(got.size(), c.credited.size()) << c.name;
    double first = 0, second = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
      // The figures have passed through Real6 and back, so they are compared within a tolerance
      // and not for equality.
      EXPECT_NEAR(got[i].f1, c.credited[i].f1, 1e-9) << c.name << " entry " << i + 1;
      EXPECT_NEAR(got[i].f2, c.credited[i].f2, 1e-9) << c.name << " entry " << i + 1;
      EXPECT_EQ(got[i].comment, c.credited[i].comment) << c.name << " entry " << i + 1;
      first += c.credited[i].f1;
      second += c.credited[i].f2;
    }
    EXPECT_NEAR(state.first_total, first, 1e-6) << c.name;
    EXPECT_NEAR(state.second_total, second, 1e-6) << c.name;
  }
}

// Checks the counters beside the totals. What counts as an event differs by category: a run within
// the pace, a training run, a walk with credit or a bowling entry.
TEST(AwardCredit, CountersOfTheEvents) {
  AwardState running;
  // Credit and outings are separate: the 6 mile run is credited with 5 miles but adds no event,
  // and the 36.1 minute run gets neither miles nor an event.
  Credit(kRunning, {Logged("260301", 1, 50, 6), Logged("260302", 1, 36, 4), Logged("260303", 1, 36.1, 4)}, running);
  EXPECT_EQ(running.events, 1) << "only 4 miles in 36 minutes is an outing";

  AwardState marathon;
  // Both runs count as training runs, but only the 26.2 miles set marathon_done.
  Credit(kMarathon, {Logged("260301", 1, 240, 26.2), Logged("260308", 1, 240, 26.1)}, marathon);
  EXPECT_TRUE(marathon.marathon_done);
  EXPECT_EQ(marathon.events, 2);
  AwardState short_marathon;
  Credit(kMarathon, {Logged("260308", 1, 240, 26.1)}, short_marathon);
  EXPECT_FALSE(short_marathon.marathon_done) << "26.1 logged is not greater than 26.1";

  AwardState walks;
  // The 59 minute walk lost its credit and is no event. The 15 mile walk raises both counters,
  // events and long_walks.
  Credit(kEndurance, {Logged("260301", 1, 59, 5), Logged("260302", 1, 180, 15)}, walks);
  EXPECT_EQ(walks.events, 1);
  EXPECT_EQ(walks.long_walks, 1);

  // The same three entries twice: run, bike and swim on one day complete the triathlon, but with
  // the run a day earlier they do not. The distances stand at the minimums of 3 miles, 12 miles
  // and half a mile, which is 880 yards.
  for (const auto& [days, done] : std::vector<std::pair<std::vector<const char*>, bool>>{
           {{"260301", "260301", "260301"}, true}, {{"260301", "260302", "260302"}, false}}) {
    AwardState tri;
    Credit(kTriathlon, {Logged(days[0], 1, 30, 3), Logged(days[1], 2, 40, 12), Logged(days[2], 3, 20, 880)}, tri);
    EXPECT_EQ(tri.triathlon_done, done) << days[1];
  }

  AwardState bowling;
  std::vector<HistoryEntry> games;
  // Two entries of 5 games on the first day and 28 on the second. Each day gives 5 games, then 1
  // more up to its limit of 6, then nothing, so the total is 12 although all 30 entries count as
  // events.
  for (int i = 0; i < 30; ++i) games.push_back(Logged(i < 2 ? "260301" : "260302", 38, 60, 5));
  Credit(kBowling, games, bowling);
  EXPECT_EQ(bowling.events, 30) << "two entries on one day count twice";
  EXPECT_DOUBLE_EQ(bowling.second_total, 5 + 1 + 5 + 1) << "6 games a day";
}

// The message is compared only when met is false, so rows that meet the requirement leave it
// empty.
struct RequirementCase {
  const char* name;
  int category;
  AwardState state;
  bool met;
  std::string message;
};

// Builds a state directly, without CreditEntry, so a row can stand just at a limit. marathon_done
// and triathlon_done keep their defaults, and the rows about a missing race depend on these being
// false.
AwardState Totals(double first, double second, int events = 0, int long_walks = 0) {
  AwardState s;
  s.first_total = first;
  s.second_total = second;
  s.events = events;
  s.long_walks = long_walks;
  return s;
}

// Where several requirements are short, the message names one of them, so the rows also fix the
// order of the checks: the marathon row with 2 runs and no race asks for the runs first.
TEST(AwardRequirement, MetAndShortfall) {
  // Enough training runs without the race, so the race is the one thing left to ask for.
  AwardState marathon_runs = Totals(0, 0, 6);
  AwardState triathlon;
  // The minimums give way by less than one unit: 2999.5 minutes meet 3000, but 2999 do not. Golf
  // needs 15 * 18 = 270 holes, so 269 lack 1, while 269.4 pass and only the minutes are asked for:
  // 6000 - 5000 = 1000. Missing amounts are shown whole: 1500 - 1200.4 = 299.6 appears as 300.
  const RequirementCase cases[] = {
      {"time: 2999.5 minutes", kAerobicDance, Totals(2999.5, 0), true, ""},
      {"time: 2999 minutes", kAerobicDance, Totals(2999, 0), false,
       "You need 1 more minutes to achieve the 50 hour minimum in your sport."},
      {"nothing at all", kAerobicDance, Totals(0, 0), false,
       "You need 3000 more minutes to achieve the 50 hour minimum in your sport."},
      {"skeet 700", kSkeet, Totals(0, 700), false,
       "You need to fire at 100 more targets to achieve the 800 target minimum."},
      {"skeet 800", kSkeet, Totals(0, 800), true, ""},
      {"bowling 150 games on 30 days", kBowling, Totals(0, 150, 30), false,
       "You need 4 more days to meet the 34 day minimum in Bowling."},
      {"bowling enough days, 149 games", kBowling, Totals(0, 149, 34), false,
       "You need 1 more games to achieve the 150 game minimum in Bowling."},
      // The requirement passes the holes (269.4 > 269): the minutes are short.
      {"golf 269.4 holes", kGolf, Totals(5000, 269.4), false,
       "You need 1000 more minutes to achieve the 100 hour minimum in Golf."},
      {"golf 269 holes", kGolf, Totals(7000, 269), false,
       "You need 1 more holes to achieve the 15 eighteen-hole rounds of Golf minimum."},
      {"marathon without the race", kMarathon, marathon_runs, false,
       "You need to run a 26.2 mile Marathon to achieve your Presidential Sports Award."},
      {"marathon runs short", kMarathon, Totals(0, 0, 2), false,
       "You need 4 more 15 mile training runs to meet the Marathon requirements."},
      {"triathlon", kTriathlon, triathlon, false,
       "You need to complete a Triathlon to achieve this Presidential Sports Award.|"
       "Minimum distances: 1/2 mile swim, 12 mile bike and 3 mile run."},
      {"endurance without a 15 mile walk", kEndurance, Totals(0, 300, 5, 0), false,
       "You need a 15 mile walk to achieve an award in Edurance Walking."},
      {"endurance 224 miles", kEndurance, Totals(0, 224, 5, 1), false,
       "You need 1 more miles to achieve the 225 mile minimum in Endurance Walking."},
      {"bicycling 1500 minutes", kBicycling, Totals(1500, 0), true, ""},
      {"bicycling short", kBicycling, Totals(1200.4, 399), false,
       "You need 300 more minutes to achieve the 25 hour min in stat cycling."},
  };
  for (const RequirementCase& c : cases) {
    EXPECT_EQ(reports::AwardMet(c.category, c.state), c.met) << c.name;
    if (!c.met) {
      EXPECT_EQ(Shortfall(c.category, c.state), c.message) << c.name;
    }
  }
  // Cross training is never reported as met, however high the totals. Its report prints a page on
  // how to submit instead of the congratulation.
  EXPECT_FALSE(reports::AwardMet(kCross, Totals(99999, 99999, 99)));
}

// An entry is selected when its date lies in the period, its code belongs to the category and both
// can be read as valid.
TEST(AwardSelection, PeriodCodesAndBadData) {
  const base::DayNumber start = base::DateToDayNumber("01/01/95", base::kMonthDayYear);
  // The period ends 122 days after its start: January 1 plus 119 days is April 30, and 3 more make
  // May 3. The printed pages below show the same span from 03/01/26 to 07/01/26.
  const std::string end_text = base::DateAddDays("01/01/95", base::kMonthDayYear, reports::kAwardPeriodDays);
  EXPECT_EQ(end_text, "05/03/95");
  const base::DayNumber end = base::DateToDayNumber(end_text, base::kMonthDayYear);
  struct Case {
    int category;
    HistoryEntry entry;
    bool selected;
  };
  // Both end days belong to the period: 950503 is taken and 950504 is not. Codes 0 and 60, month
  // 13 and a date of four characters are refused without stopping the report.
  const Case cases[] = {
      {kJogging, Logged("950503", 1, 30, 2), true},  {kJogging, Logged("950504", 1, 30, 2), false},
      {kJogging, Logged("950101", 1, 30, 2), true},  {kJogging, Logged("941231", 1, 30, 2), false},
      {kJogging, Logged("950201", 2, 30, 2), false}, {kCross, Logged("950201", 47, 30), true},
      {kRugby, Logged("950201", 27, 30), true},      {kRugby, Logged("950201", 4, 30), false},
      {kCross, Logged("950201", 0, 30), false},      {kCross, Logged("950201", 60, 30), false},
      {kCross, Logged("951340", 4, 30), false},      {kCross, Logged("9502", 4, 30), false},
  };
  for (const Case& c : cases) {
    reports::EntryDays days;
    EXPECT_EQ(reports::SelectEntry(c.category, c.entry, start, end, days), c.selected)
        << c.category << " " << c.entry.EntryDate.Str() << " code " << c.entry.ExerciseCode;
  }
}

// Each test writes its users' files into the test folder, runs the report and compares the text
// that the fake printer has collected.
class AwardPages : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    WritePasswordFile("BOSS", "N", 0, "");
  }
  // Entries go into the history in the order given, without sorting, so the caller has to pass
  // them in date order.
  static void WriteMemberWith(int id, const std::string& name, const std::vector<HistoryEntry>& entries) {
    MasterRecord m = Member(id, "pw", "F", 130);
    m.UserName = name;
    m.Age = 42;
    m.Address = "1 MAIN ST";
    m.CityState = "TOWN, ST";
    m.ZipLine = "12345";
    WriteMasterFile(id, m);
    std::vector<std::uint8_t> bytes;
    // The history starts with a header record, which is written even when there are no entries. A
    // user without entries therefore still has a valid history file.
    const auto header = HistoryEntry::Header().Encode();
    bytes.insert(bytes.end(), header.begin(), header.end());
    for (const HistoryEntry& e : entries) {
      const auto b = e.Encode();
      bytes.insert(bytes.end(), b.begin(), b.end());
    }
    WriteFileBytes(records::HistoryFileName(id), bytes);
  }
  FakePrinter printer;
};

// Stops before the page number, which each test appends in three places, as "  1". The date is the
// last argument given to PrintAwardReport.
const std::string kHeaderLine = "12/31/26                        VANDIROX ZENTRAVOLIX                    PAGE ";
const std::string kListingTop =
    PrintedLines({"                             PRESIDENTIAL SPORTS AWARDS",
                  "                     START DATE: 03/01/26     END DATE: 07/01/26",
                  "DATE   CD EXERCISE            FIELD1        FIELD2      COMMENTS", std::string(80, '-')});

// Only the two entries of 260301 are listed: 260215 and 260702 lie outside the period, and code 4
// is no jogging code.
TEST_F(AwardPages, ListingTotalsAndNotYetPage) {
  WriteMemberWith(3, "JO",
                  {Logged("260215", 1, 30, 2), Logged("260301", 1, 20, 2), Logged("260301", 1, 20, 2),
                   Logged("260302", 4, 45), Logged("260702", 1, 20, 2)});
  reports::PrintAwardReport(con, store, kJogging, 3, 3, "03/01/26", "12/31/26");
  const std::string equals(80, '=');
  // The whole output is compared, line ends and form feeds included. The miles 2 + 0.5 = 2.5
  // appear as 3 in the total line, and the message asks for 122 of the 125.
  EXPECT_EQ(
      printer.printed,
      kHeaderLine + "  1\r\n" + kListingTop +
          PrintedLines({"260301  1 walk/jog/run        20.0 mins      2.0 miles   ",
                        "260301  1 walk/jog/run        20.0 mins      2.0 miles  max 2.5 miles/day credit", equals,
                        "          JOGGING             40.0 mins        3 miles  JO                  ", equals}) +
          "\f\r\n" + kHeaderLine + "  2\r\n" +
          PrintedLines({"                             PRESIDENTIAL SPORTS AWARDS",
                        "                     START DATE: 03/01/26     END DATE: 07/01/26", "", "",
                        "You have not yet fulfilled all of the requirements for the",
                        "Presidential Sports Award in JOGGING", "", "",
                        "You need 122 more miles to achieve the 125 mile minimum in Jogging.", "", "", equals,
                        "                                  JO                  ", equals}) +
          "\f\r\n");
}

TEST_F(AwardPages, CongratulationPageWithTheApplicant) {
  std::vector<HistoryEntry> dances;
  // 28 days in each of two months at 60 minutes give 56 * 60 = 3360 minutes, above the 3000
  // needed, and enough lines to overflow the first listing page.
  for (int day = 1; day <= 28; ++day) {
    for (int month = 3; month <= 4; ++month) {
      char date[8];
      std::snprintf(date, sizeof date, "260%d%02d", month, day);
      dances.push_back(Logged(date, 32, 60));
    }
  }
  // The loops above produce March and April in turn for each day. As YYMMDD text, the dates sort
  // in calendar order.
  std::sort(dances.begin(), dances.end(),
            [](const HistoryEntry& a, const HistoryEntry& b) { return a.EntryDate.View() < b.EntryDate.View(); });
  WriteMemberWith(4, "ABCDEFGHIJKLMNOPQRST", dances);
  reports::PrintAwardReport(con, store, kAerobicDance, 4, 4, "03/01/26", "12/31/26");
  const std::string& out = printer.printed;
  EXPECT_NE(out.find("\f\r\n" + kHeaderLine + "  2\r\n"), std::string::npos) << "56 entries: a second listing page";
  // The last page header in the output starts the result page, whatever number of listing pages
  // comes before it.
  const std::size_t result = out.rfind(kHeaderLine);
  ASSERT_NE(result, std::string::npos);
  const std::string page = out.substr(result);
  EXPECT_EQ(page.substr(0, 300),
            (kHeaderLine + "  3\r\n" +
             PrintedLines({"                             PRESIDENTIAL SPORTS AWARDS",
                           "                    START DATE: 03/01/26     END DATE: 07/01/26", "", "",
                           "CONGRATULATIONS!!!  You have fulfilled all of the requirements for the",
                           "Presidential Sports Award in AEROBIC DANCE", "", "",
                           "   name: ABCDEFGHIJKLMNOPQRST    age:  42    sex: F"}))
                .substr(0, 300));
  EXPECT_NE(page.find(PrintedLines({"address: 1 MAIN ST", "         ---------------------------"})), std::string::npos);
  // The last 85 characters are 80 asterisks, a line end of 2, a form feed and another line end of
  // 2.
  EXPECT_EQ(page.substr(page.size() - 85), std::string(80, '*') + "\r\n\f\r\n");
  // Splits the page at its line ends to check that no line is wider than 80 columns, even with a
  // name of 20 characters.
  for (const std::string line : page | std::views::split(std::string_view("\r\n")) |
                                    std::views::transform([](auto r) { return std::string(r.begin(), r.end()); })) {
    EXPECT_LE(line.size(), 80u) << line;
  }
}

// Two ways of building the same line must agree for any input: AwardEntryLine is held against
// AwardEntryLineByPieces, which serves as the reference, over 50000 random entries.
TEST(AwardEntryLine, ColumnsEqualThePiecesForEveryCode) {
  base::LineBuffer buffer;  // the report's line
  // A fixed seed, so that a failure comes back on the next run with the same entry.
  std::mt19937_64 random(24);
  // Values around the rounding of one decimal, such as 0.04, 0.05 and 999.94, and others too wide
  // for their column. The factor below spreads them from 0 to nearly twice the magnitude, and
  // about one in five turns negative.
  constexpr double kMagnitudes[] = {0, 0.04, 0.05, 1, 45, 999.94, 99999.96, 1e6, 1e20};
  const auto value = [&] {
    const double v = kMagnitudes[random() % std::size(kMagnitudes)] * static_cast<double>(random() % 1000) / 500.0;
    return Real6::FromDouble(random() % 5 == 0 ? -v : v);
  };
  for (int i = 0; i < 50000; ++i) {
    HistoryEntry e;
    std::string date;
    // Dates of 0 to 7 characters, blanks and slashes among them, so short, overlong and
    // meaningless dates are compared too.
    for (std::size_t n = random() % 8; n > 0; --n) date += "0123456789 /"[random() % 12];
    e.EntryDate = date;
    e.ExerciseCode = static_cast<std::int16_t>(1 + random() % 50);
    e.EntryField1 = value();
    e.EntryField2 = value();
    const std::string comment(random() % 30, 'c');
    // Copied into a string before the second call, because both calls are given the same buffer.
    const std::string by_pieces(reports::AwardEntryLineByPieces(e, comment, buffer));
    ASSERT_EQ(reports::AwardEntryLine(e, comment, buffer), by_pieces) << e.ExerciseCode << " '" << date << "'";
  }
}

TEST(AwardEntryLine, CommentsAreCutTo24Characters) {
  base::LineBuffer buffer;  // the report's line
  // The remark starts after 56 columns, so its 24 characters fill the line to exactly 80. A second
  // figure of 0 leaves its number blank but keeps the unit.
  const std::string line(reports::AwardEntryLine(Logged("260301", 1, 30, 0), "no credit, no mileage recorded", buffer));
  EXPECT_EQ(line, "260301  1 walk/jog/run        30.0 mins          miles  no credit, no mileage re");
  EXPECT_EQ(line.size(), 80u);
  // Games are printed as a whole number, while miles have one decimal.
  EXPECT_EQ(reports::AwardEntryLine(Logged("260301", 38, 45, 3), " ", buffer).substr(28, 26),
            "  45.0 mins        3 games");
}

// Code 47 has no second figure, so its column stays blank, and code 9 shows mph. The short name is
// padded so that the age stands in the same column as after a name of 20 characters.
TEST_F(AwardPages, ShortNameAndCrossTraining) {
  WriteMemberWith(5, "SHORT", {Logged("260301", 47, 50), Logged("260302", 9, 30, 12.5)});
  reports::PrintAwardReport(con, store, kCross, 5, 5, "03/01/26", "12/31/26");
  EXPECT_NE(printer.printed.find("260301 47 scuba-skin diving   50.0 mins                  \r\n"), std::string::npos);
  EXPECT_NE(printer.printed.find("260302  9 stat cycl-scrw dn   30.0 mins     12.5 mph     \r\n"), std::string::npos);
  EXPECT_NE(printer.printed.find("To submit for a Cross Training Presidential Sports Award:"), std::string::npos);
  EXPECT_NE(printer.printed.find("   name: SHORT                   age:  42    sex: F\r\n"), std::string::npos);
  EXPECT_EQ(printer.printed.find("CONGRATULATIONS"), std::string::npos);
}

TEST_F(AwardPages, ThreeUsersWithTwoFormFeedsBetweenThem) {
  WriteMemberWith(1, "ONE", {});
  WriteMemberWith(2, "TWO", {Logged("260301", 1, 30, 2)});
  WriteMemberWith(3, "THREE", {});
  std::filesystem::remove("vexa003.dat");  // a history without its master file: a page break only
  WriteMemberWith(4, "FOUR", {});
  reports::PrintAwardReport(con, store, kJogging, 1, 4, "03/01/26", "12/31/26");
  const std::string& out = printer.printed;
  // The 5 added characters are the page number in three places and the line end.
  EXPECT_EQ(out.substr(0, kHeaderLine.size() + 5 + kListingTop.size()), kHeaderLine + "  1\r\n" + kListingTop);
  EXPECT_NE(out.find(PrintedLines({"                    ***************************************",
                                   "                    *          No Available Data          *",
                                   "                    ***************************************"}) +
                     "\f\r\n" + kHeaderLine + "  2\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("You need 125 more miles"), std::string::npos) << "user 1: the full minimum";
  EXPECT_NE(out.find(std::string(80, '=') + "\r\n\f\r\n\f\r\n" + kHeaderLine + "  3\r\n"), std::string::npos)
      << "two form feeds between a result page and the next listing";
  // Users 1 and 2 take a listing and a result page each, pages 1 to 4. User 4 starts on page 5, so
  // the break for user 3 uses up no page number.
  EXPECT_NE(out.find("\f\r\n\f\r\n\f\r\n" + kHeaderLine + "  5\r\n"), std::string::npos)
      << "user 3 without a master file adds one page break";
  EXPECT_EQ(out.substr(out.size() - 3), "\f\r\n");
}

TEST_F(AwardPages, InputScreenShowsTheEndDate) {
  WriteMemberWith(1, "ONE", {Logged("950503", 1, 30, 2)});
  // The list opens on its first item, so category n is reached with n - 1 presses of Down.
  for (int i = 1; i < kJogging; ++i) device.QueueCode(key::kDown);
  device.QueueCode(key::kEnter);
  Type("1");
  Type("1");
  Type("010195");
  Type("123126");
  device.QueueCode('Y');
  device.QueueCode(key::kEsc);
  reports::AwardReport(con, SessionFromFile());
  // The end date is worked out from the start date typed. The entry logged on that very day must
  // then appear in the listing.
  EXPECT_TRUE(Saw(21, "START DATE  01/01/95 (MMDDYY)    END DATE  05/03/95"));
  EXPECT_NE(printer.printed.find("950503  1 walk/jog/run"), std::string::npos);
  // No key is left over, so the screens asked for exactly the answers queued above.
  EXPECT_EQ(device.Remaining(), 0u);
}

}  // namespace
