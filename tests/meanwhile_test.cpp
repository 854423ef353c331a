// Updates made against the files as they are when the update runs, not as
// a screen read them before: what another run changed meanwhile stays.
#include "exercise/data_updates.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "console/key_reader.h"
#include "exercise/entry_totals.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "shell/history_screen.h"
#include "support/diary_fixture.h"
#include "support/temp_directory.h"

namespace {

using exercise::UpdateOutcome;
using records::HistoryEntry;
using records::MasterRecord;
using testing_support::FolderState;
using testing_support::State;

class Meanwhile : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    WriteUser(Member(7, "pw", "M", 150));
  }
  // Logs as the logging screen of another run would.
  static HistoryEntry Log(const char* date, int code = 4, double minutes = 30) {
    records::Store store;  // of a program of its own
    MasterRecord m = User(7);
    HistoryEntry e;
    e.EntryDate = date;
    e.ExerciseCode = static_cast<std::int16_t>(code);
    e.EntryField1 = base::Real6::FromDouble(minutes);
    exercise::WorkOut(e, m.Weight);
    EXPECT_EQ(exercise::LogEntry(store, 7, e, m), UpdateOutcome::kDone);
    return e;
  }
};

TEST_F(Meanwhile, SaveWritesOnlyTheChangedFieldsOntoTheCurrentRecord) {
  const MasterRecord shown = User(7);  // the users screen reads the record
  Log("260301");                       // another run logs, and changes the password
  Log("260302");
  MasterRecord other = User(7);
  other.PersonalPassword = "new";
  ASSERT_EQ(exercise::SaveUser(store, 7, other, User(7), true), UpdateOutcome::kDone);
  const MasterRecord logged = User(7);

  MasterRecord edited = shown;  // this person changes the name only
  edited.UserName = "RENAMED";
  ASSERT_EQ(exercise::SaveUser(store, 7, edited, shown, true), UpdateOutcome::kDone);
  const MasterRecord saved = User(7);
  EXPECT_EQ(saved.UserName.View(), "RENAMED");
  EXPECT_EQ(saved.PersonalPassword.View(), "new") << "an unchanged field keeps what another run saved";
  EXPECT_EQ(saved.AerobicPoints, logged.AerobicPoints) << "the totals logged meanwhile stay";
  EXPECT_EQ(saved.Totals.Minutes[3][2], 60);
}

TEST_F(Meanwhile, ANewUserCreatedMeanwhileIsChangedNotReplaced) {
  MasterRecord shown = records::ClearedMasterRecord("");
  shown.UserId = 8;
  MasterRecord edited = shown;
  edited.UserName = "MINE";
  edited.Weight = 120;
  MasterRecord theirs = shown;
  theirs.UserName = "THEIRS";
  theirs.Age = 40;
  ASSERT_EQ(exercise::SaveUser(store, 8, theirs, shown, false), UpdateOutcome::kDone);
  bool created = false;
  ASSERT_EQ(exercise::SaveUser(store, 8, edited, shown, false, &created), UpdateOutcome::kDone);
  EXPECT_TRUE(created);
  EXPECT_EQ(User(8).UserName.View(), "MINE");
  EXPECT_EQ(User(8).Weight, 120);
  EXPECT_EQ(User(8).Age, 40) << "what the other run entered and this one left alone stays";
}

TEST_F(Meanwhile, DeleteFindsTheShownEntryByItsContent) {
  Log("260310");
  const HistoryEntry shown = Log("260320", 1, 40);
  Log("260330");
  // Another run logs two entries dated before it: its place in the file moves.
  Log("260301");
  Log("260302");
  MasterRecord m;
  ASSERT_EQ(exercise::DeleteEntry(store, 7, shown, m), UpdateOutcome::kDone);
  std::vector<std::string> dates;
  for (const HistoryEntry& e : Entries(7)) dates.push_back(e.EntryDate.Str());
  EXPECT_EQ(dates, (std::vector<std::string>{"260301", "260302", "260310", "260330"}));
  EXPECT_EQ(m, User(7));
  EXPECT_EQ(User(7).Totals.Minutes[0][2], 0) << "the deleted walk taken out of March";

  // Deleted by another run already: nothing happens.
  const FolderState before = State();
  EXPECT_EQ(exercise::DeleteEntry(store, 7, shown, m), UpdateOutcome::kEntryGone);
  EXPECT_EQ(State(), before);
  EXPECT_EQ(exercise::OutcomeText(UpdateOutcome::kEntryGone), "This entry has been deleted by another user");
}

TEST_F(Meanwhile, AUserDeletedMeanwhileIsNotMadeAgain) {
  const MasterRecord shown = User(7);
  const HistoryEntry logged = Log("260301");
  exercise::DeleteUser(store, 7);
  const FolderState gone = State();
  MasterRecord m = shown;
  EXPECT_EQ(exercise::LogEntry(store, 7, logged, m), UpdateOutcome::kUserGone);
  EXPECT_EQ(exercise::DeleteEntry(store, 7, logged, m), UpdateOutcome::kUserGone);
  EXPECT_EQ(exercise::SaveUser(store, 7, shown, shown, true), UpdateOutcome::kUserGone);
  const exercise::ImportedEntries rows{{7, logged.Encode()}};
  EXPECT_EQ(exercise::ImportEntries(store, rows, true, [](int, const HistoryEntry&, const MasterRecord&) {}),
            (exercise::ImportRefusal{7, UpdateOutcome::kUserGone}));
  EXPECT_EQ(State(), gone) << "nothing made again";
  EXPECT_EQ(exercise::OutcomeText(UpdateOutcome::kUserGone), "This user has been deleted by another user");
}

