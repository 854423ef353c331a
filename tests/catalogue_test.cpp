/*
 * Checks the table of the fifty exercise codes and the screens that draw on it. The plain tests
 * run through the codes 1 to 50 and compare the table's rows with what the lookup functions return
 * for names, fields and totals. The console tests queue their keys first, then run a number field
 * or the code list menu and read the result from the screen. A changed width, row or range in the
 * table shows up here before it spoils a screen.
 */
#include "exercise/catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "exercise/exercise_table.h"

#include "console/key_reader.h"
#include "console/number_fields.h"
#include "shell/logging_screen.h"
#include "support/console_fixture.h"

namespace {

using exercise::FieldKind;
using testing_support::ConsoleTest;

// Each list pads or cuts a name to its width: a longer name in the table
// would be cut on the screen or the page without anyone noticing.
TEST(Catalogue, EveryNameFitsItsList) {
  // The pointer to member lets one loop check each name of a row against the width of the list
  // that shows it.
  struct Width {
    std::string_view list;
    std::string_view exercise::ExerciseNames::*name;
    std::size_t width;
  };
  const Width widths[] = {
      {"code list", &exercise::ExerciseNames::code_list, 26}, {"logging", &exercise::ExerciseNames::logging, 26},
      {"history", &exercise::ExerciseNames::history, 22},     {"totals", &exercise::ExerciseNames::totals, 25},
      {"reference", &exercise::ExerciseNames::reference, 20}, {"detail", &exercise::ExerciseNames::detail, 17},
      {"summary", &exercise::ExerciseNames::summary, 25},     {"listing", &exercise::ExerciseNames::listing, 17},
  };
  for (int code = 1; code <= 50; ++code) {
    const exercise::ExerciseRow& row = exercise::ExerciseOf(code);
    for (const Width& w : widths) EXPECT_LE((row.names.*w.name).size(), w.width) << w.list << " of code " << code;
    // The code stands right-aligned in two places before the name, as " 9" and "10".
    EXPECT_EQ(row.names.code_list.substr(0, 2), (code < 10 ? " " : "") + std::to_string(code)) << code;
    EXPECT_EQ(row.second == exercise::Second::None, !exercise::SecondField(code).has_value()) << code;
  }
}

TEST(Catalogue, FieldsOfEachCode) {
  // These 24 codes log minutes alone. The other 26 must each have a second field.
  const std::set<int> time_only = {4,  5,  7,  19, 20, 23, 24, 25, 26, 27, 29, 30,
                                   31, 32, 36, 37, 40, 41, 42, 43, 44, 46, 47, 49};
  for (int code = 1; code <= 50; ++code) {
    EXPECT_EQ(!exercise::SecondField(code).has_value(), time_only.count(code) == 1) << code;
    // Code 28 is the only one with an elevation, which comes on top of its second field, the
    // speed.
    EXPECT_EQ(exercise::HasElevationField(code), code == 28) << code;
    EXPECT_EQ(exercise::LoggingName(code).size(), 26u) << code;
  }
  EXPECT_EQ(exercise::SecondField(28)->kind, FieldKind::Speed);
  EXPECT_EQ(exercise::SecondField(28)->row, 12);
  EXPECT_EQ(exercise::EntryFieldOf(FieldKind::Elevation).row, 15);
  EXPECT_EQ(exercise::SecondField(3)->kind, FieldKind::Distance);
  EXPECT_EQ(exercise::SecondField(10)->high, 10);
  EXPECT_EQ(exercise::SecondField(13)->decimals, 0);
  EXPECT_EQ(exercise::SecondField(13)->row, 16);
  EXPECT_EQ(exercise::SecondField(50)->row, 18);
  EXPECT_EQ(exercise::SecondField(45)->row, 17);
  EXPECT_EQ(exercise::SecondField(11)->row, 14);
  EXPECT_EQ(exercise::SecondField(12)->row, 13);
  EXPECT_EQ(exercise::LoggingName(1), "walking/jogging/running   ");
  EXPECT_EQ(exercise::LoggingName(32), "aerobics/dance/water exerc");
  EXPECT_EQ(exercise::CodeListItem(9), " 9 stat cycl- scr down");
  EXPECT_EQ(exercise::SecondTotalKind(2), records::SecondTotal::RealMiles);
  EXPECT_EQ(exercise::SecondTotalKind(14), records::SecondTotal::Rounded);
  EXPECT_EQ(exercise::SecondTotalKind(8), records::SecondTotal::None);
  // Codes outside 1 to 50 are answered with no field or with a blank name of full width, so a
  // caller can show them without a check of its own.
  EXPECT_FALSE(exercise::SecondField(0).has_value());
  EXPECT_EQ(exercise::LoggingName(51), std::string(26, ' '));
}

TEST(Catalogue, PromptsFitTheirRows) {
  // The prompts fill consecutive rows from 9 on, so one added or moved would shift those below it
  // away from their entry fields.
  int row = 9;
  for (const exercise::PromptLine& p : exercise::kEntryPrompts) {
    EXPECT_EQ(p.row, row++);
    EXPECT_LE(p.text.size(), 80u);
  }
  EXPECT_EQ(exercise::kEntryPrompts[0].text, "TIME                           (MINUTES)");
}

TEST_F(ConsoleTest, LoadAboveTenIsRefusedWithTheRangeOfTheField) {
  const exercise::EntryField load = exercise::EntryFieldOf(FieldKind::Load);
  base::Real6 value;
  // 10.5 is above the load's limit of 10, so Enter brings up the error. The first Esc answers the
  // message and the second leaves the field.
  device.QueueCodes({'1', '0', '.', '5', console::key::kEnter, console::key::kEsc, console::key::kEsc});
  console::ReadReal(con, exercise::kFieldColumn, load.row, exercise::kFieldWidth, value, load.low, load.high, {});
  std::string message;
  // Index 5 is the first Esc, after four characters and Enter: the screen at that moment shows the
  // message, on the row below the field.
  for (int c = 1; c <= 80; ++c) message += static_cast<char>(device.seen.at(5).At(c, load.row + 1).ch);
  EXPECT_NE(message.find("Error value must be in the range 0.00 to 10.00 - press any key to resume"),
            std::string::npos);
}

TEST_F(ConsoleTest, CodeListMenuHasTheFiftyCodes) {
  console::MenuRecord menu;
  shell::BuildCodeListMenu(con, menu);
  const console::MenuLayout l = console::LayOutMenu(menu);
  EXPECT_EQ(l.menu.Count, 50);
  EXPECT_EQ(l.menu.HotKeyStyle, 0);
  EXPECT_EQ(l.left, 0);
  EXPECT_EQ(l.top, 5);
  // End jumps to the last item, so the choice returned must be 50.
  device.QueueCodes({console::key::kEnd, console::key::kEnter});
  const console::MenuResult chosen = console::RunMenu(con, menu, false, 1);
  EXPECT_EQ(chosen.choice, 50);
  EXPECT_EQ(chosen.outcome, 0);
  EXPECT_EQ(RowText(5, 6, 20), " 1 walk/jog/run");
  EXPECT_EQ(RowText(21, 29, 49), "50 horseshoe pitching");
}

}  // namespace
