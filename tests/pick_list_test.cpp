/*
 * Runs the pick list on scripted keys and checks the chosen item, the ending key, the tags and the
 * characters and colours left on the screen. Most tests adjust the shared settings, then call a
 * helper that builds the items, queues the keys and keeps the result. Items are numbered from 1,
 * in the result's index and in its tags alike. The settings carry over from one run to the next
 * within a test. The last test calls the list directly with a function that makes items on demand.
 */
#include "console/pick_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_reader.h"
#include "support/console_fixture.h"

namespace {

namespace key = console::key;
using testing_support::ConsoleTest;

std::vector<std::string> Items(int count) {
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i) items.push_back("CODE " + std::to_string(i));
  return items;
}

class PickListTest : public ConsoleTest {
 protected:
  // The 14 columns between the borders: highlight arrow, tag mark, a blank, the text filled up to
  // the width of 10, and the closing arrow. The codes are those of code page 437.
  static std::string Line(int item, bool highlighted, bool tagged = false) {
    std::string text = "CODE " + std::to_string(item);
    text.resize(10, ' ');
    return std::string(1, highlighted ? '\x10' : ' ') + (tagged ? '\xFB' : ' ') + ' ' + text +
           (highlighted ? '\x11' : ' ');
  }
  // The last key must be one that ends the list, since PickList returns only then.
  void Run(int count, std::initializer_list<std::uint8_t> keys) {
    items = Items(count);
    device.QueueCodes(keys);
    result = console::PickList(con, items, count, settings);
  }
  std::vector<std::string> items;
  // Zeros leave the place and the number of rows to the list; 10 is the text width that Line()
  // also assumes.
  console::PickSettings settings{0, 0, 0, 10, console::kEnterKeys};
  console::PickResult result;
};

TEST_F(PickListTest, LayoutColoursAndMarkers) {
  Run(5, {key::kDown, key::kEnter});
  // Width 10 + 6 = 16 columns, centred: 32..47; rows 7..13 for 5 items.
  EXPECT_EQ(CharAt(32, 7), 218);
  EXPECT_EQ(CharAt(47, 13), 217);
  EXPECT_EQ(AttrAt(32, 7), 0x1E);
  EXPECT_EQ(RowText(8, 33, 46), Line(1, false));
  EXPECT_EQ(RowText(9, 33, 46), Line(2, true));
  EXPECT_EQ(AttrAt(33, 9), 0x4F);
  EXPECT_EQ(AttrAt(33, 8), 0x17);
  EXPECT_EQ(CharAt(47, 8), 179) << "no scroll marks when everything fits";
  EXPECT_EQ(result.index, 2);
  EXPECT_EQ(result.key, key::kEnter);
}

// Ten rows are allowed but five items need only five. Up and Down wrap round at the ends, while
// the mouse and the page keys stop there.
TEST_F(PickListTest, ShortListWrapsWithKeysButNotWithTheMouse) {
  settings.rows = 10;
  Run(5, {key::kUp, key::kEnter});
  EXPECT_EQ(result.index, 5);
  EXPECT_EQ(CharAt(32, 13), 192) << "five rows shown";
  Run(5, {key::kEnd, key::kDown, key::kEnter});
  EXPECT_EQ(result.index, 1);
  Run(5, {key::kEnd, key::kMouseDown, key::kEnter});
  EXPECT_EQ(result.index, 5);
  Run(5, {key::kMouseUp, key::kEnter});
  EXPECT_EQ(result.index, 1);
  Run(5, {key::kPgDn, key::kEnter});
  EXPECT_EQ(result.index, 5);
  Run(5, {key::kEnd, key::kPgUp, key::kEnter});
  EXPECT_EQ(result.index, 1);
}

// 17 rows and two borders fill screen rows 7 to 25. The last page starts at item 50 - 17 + 1 = 34,
// and the arrows replace the right border only where more items follow.
TEST_F(PickListTest, LongListScrolls) {
  settings.rows = 17;
  Run(50, {key::kUp, key::kEnter});
  EXPECT_EQ(result.index, 1) << "no wrapping when the list scrolls";
  EXPECT_EQ(CharAt(47, 8), 179);
  EXPECT_EQ(CharAt(47, 24), 25) << "more below";
  EXPECT_EQ(CharAt(47, 25), 217);

  Run(50, {key::kEnd, key::kEnter});
  EXPECT_EQ(result.index, 50);
  EXPECT_EQ(RowText(8, 33, 46), Line(34, false));
  EXPECT_EQ(RowText(24, 33, 46), Line(50, true));
  EXPECT_EQ(CharAt(47, 8), 24) << "more above";
  EXPECT_EQ(CharAt(47, 24), 179);
  EXPECT_EQ(AttrAt(47, 8), 0x1E);
}

// The window moves only when the highlight would leave it: the fourth Down shifts it from 1-4 to
// 2-5, and the fourth Up from the end shifts it from 7-10 to 6-9.
TEST_F(PickListTest, ScrollingOneRowAtTheEdges) {
  settings.rows = 4;
  Run(10, {key::kDown, key::kDown, key::kDown, key::kDown, key::kEnter});
  EXPECT_EQ(result.index, 5);
  EXPECT_EQ(RowText(8, 33, 46), Line(2, false));
  EXPECT_EQ(RowText(11, 33, 46), Line(5, true));
  Run(10, {key::kEnd, key::kUp, key::kUp, key::kUp, key::kUp, key::kEnter});
  EXPECT_EQ(result.index, 6);
  EXPECT_EQ(RowText(8, 33, 46), Line(6, true));
}

