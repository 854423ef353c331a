#include "console/text_writer.h"

#include <gtest/gtest.h>

#include "console/screen.h"
#include "support/console_fixture.h"

namespace {

using testing_support::ConsoleTest;

TEST_F(ConsoleTest, ClearScreenUsesTheCurrentAttributeAndHomesTheCursor) {
  console::MoveCursor(40, 12);
  console::SetBackground(1);
  console::SetTextColour(14);
  console::ClearScreen();
  EXPECT_EQ(AttrAt(1, 1), 0x1E);
  EXPECT_EQ(AttrAt(80, 25), 0x1E);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
}

TEST_F(ConsoleTest, ColoursAndIntensity) {
  console::SetBackground(1);
  console::SetTextColour(143);
  EXPECT_EQ(console::CurrentTextAttribute, 0x9F);
  console::SetTextColour(7);
  console::HighIntensity();
  EXPECT_EQ(console::CurrentTextAttribute, 0x1F);
  console::LowIntensity();
  EXPECT_EQ(console::CurrentTextAttribute, 0x17);
  console::SetBackground(0);
  EXPECT_EQ(console::CurrentTextAttribute, 0x07);
}

TEST_F(ConsoleTest, TextAdvancesWrapsAndScrolls) {
  console::MoveCursor(78, 24);
  console::WriteText("abcd");
  EXPECT_EQ(RowText(24, 78, 80), "abc");
  EXPECT_EQ(CharAt(1, 25), 'd');
  EXPECT_EQ(CursorColumn(), 2);
  EXPECT_EQ(CursorRow(), 25);
  console::WriteLine("e");
  EXPECT_EQ(RowText(24, 78, 80), "   ") << "scrolled one row";
  EXPECT_EQ(RowText(23, 78, 80), "abc");
  EXPECT_EQ(RowText(24, 1, 2), "de");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 25);
  console::WriteText("x\a");
  EXPECT_EQ(device.beeps, 1);
}

TEST_F(ConsoleTest, ClearToLineEndFromTheCursor) {
  console::FillArea(1, 1, 80, 25, 7, 0, 'x');
  console::MoveCursor(70, 5);
  console::SetBackground(1);
  console::ClearToLineEnd();
  EXPECT_EQ(RowText(5, 69, 80), "x           ");
  EXPECT_EQ(AttrAt(80, 5), 0x17);
  EXPECT_EQ(CharAt(1, 6), 'x');
}

}  // namespace
