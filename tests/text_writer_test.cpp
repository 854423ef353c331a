/*
 * Checks console output by reading back the emulated screen's characters, attributes and cursor
 * after each call, with colours and cursor carried from one call to the next.
 */
#include "console/text_writer.h"

#include <gtest/gtest.h>

#include "console/screen.h"
#include "support/console_fixture.h"

namespace {

using testing_support::ConsoleTest;

TEST_F(ConsoleTest, ClearScreenUsesTheCurrentAttributeAndHomesTheCursor) {
  console::MoveCursor(40, 12);
  console::SetBackground(con, 1);
  console::SetTextColour(con, 14);
  console::ClearScreen(con);
  EXPECT_EQ(AttrAt(1, 1), 0x1E);
  EXPECT_EQ(AttrAt(80, 25), 0x1E);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
}

TEST_F(ConsoleTest, ColoursAndIntensity) {
  console::SetBackground(con, 1);
  console::SetTextColour(con, 143);
  // The attribute is background times 16 plus text colour, and 143 is 128 + 15, so its top bit
  // survives: 0x80 + 0x10 + 0x0F = 0x9F.
  EXPECT_EQ(con.text_attribute, 0x9F);
  console::SetTextColour(con, 7);
  console::HighIntensity(con);
  EXPECT_EQ(con.text_attribute, 0x1F);
  console::LowIntensity(con);
  EXPECT_EQ(con.text_attribute, 0x17);
  console::SetBackground(con, 0);
  EXPECT_EQ(con.text_attribute, 0x07);
}

TEST_F(ConsoleTest, TextAdvancesWrapsAndScrolls) {
  console::MoveCursor(78, 24);
  console::WriteText(con, "abcd");
  EXPECT_EQ(RowText(24, 78, 80), "abc");
  EXPECT_EQ(CharAt(1, 25), 'd');
  EXPECT_EQ(CursorColumn(), 2);
  EXPECT_EQ(CursorRow(), 25);
  // The line end on row 25 has no row below it, so everything moves up one: "abc" goes to row 23
  // and "de" to row 24.
  console::WriteLine(con, "e");
  EXPECT_EQ(RowText(24, 78, 80), "   ") << "scrolled one row";
  EXPECT_EQ(RowText(23, 78, 80), "abc");
  EXPECT_EQ(RowText(24, 1, 2), "de");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 25);
  console::WriteText(con, "x\a");
  EXPECT_EQ(device.beeps, 1);
}

TEST_F(ConsoleTest, ClearToLineEndFromTheCursor) {
  console::FillArea(1, 1, 80, 25, 7, 0, 'x');
  console::MoveCursor(70, 5);
  console::SetBackground(con, 1);
  console::ClearToLineEnd(con);
  // Column 69 keeps its x, and the 11 cells from the cursor's column 70 to 80 are blanked.
  EXPECT_EQ(RowText(5, 69, 80), "x           ");
  EXPECT_EQ(AttrAt(80, 5), 0x17);
  EXPECT_EQ(CharAt(1, 6), 'x');
}

}  // namespace