// Highlight and window both move by 17. From 18 the next page gives 35, but the window stops at 34
// to 50, so 35 stands on the second row. From 50, PgUp goes to 33 and the window to 17.
TEST_F(PickListTest, PageKeysMoveByTheVisibleRows) {
  settings.rows = 17;
  Run(50, {key::kPgDn, key::kEnter});
  EXPECT_EQ(result.index, 18);
  EXPECT_EQ(RowText(8, 33, 46), Line(18, true));
  Run(50, {key::kPgDn, key::kPgDn, key::kEnter});
  EXPECT_EQ(result.index, 35);
  EXPECT_EQ(RowText(24, 33, 46), Line(50, false)) << "the last item on the last row";
  Run(50, {key::kPgDn, key::kPgDn, key::kPgDn, key::kEnter});
  EXPECT_EQ(result.index, 50);
  Run(50, {key::kPgDn, key::kPgDn, key::kPgDn, key::kPgUp, key::kEnter});
  EXPECT_EQ(result.index, 33);
  EXPECT_EQ(RowText(8, 33, 46), Line(17, false));
  Run(50, {key::kPgDn, key::kPgUp, key::kPgUp, key::kEnter});
  EXPECT_EQ(result.index, 1);
  Run(50, {key::kEnd, key::kHome, key::kEnter});
  EXPECT_EQ(result.index, 1);
  EXPECT_EQ(RowText(8, 33, 46), Line(1, true));
}

// Space switches the tag and leaves the highlight where it is, so two presses on item 3 cancel
// out. Esc and the right button end the list although they are not among the end keys set here.
TEST_F(PickListTest, EndKeysEscAndTags) {
  settings.end_keys = console::Keys({key::kEnter, key::kF1});
  Run(5, {key::kDown, key::kF1});
  EXPECT_EQ(result.key, key::kF1);
  EXPECT_EQ(result.index, 2);

  Run(5, {key::kSpace, key::kDown, key::kDown, key::kSpace, key::kSpace, key::kDown, key::kSpace, key::kEsc});
  EXPECT_EQ(result.key, key::kEsc);
  EXPECT_EQ(result.index, 4);
  EXPECT_TRUE(result.tagged[1]);
  EXPECT_FALSE(result.tagged[2]);
  EXPECT_FALSE(result.tagged[3]);
  EXPECT_TRUE(result.tagged[4]);
  EXPECT_EQ(RowText(8, 33, 46), Line(1, false, true));
  EXPECT_EQ(RowText(11, 33, 46), Line(4, true, true));

  Run(5, {key::kRightButton});
  EXPECT_EQ(result.key, key::kRightButton);
  EXPECT_FALSE(result.tagged[1]) << "tags start cleared";
}

// From row 22 only rows 23 and 24 remain between the borders, so two of the five items show, with
// the mark for more below.
TEST_F(PickListTest, PlacementAndWidthFromTheItems) {
  settings.width = 0;
  settings.left = 3;
  settings.top = 22;
  Run(5, {key::kEnter});
  // Longest item "CODE 1" is 6 wide: box 12 columns from 3; rows cut at the bottom.
  EXPECT_EQ(CharAt(3, 22), 218);
  EXPECT_EQ(CharAt(14, 22), 191);
  EXPECT_EQ(CharAt(3, 25), 192);
  EXPECT_EQ(RowText(23, 4, 13), "\x10  CODE 1\x11");
  EXPECT_EQ(CharAt(14, 23), 179);
  EXPECT_EQ(CharAt(14, 24), 25);
}

// A box wider than the screen is cut to columns 1 to 80.
TEST_F(PickListTest, TooWideStaysOnTheScreen) {
  settings.width = 100;
  Run(3, {key::kEnter});
  EXPECT_EQ(CharAt(1, 7), 218);
  EXPECT_EQ(CharAt(80, 7), 191);
}

}  // namespace

namespace {

// Items made as they are shown: opening a list of 255 makes the ten on
// the screen, and a step down makes again only the rows drawn again.
TEST_F(PickListTest, ItemsAreMadeOnlyAsTheyAreShown) {
  std::vector<int> made;
  const console::PickItem item = [&made](int i) {
    made.push_back(i);
    return "CODE " + std::to_string(i);
  };
  device.QueueCodes({key::kEsc});
  console::PickList(con, item, 255, settings);
  // The width is given in the settings, so no further items are made just to measure them.
  EXPECT_EQ(made, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(RowText(8, 33, 46), Line(1, true));
  made.clear();
  device.QueueCodes({key::kEnd, key::kEsc});
  console::PickList(con, item, 255, settings);
  // The second opening makes 1 to 10 again, then End makes 246 to 255.
  EXPECT_EQ(made.size(), 20u) << "the first page, then the last";
  EXPECT_EQ(made.back(), 255);
}

}  // namespace
