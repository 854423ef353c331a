// A user whose files are not whole: opening the user says so on row 25,
// what is whole is shown all the same, and every update of the user is
// refused with that line, nothing written.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "console/key_reader.h"
#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "records/master_record.h"
#include "shell/history_screen.h"
#include "shell/logging_screen.h"
#include "shell/program.h"
#include "shell/users_screen.h"
#include "shell/year_end.h"
#include "support/diary_fixture.h"
#include "support/folder_bytes.h"
#include "support/power_loss.h"

namespace {

namespace key = console::key;
using records::HistoryEntry;
using records::MasterRecord;
using testing_support::FileBytes;
using testing_support::FolderState;
using testing_support::State;
using testing_support::WriteFileBytes;

constexpr const char* kLine = "the history of user 7 is damaged: see diary-check";

void CutTheHistory() {
  const std::vector<std::uint8_t> bytes = FileBytes("hist007.dat");
  WriteFileBytes("hist007.dat", {bytes.begin(), bytes.end() - 20});
}

void ChangeByte(const char* file, std::size_t at, std::uint8_t value) {
  std::vector<std::uint8_t> bytes = FileBytes(file);
  bytes.at(at) = value;
  WriteFileBytes(file, bytes);
}

struct Damage {
  const char* what;
  std::function<void()> make;
};

const Damage kDamages[] = {
    {"a record cut short at the end", CutTheHistory},
    {"an entry that does not read back",
     [] { ChangeByte("hist007.dat", 41 + records::history_offset::kEntryDate, 9); }},  // a date too long
    {"a master record that does not read back",
     [] { ChangeByte("vexa007.dat", records::master_offset::kUserName, 40); }},
};

class DamagedUser : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    WritePasswordFile("BOSS", "N", 0, "");
    Sound();
  }
  // User 7 with two entries, as the diary leaves them.
  static void Sound() {
    WriteUser(Member(7, "pw", "F", 150));
    for (const char* date : {"260105", "260106"}) {
      MasterRecord m = User(7);
      const HistoryEntry e = Entry(date);
      records::Store store;  // of a program of its own
      exercise::LogEntry(store, 7, e, m);
    }
  }
  static HistoryEntry Entry(const char* date) {
    HistoryEntry e;
    e.EntryDate = date;
    e.ExerciseCode = 4;
    e.EntryField1 = base::Real6::FromDouble(30);
    exercise::WorkOut(e, 150);
    return e;
  }
};

// The list shows what is whole; Enter on an entry deletes nothing.
TEST_F(DamagedUser, TheHistoryIsShownAndADeleteRefused) {
  for (const Damage& d : kDamages) {
    Sound();
    d.make();
    const FolderState damaged = State();
    device.seen.clear();
    Type("7");
    // The line, Enter on the newest entry, the line again, then leave.
    device.QueueCodes({key::kEnter, key::kEnter, key::kEnter, key::kEsc, key::kEsc});
    shell::HistoryScreen(con, SessionFromFile());
    EXPECT_EQ(device.Remaining(), 0u) << d.what;
    EXPECT_TRUE(Saw(25, kLine)) << d.what;
    EXPECT_TRUE(Saw(6, "  4 hockey/lacrosse")) << d.what;
    EXPECT_FALSE(Saw(13, "DELETE THE RECORD (Y/N) ? ")) << d.what << ": not even asked";
    EXPECT_EQ(State(), damaged) << d.what << ": nothing written";
  }
}

// Damage only the update finds (made after the screen opened the user) is
// refused all the same.
TEST_F(DamagedUser, DamageMadeMeanwhileIsRefusedByTheUpdate) {
  Type("7");
  device.before_key = [](std::size_t n) {
    if (n == 3) CutTheHistory();  // while the question waits
  };
  device.QueueCodes({key::kEnter, 'y', key::kEnter, key::kEsc, key::kEsc});
  shell::HistoryScreen(con, SessionFromFile());
  EXPECT_EQ(device.Remaining(), 0u);
  EXPECT_TRUE(Saw(25, kLine));
  EXPECT_EQ(Entries(7).size(), 1u) << "the entry cut short is not all there; the other stays";
}

// Logging, saving the user and importing into the user: each refused.
TEST_F(DamagedUser, NoOtherUpdateOfTheUserIsMade) {
  CutTheHistory();
  const FolderState damaged = State();
  Type("7");
  device.QueueCodes({key::kEnter, key::kEsc});  // the line, then Esc at the ID asked again
  shell::LoggingScreen(con, SessionFromFile());
  EXPECT_TRUE(Saw(25, kLine));

  device.seen.clear();
  Type("7");
  device.QueueCode(key::kEnter);  // the line
  device.QueueCodes({key::kAltD});
  Type("NEW NAME");
  for (int i = 0; i < 6; ++i) device.QueueCode(key::kEnter);
  Type("Y");
  device.QueueCodes({key::kEnter, key::kEsc});  // the line again, then Esc at the next ID
  shell::UsersScreen(con, SessionFromFile());
  EXPECT_EQ(device.Remaining(), 0u);
  EXPECT_TRUE(Saw(25, kLine));

  MasterRecord m = User(7);
  EXPECT_EQ(exercise::LogEntry(store, 7, Entry("260107"), m), exercise::UpdateOutcome::kUserDamaged);
  const exercise::ImportedEntries rows{{7, Entry("260107").Encode()}};
  for (const bool stored : {false, true}) {
    EXPECT_EQ(exercise::ImportEntries(store, rows, stored, [](int, const HistoryEntry&, const MasterRecord&) {}),
              (exercise::ImportRefusal{7, exercise::UpdateOutcome::kUserDamaged}))
        << (stored ? "an import" : "a dry run");
  }
  EXPECT_EQ(State(), damaged) << "nothing written";
}

// Logging on as the user says it too.
TEST_F(DamagedUser, LoggingOnSaysSo) {
  WritePasswordFile("BOSS", "Y", 0, "");
  CutTheHistory();
  Type("7");
  Type("pw");
  device.QueueCodes({key::kEnter, key::kEsc});  // the line, then Esc at the main menu
  EXPECT_EQ(shell::RunDiary(con, store), 0);
  EXPECT_TRUE(Saw(25, kLine));
}

// Year-end would rebuild the history and write the master record anew:
// a damaged user stops it before anything is changed, whichever kind of
// damage, and the screen says whose.
TEST_F(DamagedUser, YearEndStopsBeforeItChangesAnything) {
  const FolderState sound = State();
  for (const Damage& d : kDamages) {
    testing_support::WriteFolder(sound);
    d.make();
    const FolderState damaged = State();
    EXPECT_EQ(exercise::ProcessYearEnd(store, "123126", true, true, [](int) {}), 7) << d.what;
    EXPECT_EQ(State(), damaged) << d.what;
  }
  device.seen.clear();
  Type("123126");
  device.QueueCodes({'Y', 'Y', 'Y', 'Y', key::kEnter});  // removal, transfer, OK, the warning; the line
  shell::YearEndScreen(con, SessionFromFile());
  EXPECT_EQ(device.Remaining(), 0u);
  EXPECT_TRUE(Saw(25, kLine));
}

}  // namespace
