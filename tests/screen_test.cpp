/*
 * Checks the console's drawing calls, attribute byte and cursor shapes by reading the cells and
 * cursor state back after each call. Positions count from 1 on a screen of 80 by 25, and colours
 * are passed as foreground, then background. The drawing calls, CharAt and AttrAt take the column
 * first, but RowText takes the row first. Tests of partial areas fill the screen with a letter
 * beforehand, so that a cell that was wrongly touched or missed shows up.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include "support/console_fixture.h"

namespace {

using testing_support::ConsoleTest;

TEST(TextAttribute, BackgroundTimesSixteenPlusForeground) {
  EXPECT_EQ(console::TextAttribute(15, 1), 0x1F);
  EXPECT_EQ(console::TextAttribute(1, 7), 0x71);
  EXPECT_EQ(console::TextAttribute(12, 0), 0x0C);
  EXPECT_EQ(console::TextAttribute(143, 0), 0x8F) << "above 15: blinking";
  // Background 9 counts as 1, giving 1 * 16 + 8 = 0x18; a full 9 * 16 would set the blink bit,
  // 0x80.
  EXPECT_EQ(console::TextAttribute(8, 9), 0x18) << "backgrounds are 0..7";
}

TEST_F(ConsoleTest, WriteAtIsCutAtTheRightEdge) {
  console::WriteAt(78, 3, 14, 1, "abcdef");
  EXPECT_EQ(RowText(3, 78, 80), "abc");
  // The cut letters do not wrap to the start of the next row.
  EXPECT_EQ(CharAt(1, 4), ' ');
  EXPECT_EQ(AttrAt(78, 3), 0x1E);
  EXPECT_EQ(CursorColumn(), 1) << "direct writes leave the cursor";
}

TEST_F(ConsoleTest, FillWholeScreenWithTheShade) {
  console::FillArea(1, 1, 80, 25, 15, 0, 176);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowText(row), std::string(80, '\xB0'));
  EXPECT_EQ(AttrAt(80, 25), 0x0F);
}

TEST_F(ConsoleTest, ClearAreaRightAboveEightyCountsAsEighty) {
  console::FillArea(1, 1, 80, 25, 7, 0, 'x');
  console::ClearArea(70, 2, 95, 3, 7, 1);
  EXPECT_EQ(RowText(2, 69, 80), "x           ");
  // If 95 were not cut to 80, the 15 surplus columns of row 3 would blank the start of row 4.
  EXPECT_EQ(RowText(4, 1, 3), "xxx");
  EXPECT_EQ(AttrAt(80, 3), 0x17);
}

TEST_F(ConsoleTest, DoubleFrameAroundTheReferenceScreens) {
  console::FillArea(1, 1, 80, 25, 7, 0, 'i');
  console::DrawFrame(1, 4, 80, 22, 15, 1, 2);
  EXPECT_EQ(CharAt(1, 4), 201);
  EXPECT_EQ(CharAt(80, 4), 187);
  EXPECT_EQ(CharAt(1, 22), 200);
  EXPECT_EQ(CharAt(80, 22), 188);
  EXPECT_EQ(RowText(4, 2, 79), std::string(78, '\xCD'));
  EXPECT_EQ(CharAt(1, 13), 186);
  EXPECT_EQ(CharAt(80, 5), 186);
  EXPECT_EQ(CharAt(2, 5), 'i') << "the inside is not touched";
  EXPECT_EQ(AttrAt(1, 4), 0x1F);
  EXPECT_EQ(CharAt(1, 3), 'i');
  EXPECT_EQ(CharAt(1, 23), 'i');
}

TEST_F(ConsoleTest, EveryFrameStyle) {
  struct Case {
    int style;
    std::uint8_t tl, tr, bl, br, h, v;
  };
  // Styles 3 and 4 mix single and double lines. 42 lies beyond the named styles and is itself the
  // code of '*', which is then used for all six parts.
  const Case cases[] = {
      {0, ' ', ' ', ' ', ' ', ' ', ' '}, {1, 218, 191, 192, 217, 196, 179}, {2, 201, 187, 200, 188, 205, 186},
      {3, 214, 183, 211, 189, 196, 186}, {4, 213, 184, 212, 190, 205, 179}, {42, '*', '*', '*', '*', '*', '*'},
  };
  for (const Case& c : cases) {
    // Filling again for each style keeps a part that was not drawn from passing with the previous
    // frame's character.
    console::FillArea(1, 1, 80, 25, 7, 0, 'i');
    console::DrawFrame(10, 5, 20, 9, 7, 0, c.style);
    EXPECT_EQ(CharAt(10, 5), c.tl) << c.style;
    EXPECT_EQ(CharAt(20, 5), c.tr) << c.style;
    EXPECT_EQ(CharAt(10, 9), c.bl) << c.style;
    EXPECT_EQ(CharAt(20, 9), c.br) << c.style;
    EXPECT_EQ(CharAt(15, 5), c.h) << c.style;
    EXPECT_EQ(CharAt(15, 9), c.h) << c.style;
    EXPECT_EQ(CharAt(10, 7), c.v) << c.style;
    EXPECT_EQ(CharAt(20, 7), c.v) << c.style;
    EXPECT_EQ(CharAt(15, 7), 'i') << c.style;
  }
}

TEST_F(ConsoleTest, CursorShapesByAdapter) {
  const auto shape = [] { return std::pair<int, int>(platform::Video().cursor.start, platform::Video().cursor.end); };
  console::CursorNormal(con);
  EXPECT_EQ(shape(), std::make_pair(6, 7));
  console::CursorInsert(con);
  EXPECT_EQ(shape(), std::make_pair(4, 7));
  console::CursorHidden();
  EXPECT_EQ(shape(), std::make_pair(14, 0));
  // Without a colour display the cursor uses higher scan lines, up to 13 instead of 7.
  con.colour_display = false;
  console::CursorNormal(con);
  EXPECT_EQ(shape(), std::make_pair(12, 13));
  console::CursorInsert(con);
  EXPECT_EQ(shape(), std::make_pair(8, 13));
  EXPECT_EQ(platform::LookOf(12, 13), platform::CursorLook::Underline);
  EXPECT_EQ(platform::LookOf(8, 13), platform::CursorLook::Block);
  EXPECT_EQ(platform::LookOf(14, 0), platform::CursorLook::Hidden);
  // Both coordinates are brought into range: column 90 becomes 80 and row 0 becomes 1.
  console::MoveCursor(90, 0);
  EXPECT_EQ(CursorColumn(), 80);
  EXPECT_EQ(CursorRow(), 1);
}

}  // namespace
