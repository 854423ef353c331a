/*
 * Tests the choice of one word from a row or column of words. Each test queues its keys, ending
 * with one that closes the choice, then calls ReadChoice and checks the key returned, the index
 * and the screen. The index goes in as the starting word and comes back as the word last
 * highlighted.
 */
#include "console/choice.h"

#include <gtest/gtest.h>

#include "console/field_options.h"
#include "console/key_reader.h"
#include "console/screen.h"
#include "support/console_fixture.h"

namespace {

namespace key = console::key;
using testing_support::ConsoleTest;

// Each word starts 5 columns after the one before, so from column 10 FEB stands at 15 and DEC ends
// at 67.
constexpr const char* kMonths = "JAN  FEB  MAR  APR  MAY  JUN  JUL  AUG  SEP  OCT  NOV  DEC";

TEST_F(ConsoleTest, MonthsStandAtTheirOffsetsWithTheCurrentOneHighlighted) {
  std::int16_t index = 2;
  device.QueueCode(key::kEnter);
  EXPECT_EQ(console::ReadChoice(con, 10, 7, kMonths, index, console::kEnterKeys).key, key::kEnter);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(RowText(7, 10, 67), kMonths);
  EXPECT_EQ(RowText(7, 15, 17), "FEB");
  EXPECT_EQ(AttrAt(10, 7), 0x17);
  EXPECT_EQ(AttrAt(15, 7), 0x71);
  EXPECT_EQ(AttrAt(18, 7), 0x07) << "the gap between words is not drawn";
}

// Keys go round from 12 to 1 and back, but mouse movement stops at the ends. A start outside the
// list counts as the first word: 99 with one Tab gives 2.
TEST_F(ConsoleTest, ChoiceWrapsWithKeysButNotWithTheMouse) {
  struct Case {
    std::int16_t start;
    std::vector<std::uint8_t> keys;
    std::int16_t expected;
  };
  const Case cases[] = {
      {1, {key::kLeft}, 12},
      {12, {key::kTab}, 1},
      {12, {key::kSpace}, 1},
      {12, {key::kRight}, 1},
      {1, {key::kShiftTab}, 12},
      {1, {key::kMouseLeft}, 1},
      {12, {key::kMouseRight}, 12},
      {5, {key::kMouseRight}, 6},
      {5, {key::kMouseUp, key::kMouseDown}, 5},
      {0, {}, 1},
      {99, {key::kTab}, 2},
  };
  for (const Case& c : cases) {
    std::int16_t index = c.start;
    for (const std::uint8_t k : c.keys) device.QueueCode(k);
    device.QueueCode(key::kEnter);
    console::ReadChoice(con, 10, 7, kMonths, index, console::kEnterKeys);
    EXPECT_EQ(index, c.expected) << "from " << c.start;
  }
}

TEST_F(ConsoleTest, EscUpAndDownEndTheChoiceOnTheHighlightedWord) {
  for (const std::uint8_t ending : {key::kEsc, key::kUp, key::kDown}) {
    std::int16_t index = 3;
    device.QueueCodes({key::kTab, ending});
    EXPECT_EQ(console::ReadChoice(con, 10, 7, kMonths, index, console::kEnterKeys).key, ending);
    // The index has moved even after Esc, so a caller has to look at the key to tell a cancelled
    // choice.
    EXPECT_EQ(index, 4);
  }
}

TEST_F(ConsoleTest, VerticalChoiceMovesWithMouseUpAndDown) {
  std::int16_t index = 1;
  device.QueueCodes({key::kMouseDown, key::kMouseDown, key::kMouseDown, key::kMouseRight, key::kEnter});
  // The "^" sets the words one below the other and "_" is shown as a blank. Three moves down from
  // the first word stop at the third, and the sideways move is ignored.
  console::ReadChoice(con, 20, 4, "^DETAIL_REPORT SUMMARY TOTALS", index, console::kEnterKeys);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(RowText(4, 20, 32), "DETAIL REPORT");
  EXPECT_EQ(RowText(5, 20, 26), "SUMMARY");
  EXPECT_EQ(RowText(6, 20, 25), "TOTALS");
  EXPECT_EQ(AttrAt(20, 6), 0x71);
  EXPECT_EQ(CursorColumn(), 1) << "cursor restored";
}

TEST_F(ConsoleTest, ChoiceEndsOnAFieldEndKey) {
  std::int16_t index = 1;
  device.QueueCodes({key::kTab, key::kLeftButton});
  EXPECT_EQ(console::ReadChoice(con, 10, 7, "YES NO", index, console::Keys({key::kEnter, key::kLeftButton})).key,
            key::kLeftButton);
  EXPECT_EQ(index, 2);
}

TEST_F(ConsoleTest, ChoiceOfOneWordShowsNothing) {
  std::int16_t index = 7;
  // With a single word there is nothing to choose: the call returns key 0 without waiting for a
  // key, and even an index out of range stays as it was.
  EXPECT_EQ(console::ReadChoice(con, 10, 7, "ONLY", index, console::kEnterKeys).key, 0);
  EXPECT_EQ(index, 7);
  EXPECT_EQ(RowText(7, 10, 13), "    ");
}

TEST_F(ConsoleTest, MonochromeChoiceColours) {
  con.colour_display = false;
  std::int16_t index = 1;
  device.QueueCode(key::kEnter);
  console::ReadChoice(con, 10, 7, "YES NO", index, console::kEnterKeys);
  EXPECT_EQ(AttrAt(10, 7), 0x0F);
  EXPECT_EQ(AttrAt(14, 7), 0x07);
}

}  // namespace
