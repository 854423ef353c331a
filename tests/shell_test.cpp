// The diary's start-up, login, menus, users screen and system password
// screen, driven with queued keys in a directory of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/key_reader.h"
#include "console/screen.h"
#include "records/history_file.h"
#include "records/logon_record.h"
#include "records/master_file.h"
#include "shell/program.h"
#include "shell/system_password_screen.h"
#include "shell/users_screen.h"
#include "support/diary_fixture.h"
#include "support/hex.h"
#include "support/temp_directory.h"

namespace {

namespace key = console::key;
using records::LogonRecord;
using records::MasterRecord;
using testing_support::FileBytes;

using ShellTest = testing_support::DiaryTest;

// The record starts with ID 5 and the password old, so finding 0 and BOSS in it afterwards shows
// that the login wrote them.
TEST_F(ShellTest, LoginWithTheSystemPasswordAsIdZero) {
  WritePasswordFile("BOSS", "Y", 5, "old");
  Type("0");
  Type("BOSS");
  device.QueueCode(key::kEsc);  // leave the main menu
  EXPECT_EQ(shell::RunDiary(con, store), 0);
  EXPECT_EQ(Logon().LogonUserId, 0);
  EXPECT_EQ(Logon().LogonPassword.View(), "BOSS");
  EXPECT_EQ(Logon().SystemPassword.View(), "BOSS");
  EXPECT_TRUE(Saw(24, "password"));
  EXPECT_EQ(RowText(1), std::string(80, ' ')) << "the screen is cleared at the end";
}

// The flag is a small y here, and passwords are asked for all the same. The three tries are an
// empty one, one in the wrong case and one cut short.
TEST_F(ShellTest, ThreeWrongPasswordsEndTheProgramAndKeepTheLastLogon) {
  WritePasswordFile("BOSS", "y", 5, "old");
  Type("0");
  Type("");  // an empty password does not open ID 0
  Type("boss");
  Type("BOS");
  EXPECT_EQ(shell::RunDiary(con, store), 0);
  EXPECT_EQ(Logon().LogonUserId, 5);
  EXPECT_EQ(Logon().LogonPassword.View(), "old");
  EXPECT_EQ(device.beeps, 2) << "the bell for the first two failures only";
  EXPECT_TRUE(Saw(24, "*** Invalid Password ***"));
  EXPECT_EQ(device.Remaining(), 0u);
  EXPECT_NE(RowText(1), std::string(80, ' ')) << "not cleared after the third failure";
}

TEST_F(ShellTest, PersonalPasswordNeedsTheMasterFileAndItsId) {
  WritePasswordFile("BOSS", "Y", 0, "BOSS");
  WriteUser(Member(3, "pw3"));
  MasterRecord wrong_id = Member(4, "pw4");
  wrong_id.UserId = 5;
  WriteMasterFile(4, wrong_id);
  struct Case {
    const char* id;
    const char* password;
    bool accepted;
  };
  // PW3 fails on its case, ID 9 has no master file, and ID 4's file holds the ID 5, so even its
  // right password is refused. The system password opens ID 3 and also ID 9, which has no file.
  const Case cases[] = {
      {"3", "pw3", true},  {"3", "PW3", false}, {"9", "pw3", false},
      {"9", "BOSS", true}, {"4", "pw4", false}, {"3", "BOSS", true},
  };
  for (const Case& c : cases) {
    // Sets the logon ID back to 0, so that a refused case is seen to leave it alone; the ID of the
    // last accepted case would otherwise still be there.
    WritePasswordFile("BOSS", "Y", 0, "BOSS");
    Type(c.id);
    Type(c.password);
    if (c.accepted) {
      device.QueueCode(key::kEsc);
    } else {
      // A refused password leaves two tries of the three; two more wrong ones end the program. An
      // accepted one needs only the Esc that leaves the main menu.
      Type("x");
      Type("y");
    }
    shell::RunDiary(con, store);
    EXPECT_EQ(Logon().LogonUserId, c.accepted ? std::stoi(c.id) : 0) << c.id << " " << c.password;
    EXPECT_EQ(device.Remaining(), 0u) << c.id << " " << c.password;
  }
}

TEST_F(ShellTest, EscAtTheIdOrThePasswordEndsTheProgram) {
  WritePasswordFile("BOSS", "Y", 2, "old");
  device.QueueCode(key::kEsc);
  EXPECT_EQ(shell::RunDiary(con, store), 0);
  Type("2");
  // The right mouse button counts as Esc, here at the password and not at the ID. The two runs
  // together cover both fields.
  device.QueueCode(key::kRightButton);
  EXPECT_EQ(shell::RunDiary(con, store), 0);
  EXPECT_EQ(Logon().LogonUserId, 2);
}

TEST_F(ShellTest, WithoutLoginAKeyLeadsToTheMainMenu) {
  // A blank flag asks for no login, so the first key only leaves the opening screen and the second
  // is already a menu choice.
  WritePasswordFile("BOSS", " ", 7, "pw");
  device.QueueCode('x');
  device.QueueCode('6');  // EXIT TO DOS
  EXPECT_EQ(shell::RunDiary(con, store), 0);
  EXPECT_TRUE(Saw(24, "hit any 'key' to continue"));
  EXPECT_TRUE(Saw(9, "MAIN MENU"));
  EXPECT_EQ(Logon().LogonUserId, 7) << "the logon record is not changed";
}

TEST_F(ShellTest, MenusRememberTheChoiceAndMaintenanceOpensOnItsFirstItem) {
  WritePasswordFile("BOSS", "N", 0, "");
  device.QueueCode(key::kEnter);
  device.QueueCodes({'5', key::kDown, key::kEsc});  // maintenance, move to item 2, leave
  device.QueueCodes({key::kEnter});                 // main menu again: item 5 is highlighted
  device.QueueCodes({key::kEsc, key::kEsc});        // maintenance on item 1 again; then leave both
  shell::RunDiary(con, store);
  // Main menu rows 12..17, the marker in column 26.
  const auto& back = device.seen.at(4);
  // The device keeps one frame for each key read, counted from 0, so frame 4 is what the fifth
  // key, the Enter after the Esc, found on the screen. Item 5 is on row 12 + 5 - 1 = 16, and
  // character 16 is the marker.
  EXPECT_EQ(back.At(26, 16).ch, 16) << "item 5 highlighted when the main menu comes back";
  const auto& reopened = device.seen.at(5);
  EXPECT_EQ(reopened.At(35, 14).ch, 16) << "the maintenance menu on item 1";
}

TEST_F(ShellTest, ProductBulletinsWaitForAKey) {
  WritePasswordFile("BOSS", "N", 0, "");
  // Enter leaves the opening screen, the first 5 opens maintenance and the second the bulletins, q
  // is the awaited key, and the two Esc leave the menus.
  device.QueueCodes({key::kEnter, '5', '5', 'q', key::kEsc, key::kEsc});
  shell::RunDiary(con, store);
  EXPECT_TRUE(Saw(2, "PRODUCT BULLETINS"));
  EXPECT_TRUE(Saw(24, "hit any 'key' to continue"));
  EXPECT_EQ(device.Remaining(), 0u);
  // Two notices: rows 4 to 6, then 9 to 19; rows 7, 8 and 20 empty.
  const auto bulletins = std::find_if(device.seen.begin(), device.seen.end(), [](const platform::Frame& f) {
    return f.At(31, 2).ch == 'P' && f.At(32, 2).ch == 'R';
  });
  ASSERT_NE(bulletins, device.seen.end());
  for (int row = 4; row <= 20; ++row) {
    bool empty = true;
    for (int c = 1; c <= 80; ++c) empty = empty && bulletins->At(c, row).ch == ' ';
    EXPECT_EQ(empty, row == 7 || row == 8 || row == 20) << "row " << row;
  }
  EXPECT_EQ(bulletins->At(1, 4).ch, '*');
  EXPECT_EQ(bulletins->At(1, 9).ch, '*');
}

TEST_F(ShellTest, NewUserCreatesBothFiles) {
  WritePasswordFile("BOSS", "N", 0, "");
  Type("7");
  // The x is no valid sex and is refused, so f answers the same question again; ten values
  // therefore fill nine fields and the save question.
  for (const char* value : {"pw", "ANN LEE", "1 MAIN ST", "TOWN, ST", "12345", "x", "f", "130", "40", "y"}) Type(value);
  device.QueueCode(key::kEsc);  // at the ID of the next pass
  shell::UsersScreen(con, SessionFromFile());
  // Texts are stored as a length byte and then their characters, so pw is 02 70 77; numbers have
  // the low byte first, so 130 is 82 00 and 40 is 28 00. The sex stays the small f that was typed.
  const auto expected = testing_support::ExpectedBytes(2111)
                            .At(0, "07 00")
                            .At(2, "02 70 77")
                            .At(12, "07 41 4E 4E 20 4C 45 45")
                            .At(33, "09 31 20 4D 41 49 4E 20 53 54")
                            .At(59, "08 54 4F 57 4E 2C 20 53 54")
                            .At(85, "05 31 32 33 34 35")
                            .At(111, "01 66")
                            .At(113, "82 00")
                            .At(115, "28 00")
                            .Bytes();
  EXPECT_EQ(FileBytes("vexa007.dat"), expected);
  // A new user's history is 41 bytes long and starts with 01 00.
  EXPECT_EQ(FileBytes("hist007.dat"), testing_support::ExpectedBytes(41).At(0, "01 00").Bytes());
  EXPECT_TRUE(Saw(24, "OK (Y) OR (D) TO DELETE ?"));
  EXPECT_FALSE(Saw(5, "pw")) << "the personal password is never shown";
  EXPECT_TRUE(Saw(5, "PPW     \x0F\x0F "));
  EXPECT_EQ(device.Remaining(), 0u);
}

TEST_F(ShellTest, SavingAnExistingUserKeepsEveryTotal) {
  WritePasswordFile("BOSS", "N", 0, "");
  MasterRecord m = Member(12, "pw");
  // Gives the months values that differ, so that a total lost or moved to another month would show
  // in the comparison of the whole record.
  for (std::size_t i = 0; i < 12; ++i) {
    m.AerobicPoints[i] = base::Real6::FromDouble(10.5 * static_cast<double>(i));
    m.FitnessLevel[i] = static_cast<std::int16_t>(i % 7);
    m.Totals.Minutes[0][i] = static_cast<std::int16_t>(100 + i);
    m.Totals.Miles[1][i] = base::Real6::FromDouble(2.25 * static_cast<double>(i));
  }
  m.TestFitnessLevel = 3;
  WriteUser(m);
  Type("12");
  // Enter keeps the password, and Alt-D empties the name field so that BOB replaces the old name
  // instead of joining it.
  device.QueueCodes({key::kEnter, key::kAltD});
  Type("BOB");
  for (int i = 0; i < 6; ++i) device.QueueCode(key::kEnter);
  Type("Y");
  device.QueueCode(key::kEsc);
  shell::UsersScreen(con, SessionFromFile());
  MasterRecord expected = m;
  expected.UserName = "BOB";
  EXPECT_EQ(User(12), expected);
  // Month i is on row 12 + i. February, i = 1, shows 10.5 points and level 1; December, i = 11,
  // shows 10.5 * 11 = 115.5 points and level 11 % 7 = 4, followed by the test level 3.
  EXPECT_TRUE(Saw(13, "FEB        0.0     10.5               0.0              0     1"));
  EXPECT_TRUE(Saw(23, "DEC        0.0    115.5               0.0              0     4         3"));
}

TEST_F(ShellTest, DeletingNeedsDTwice) {
  WritePasswordFile("BOSS", "N", 0, "");
  WriteUser(Member(8, "pw"));
  // Opens user 8 and passes all eight fields unchanged, from the password to the second number,
  // which leads to the save question.
  const auto through_fields = [this] {
    Type("8");
    for (int i = 0; i < 8; ++i) device.QueueCode(key::kEnter);
  };
  through_fields();
  Type("D");
  Type("x");  // anything but D keeps the user
  // After the refused deletion the screen is back at the ID, so the same user is opened again;
  // this time a small d and a large D delete it.
  through_fields();
  Type("d");
  Type("D");
  device.QueueCode(key::kEsc);
  shell::UsersScreen(con, SessionFromFile());
  EXPECT_FALSE(std::filesystem::exists("vexa008.dat"));
  EXPECT_FALSE(std::filesystem::exists("hist008.dat"));
  EXPECT_EQ(device.beeps, 2) << "the bell at each delete question";
  EXPECT_TRUE(Saw(24, "DELETE (D) ?"));
}

// A master file whose stored ID is not the one in its name: saving and
// deleting touch only the files of the ID that was opened.
TEST_F(ShellTest, StoredIdThatDiffersFromTheNameNeverReachesAnotherUser) {
  WritePasswordFile("BOSS", "N", 0, "");
  WriteUser(Member(12, "pw12"));
  const std::vector<std::uint8_t> twelve = FileBytes("vexa012.dat");
  // 12 is the ID of another user who exists, and -1 is no user's ID; written with three places it
  // would give the file name checked below.
  for (int stored : {12, -1}) {
    MasterRecord odd = Member(7, "pw7");
    odd.UserId = static_cast<std::int16_t>(stored);
    // Makes the history file as well, which the deletion at the end of the previous round removed;
    // the next line then replaces only the master file.
    WriteUser(Member(7, "pw7"));
    WriteMasterFile(7, odd);
    Type("7");
    for (int i = 0; i < 8; ++i) device.QueueCode(key::kEnter);
    Type("y");
    device.QueueCode(key::kEsc);
    shell::UsersScreen(con, SessionFromFile());
    EXPECT_EQ(User(7).UserId, 7) << "stored " << stored;
    EXPECT_EQ(FileBytes("vexa012.dat"), twelve);
    EXPECT_FALSE(std::filesystem::exists("vexa-01.dat"));

    // The save has put the right ID 7 into the file, so the odd record is written again for the
    // deletion to meet it too.
    WriteMasterFile(7, odd);
    Type("7");
    for (int i = 0; i < 8; ++i) device.QueueCode(key::kEnter);
    Type("D");
    Type("D");
    device.QueueCode(key::kEsc);
    shell::UsersScreen(con, SessionFromFile());
    EXPECT_FALSE(std::filesystem::exists("vexa007.dat"));
    EXPECT_FALSE(std::filesystem::exists("hist007.dat"));
    EXPECT_EQ(FileBytes("vexa012.dat"), twelve);
    EXPECT_TRUE(std::filesystem::exists("hist012.dat"));
  }
}

// A password field starts empty: a shorter new password is stored exactly
// as typed, and Enter on the empty field keeps the stored one.
TEST_F(ShellTest, PasswordsAreReplacedWholeOrKept) {
  WritePasswordFile("longpass1", "N", 0, "");
  WriteUser(Member(6, "pw6"));
  // The second pair depends on the first: the empty answer must keep the xy just stored, not the
  // pw6 from the start.
  for (const auto& [typed, stored] : std::vector<std::pair<std::string, std::string>>{{"xy", "xy"}, {"", "xy"}}) {
    Type("6");
    Type(typed);
    for (int i = 0; i < 7; ++i) device.QueueCode(key::kEnter);
    Type("y");
    device.QueueCode(key::kEsc);
    shell::UsersScreen(con, SessionFromFile());
    EXPECT_EQ(User(6).PersonalPassword.View(), stored) << "typed '" << typed << "'";
  }
  // The same for the system password, where ab replaces a much longer one and must leave nothing
  // of it behind. Here N answers the flag and Y confirms.
  for (const auto& [typed, stored] : std::vector<std::pair<std::string, std::string>>{{"ab", "ab"}, {"", "ab"}}) {
    Type(typed);
    Type("N");
    device.QueueCode('Y');
    shell::SystemPasswordScreen(con, SessionFromFile());
    EXPECT_EQ(Logon().SystemPassword.View(), stored) << "typed '" << typed << "'";
    EXPECT_EQ(device.Remaining(), 0u);
  }
  EXPECT_TRUE(Saw(4, "SYSTEM PASSWORD \x0F\x0F      ")) << "one mask character per character";
}

TEST_F(ShellTest, UpInThePasswordGoesBackToTheId) {
  WritePasswordFile("BOSS", "N", 0, "");
  WriteUser(Member(8, "pw8"));
  WriteUser(Member(9, "pw9"));
  Type("8");
  device.QueueCode(key::kUp);  // from the password back to the ID
  // The ID field still holds the 8, so it is emptied before the 9 is typed.
  device.QueueCode(key::kAltD);
  Type("9");
  device.QueueCode(key::kAltD);
  Type("new");
  // Passes the seven fields after the password. Only user 9 is saved; user 8 was opened and left
  // before the save question, so its password stays.
  for (int i = 0; i < 7; ++i) device.QueueCode(key::kEnter);
  Type("y");
  device.QueueCode(key::kEsc);
  shell::UsersScreen(con, SessionFromFile());
  EXPECT_EQ(User(8).PersonalPassword.View(), "pw8");
  EXPECT_EQ(User(9).PersonalPassword.View(), "new");
}

TEST_F(ShellTest, WithoutFullAccessOnlyTheOwnRecordOnce) {
  WritePasswordFile("BOSS", "Y", 8, "pw8");
  WriteUser(Member(8, "pw8"));
  WriteUser(Member(9, "pw9"));
  // The first key already goes to the password field: without full access no ID is asked for, and
  // the record of the logon ID 8 is opened directly.
  device.QueueCode(key::kAltD);
  // Queued as bare text with no Enter, so the Up arrives while the field is still being edited.
  device.QueueText("PW");
  device.QueueCode(key::kUp);  // reads the record again: the change is dropped
  for (int i = 0; i < 8; ++i) device.QueueCode(key::kEnter);
  Type("y");
  // No Esc is queued after the y, because the screen does not come back to ask for another ID.
  shell::UsersScreen(con, SessionFromFile());
  EXPECT_EQ(device.Remaining(), 0u) << "the screen ended after one answer";
  EXPECT_EQ(User(8).PersonalPassword.View(), "pw8");
  EXPECT_EQ(User(9).PersonalPassword.View(), "pw9");
}

TEST_F(ShellTest, SexIsAskedUntilItIsMOrF) {
  WritePasswordFile("BOSS", "N", 0, "");
  Type("5");
  // Leaves the password, the name and the three address fields of a new user empty, which brings
  // the sex question next.
  for (int i = 0; i < 5; ++i) device.QueueCode(key::kEnter);
  Type("x");  // refused: asked again
  Type("M");
  Type("1");
  Type("2");
  Type("y");
  device.QueueCode(key::kEsc);
  shell::UsersScreen(con, SessionFromFile());
  EXPECT_EQ(User(5).Sex.View(), "M");
}

TEST_F(ShellTest, SystemPasswordAndRequireFlagAreSaved) {
  // With the flag N the screen opens for ID 4 as well; the same ID is refused where the flag is Y.
  WritePasswordFile("BOSS", "N", 4, "pw4");
  device.QueueCode(key::kAltD);
  Type("NEW");
  Type("Y");
  device.QueueCode(key::kEnter);
  shell::SystemPasswordScreen(con, SessionFromFile());
  EXPECT_EQ(Logon().SystemPassword.View(), "NEW");
  EXPECT_EQ(Logon().RequirePasswords.View(), "Y");
  EXPECT_EQ(Logon().LogonUserId, 4);
  EXPECT_EQ(Logon().LogonPassword.View(), "pw4");
  // Columns 17 to 25 are nine characters: three masks for NEW and six blanks, the first of which
  // covers the fourth mask of BOSS.
  EXPECT_EQ(RowText(4, 17, 25), "\x0F\x0F\x0F      ") << "shown masked; the shorter password wipes the longer one";
  EXPECT_TRUE(con.cursor_at_start) << "from this screen on, fields start at position 1";
}

TEST_F(ShellTest, SystemPasswordNotConfirmedChangesNothing) {
  WritePasswordFile("BOSS", "N", 4, "pw4");
  const std::vector<std::uint8_t> before = FileBytes("vexapw.dat");
  device.QueueCode(key::kAltD);
  Type("NEW");
  Type("Y");
  // Both fields are already filled in when the question comes, so comparing the whole file shows
  // that nothing is written before the answer.
  device.QueueCode('n');
  shell::SystemPasswordScreen(con, SessionFromFile());
  EXPECT_EQ(FileBytes("vexapw.dat"), before);
}

TEST_F(ShellTest, ReservedScreenRefusesWithoutTheSystemPassword) {
  WritePasswordFile("BOSS", "Y", 4, "pw4");
  const std::vector<std::uint8_t> before = FileBytes("vexapw.dat");
  // The only key needed is the one that leaves the refusal; no field is ever offered.
  device.QueueCode('k');
  shell::SystemPasswordScreen(con, SessionFromFile());
  EXPECT_TRUE(Saw(12, "*** User Not Logged On With System Password ***"));
  EXPECT_EQ(RowText(24, 1, 25), "hit any 'key' to continue");
  EXPECT_EQ(device.beeps, 1);
  EXPECT_EQ(FileBytes("vexapw.dat"), before);
}

}  // namespace