// The history list shown, then another run logs two entries dated before
// the highlighted one: Enter and Y delete the entry that was shown.
TEST_F(Meanwhile, TheListsEntryIsDeletedAfterOthersWereInsertedBeforeIt) {
  WritePasswordFile("BOSS", "N", 0, "");
  Log("260310");
  Log("260320", 1, 40);
  Log("260330");
  Type("7");
  device.QueueCodes({console::key::kDown, console::key::kEnter, 'y', console::key::kEsc, console::key::kEsc});
  device.before_key = [](std::size_t n) {
    if (n != 3) return;  // the list is on the screen, the second entry highlighted
    Log("260301");
    Log("260302");
  };
  shell::HistoryScreen(con, SessionFromFile());
  std::vector<std::string> dates;
  for (const HistoryEntry& e : Entries(7)) dates.push_back(e.EntryDate.Str());
  EXPECT_EQ(dates, (std::vector<std::string>{"260301", "260302", "260310", "260330"}));
}

// Two terminals: the list shows 260330 on top, another run logs an entry
// dated after it (the history grows in place), Enter and Y here: the entry
// shown is deleted, the other run's entry stays.
TEST_F(Meanwhile, TheListsEntryIsDeletedAfterAnotherAppendedOne) {
  WritePasswordFile("BOSS", "N", 0, "");
  Log("260310");
  Log("260320", 1, 40);
  Log("260330");
  Type("7");
  device.QueueCodes({console::key::kEnter, 'y', console::key::kEsc, console::key::kEsc});
  device.before_key = [](std::size_t n) {
    if (n == 2) Log("261231");  // the list is on the screen, 260330 highlighted
  };
  shell::HistoryScreen(con, SessionFromFile());
  EXPECT_TRUE(Saw(6, "   261231")) << "the list shows the other run's entry at the next key";
  EXPECT_TRUE(Saw(7, "\x10  260330")) << "the highlight stays on the entry it was on";
  std::vector<std::string> dates;
  for (const HistoryEntry& e : Entries(7)) dates.push_back(e.EntryDate.Str());
  EXPECT_EQ(dates, (std::vector<std::string>{"260310", "260320", "261231"}));
}

// The list and the month line follow the files: another run's delete
// shows at the next key, which then acts on the list as it is now; this
// screen's own delete puts the month's new totals on row 24.
TEST_F(Meanwhile, TheListAndItsMonthLineFollowTheFiles) {
  WritePasswordFile("BOSS", "N", 0, "");
  Log("260110");
  Log("260120", 1, 40);
  const HistoryEntry newest = Log("260130");
  Type("7");
  // Down to 260120; another run deletes 260130; Down: 260110.
  device.QueueCodes({console::key::kDown, console::key::kDown});
  // F1, January, back to the list's top; Enter and Y delete 260120.
  device.QueueCodes({console::key::kF1, console::key::kEnter, console::key::kEsc, console::key::kEnter, 'y'});
  device.QueueCodes({console::key::kEsc, console::key::kEsc});
  device.before_key = [&newest, this](std::size_t n) {
    if (n != 3) return;
    MasterRecord m;
    EXPECT_EQ(exercise::DeleteEntry(store, 7, newest, m), UpdateOutcome::kDone);
  };
  shell::HistoryScreen(con, SessionFromFile());
  EXPECT_TRUE(Saw(7, "\x10  260110"));
  std::vector<std::string> dates;
  for (const HistoryEntry& e : Entries(7)) dates.push_back(e.EntryDate.Str());
  EXPECT_EQ(dates, (std::vector<std::string>{"260110"}));
  const MasterRecord m = User(7);
  EXPECT_TRUE(Saw(24, "January   Fitness Level " + base::IntText(m.FitnessLevel[0]) + "   " +
                          base::FixedText(m.AerobicPoints[0].Value(), 6, 1) +
                          base::FixedText(m.CaloriesBurned[0].Value(), 8, 1)));
}

// Another run deletes the highlighted entry, while the list waits for a
// key or while the question does: Enter (or Y) says so, in view on a
// terminal of 24 rows too, deletes nothing else, and leaves the highlight
// where the entry was.
class DeletedMeanwhile : public Meanwhile, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(DeletedMeanwhile, IsSaidAndItsNeighbourKept) {
  WritePasswordFile("BOSS", "N", 0, "");
  Log("260110");
  const HistoryEntry tennis = Log("260120", 40, 30);
  Log("260130");
  Type("7");
  // Down to 260120, Enter, Y; the message taken by the next key; Esc, Esc.
  device.QueueCodes(
      {console::key::kDown, console::key::kEnter, 'y', console::key::kDown, console::key::kEsc, console::key::kEsc});
  device.before_key = [&tennis, this](std::size_t n) {
    if (n != GetParam()) return;
    MasterRecord m;
    EXPECT_EQ(exercise::DeleteEntry(store, 7, tennis, m), UpdateOutcome::kDone);
  };
  shell::HistoryScreen(con, SessionFromFile());
  EXPECT_TRUE(SawAt24Rows(25, "This entry has been deleted by another user"));
  std::vector<std::string> dates;
  for (const HistoryEntry& e : Entries(7)) dates.push_back(e.EntryDate.Str());
  EXPECT_EQ(dates, (std::vector<std::string>{"260110", "260130"}));
  EXPECT_TRUE(Saw(7, "\x10  260110")) << "the highlight where the entry was";
}

// Before the Enter that asks, and before the Y that answers.
INSTANTIATE_TEST_SUITE_P(WhileTheListOrTheQuestionWaits, DeletedMeanwhile, ::testing::Values(3, 4));

}  // namespace
