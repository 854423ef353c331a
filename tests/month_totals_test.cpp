// A month's 16-bit totals held at their limit: a change to such a month
// counts the total again from the history, so that a typo of 99999 minutes
// logged and deleted leaves the month as its entries are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "exercise/history_totals.h"
#include "support/diary_fixture.h"

namespace {

using records::HistoryEntry;
using records::MasterRecord;

class MonthTotals : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    WritePasswordFile("BOSS", "N", 0, "");
    WriteUser(Member(7, "pw", "F", 150));
  }
  // Walking (code 1) or swimming (code 3) as the logging screen stores it.
  static HistoryEntry Log(const char* date, double minutes, int code = 1, double second = 1) {
    MasterRecord m = User(7);
    HistoryEntry e;
    e.EntryDate = date;
    e.ExerciseCode = static_cast<std::int16_t>(code);
    e.EntryField1 = base::Real6::FromDouble(minutes);
    e.EntryField2 = base::Real6::FromDouble(second);
    exercise::WorkOut(e, m.Weight);
    records::Store store;  // of a program of its own
    EXPECT_EQ(exercise::LogEntry(store, 7, e, m), exercise::UpdateOutcome::kDone);
    return e;
  }
  static void Delete(const HistoryEntry& e) {
    MasterRecord m;
    records::Store store;  // of a program of its own
    EXPECT_EQ(exercise::DeleteEntry(store, 7, e, m), exercise::UpdateOutcome::kDone);
  }
  // Every figure of the master record as the history gives it.
  static std::string Differences() {
    std::string text;
    const MasterRecord stored = User(7);
    for (const auto& d : exercise::DifferingTotals(exercise::TotalsFromHistory(stored, Entries(7)), stored)) {
      text += "month " + std::to_string(d.month) + " " + d.what + ": " + std::to_string(d.expected) +
              " != " + std::to_string(d.found) + "; ";
    }
    return text;
  }
};

TEST_F(MonthTotals, ATypoOfTheLargestTimeLoggedAndDeletedLeavesTheMonthAsItsEntries) {
  Log("260105", 25);
  const HistoryEntry typo = Log("260106", 99999);
  EXPECT_EQ(User(7).Totals.Minutes[0][0], exercise::kTotalLimit);
  Delete(typo);
  EXPECT_EQ(User(7).Totals.Minutes[0][0], 25);
  EXPECT_EQ(Differences(), "");
}

// Minutes of January's walks and swims: the total after the last is
// deleted, counted again where it stood at the limit, else subtracted.
TEST_F(MonthTotals, ATotalAtTheLimitIsCountedAgainOnEveryChange) {
  struct Case {
    const char* what;
    std::vector<double> logged;  // minutes, the last one deleted
    int code;
    double second;  // of every entry: miles of a walk, yards of a swim
    int left;       // the month's minutes afterwards
  };
  const Case cases[] = {
      {"the entries left still above the limit", {99999, 25}, 1, 2, exercise::kTotalLimit},
      {"two halves of the limit, yards too", {20000, 20000}, 3, 20000, 20000},
      {"a total below the limit: subtracted", {30, 40}, 1, 2, 30},
  };
  for (const Case& c : cases) {
    WriteUser(Member(7, "pw", "F", 150));
    HistoryEntry last;
    for (const double minutes : c.logged) last = Log("260110", minutes, c.code, c.second);
    Delete(last);
    const auto code = static_cast<std::size_t>(c.code - 1);
    EXPECT_EQ(User(7).Totals.Minutes[code][0], c.left) << c.what;
    if (c.code == 3) {
      EXPECT_EQ(User(7).Totals.Second[code][0], 20000) << c.what;
    }
    EXPECT_EQ(Differences(), "") << c.what;
  }
}

// After a year-end that closed the totals and kept the history, only what
// was logged since counts: the closed January stays out of the recount.
TEST_F(MonthTotals, TheRecountLeavesOutWhatAYearEndClosed) {
  Log("250120", 30000);
  exercise::ProcessYearEnd(store, "010226", false, true, [](int) {});
  Log("260105", 25);
  Delete(Log("260106", 99999));
  EXPECT_EQ(User(7).Totals.Minutes[0][0], 25);
  EXPECT_EQ(Differences(), "") << "the check reckons with the closing too";
}

}  // namespace