namespace {

// A run's rights are its own session's: another run logging on with the
// system password, which writes the password file, gives this one none.
TEST_F(ShellTest, ARunKeepsTheRightsOfItsOwnLogon) {
  WritePasswordFile("BOSS", "Y", 4, "pw4");
  // A copy, although SessionFromFile returns a reference, so that the later call for boss cannot
  // change the session this run holds.
  records::Session personal = SessionFromFile();
  WritePasswordFile("BOSS", "Y", 0, "BOSS");  // another diary's logon
  const std::vector<std::uint8_t> before = FileBytes("vexapw.dat");
  device.QueueCode('k');
  shell::SystemPasswordScreen(con, personal);
  EXPECT_TRUE(Saw(12, "*** User Not Logged On With System Password ***"));
  EXPECT_EQ(FileBytes("vexapw.dat"), before);
  // And the other way round: a run of the person in charge keeps full access.
  records::Session boss = SessionFromFile();
  // Now the file names ID 4 while boss still holds the logon with ID 0; the screen opens, so it
  // goes by the session it is given and not by the file.
  WritePasswordFile("BOSS", "Y", 4, "pw4");
  device.QueueCode(key::kEsc);
  shell::SystemPasswordScreen(con, boss);
  EXPECT_TRUE(Saw(4, "SYSTEM PASSWORD"));
  EXPECT_FALSE(personal.FullAccess());
  EXPECT_TRUE(boss.FullAccess());
}

// The system password screen changes its own session with the file.
TEST_F(ShellTest, SavedSystemPasswordIsTheSessionsToo) {
  WritePasswordFile("BOSS", "N", 0, "");
  records::Session session = SessionFromFile();
  device.QueueCode(key::kAltD);
  Type("NEW");
  Type("Y");
  device.QueueCode(key::kEnter);
  shell::SystemPasswordScreen(con, session);
  EXPECT_EQ(session.logon.SystemPassword.View(), "NEW");
  EXPECT_EQ(session.logon.RequirePasswords.View(), "Y");
  // Compares the whole logon record with the one read back, so that a field changed only in the
  // file or only in the session would show.
  EXPECT_EQ(session.logon, Logon());
}

}  // namespace
