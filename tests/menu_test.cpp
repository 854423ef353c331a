/*
 * Drives console menus with scripted keys and clicks and checks the item chosen, the outcome and
 * the characters and colours left on the screen. Small builders fill a MenuRecord, LayOutMenu
 * turns it into a box with finished item texts, and RunMenu draws it and reads input until a key
 * ends it. Input has to be queued before the menu runs. Without save-under the menu stays in the
 * video memory afterwards, and most screen checks rely on that. Rows, columns and item numbers
 * count from 1, while the Items array counts from 0.
 */
#include "console/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/choice.h"
#include "console/key_reader.h"
#include "console/pick_list.h"
#include "console/screen.h"
#include "platform/video.h"
#include "support/console_fixture.h"

namespace {

namespace key = console::key;
using console::MenuRecord;
using testing_support::ConsoleTest;

// InitMenu comes first so that the fields set after it stand. Count has to follow the list, since
// the layout goes by Count; the list must fit the fixed Items array, which is not checked here.
MenuRecord Menu(console::Console& con, const std::vector<std::string>& items, const char* title = "",
                const char* subtitle = "") {
  MenuRecord m;
  console::InitMenu(con, m);
  m.Title = title;
  m.Subtitle = subtitle;
  for (std::size_t i = 0; i < items.size(); ++i) m.Items[i] = items[i];
  m.Count = static_cast<std::int16_t>(items.size());
  return m;
}

MenuRecord MainMenu(console::Console& con) {
  return Menu(con,
              {"LOG IN EXERCISES", "VIEW AEROBIC HISTORY", "PRINT AEROBIC HISTORY", "CODE LIST/PSA REQUIREMENTS",
               "MAINTENANCE MENU", "EXIT TO DOS"},
              "VANDIROX ZENTRAVOLIX", "MAIN MENU");
}

MenuRecord MaintenanceMenu(console::Console& con) {
  MenuRecord m = Menu(con,
                      {"ADD/CHANGE/DELETE USERS", "REQUIRE PASSWORDS", "PRINT USER IDS", "YEAR END PROCESSING",
                       "PRODUCT BULLETINS", "RETURN TO MAIN MENU"},
                      "VANDIROX ZENTRAVOLIX", "MAINTENANCE MENU");
  m.Left = 29;
  m.Top = 9;
  return m;
}

// The filler makes every text exactly `length` long, so "ITEM 1" becomes "ITEM 1xxxx", and a
// longer version cut to a smaller width equals the shorter version. The fifty-item test compares
// its cut texts that way.
std::vector<std::string> Numbered(int count, int length = 10) {
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i) {
    std::string text = "ITEM " + std::to_string(i);
    text.resize(static_cast<std::size_t>(length), 'x');
    items.push_back(text);
  }
  return items;
}

// Fifty items fill 16 rows of three and leave 49 and 50 alone in row 17, so the third column is
// one row shorter than the others. The key cases for wrapping depend on this.
MenuRecord ThreeColumns(console::Console& con) {
  MenuRecord m = Menu(con, Numbered(50, 25));
  m.Columns = 3;
  m.FrameStyle = 0;
  return m;
}

// RunMenu with the choice carried in and out, as the system's menus keep it.
void RunMenuOn(console::Console& con, const console::MenuRecord& menu, bool save_under, std::int16_t& choice,
               std::int16_t& outcome) {
  // The menu gets the starting item by value, so the new choice reaches the caller only through
  // the result; writing it back lets the next call start on it.
  const console::MenuResult result = console::RunMenu(con, menu, save_under, choice);
  choice = result.choice;
  outcome = result.outcome;
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The widest text is item 4, 26 characters and 2 for "4 ", so the item area is 28 wide, columns 27
// to 54. The box adds 13 and spans 20 to 60; its twelve rows are 7 to 18.
TEST_F(ConsoleTest, MainMenuGeometry) {
  std::int16_t choice = 1;
  std::int16_t outcome = -1;
  device.QueueCode(key::kEnter);
  RunMenuOn(con, MainMenu(con), false, choice, outcome);
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(RowText(7, 20, 60), std::string(41, '\xDF'));
  EXPECT_EQ(AttrAt(20, 7), 0x1C);
  EXPECT_EQ(CharAt(19, 7), ' ');
  EXPECT_EQ(AttrAt(19, 7), 0x07) << "the shadow starts one row down";
  EXPECT_EQ(RowText(8, 30, 49), "VANDIROX ZENTRAVOLIX");
  EXPECT_EQ(AttrAt(30, 8), 0x1F);
  EXPECT_EQ(RowText(9, 36, 44), "MAIN MENU");
  EXPECT_EQ(RowText(10, 20, 60), std::string(41, '\xC4'));
  EXPECT_EQ(RowText(11, 20, 60), std::string(41, ' '));
  EXPECT_EQ(CharAt(26, 12), 16);
  EXPECT_EQ(AttrAt(26, 12), 0x1C);
  EXPECT_EQ(RowText(12, 27, 54), Padded("1 LOG IN EXERCISES", 28));
  EXPECT_EQ(AttrAt(27, 12), 0x1F);
  EXPECT_EQ(CharAt(26, 13), ' ');
  EXPECT_EQ(RowText(15, 27, 54), "4 CODE LIST/PSA REQUIREMENTS");
  EXPECT_EQ(AttrAt(27, 13), 0x17);
  EXPECT_EQ(RowText(17, 27, 54), Padded("6 EXIT TO DOS", 28));
  EXPECT_EQ(AttrAt(60, 18), 0x17);
  EXPECT_EQ(AttrAt(61, 18), 0x07);
  // The shadow falls one column to the left and one row below the box: column 19 beside rows 8 to
  // 19, then row 19 as far as column 58. Column 59 must keep its old colour.
  for (int row = 8; row <= 19; ++row) EXPECT_EQ(AttrAt(19, row), 0x00) << "shadow row " << row;
  for (int column = 20; column <= 58; ++column) EXPECT_EQ(AttrAt(column, 19), 0x00) << "shadow column " << column;
  EXPECT_EQ(AttrAt(59, 19), 0x07);
  EXPECT_EQ(con.mouse_sensitivity, 2);
}

TEST_F(ConsoleTest, MaintenanceMenuGeometry) {
  // "1 ADD/CHANGE/DELETE USERS" is 25 wide, and 13 more columns give 38, from the fixed left edge
  // 29 to 66. Item 1 stands five rows below the top, on row 14.
  const console::MenuLayout l = console::LayOutMenu(MaintenanceMenu(con));
  EXPECT_EQ(l.item_width, 25);
  EXPECT_EQ(l.left, 29);
  EXPECT_EQ(l.right, 66);
  EXPECT_EQ(l.top, 9);
  EXPECT_EQ(l.bottom, 20);
  std::int16_t choice = 2;
  std::int16_t outcome = -1;
  device.QueueCode(key::kEsc);
  RunMenuOn(con, MaintenanceMenu(con), false, choice, outcome);
  EXPECT_EQ(outcome, 1);
  EXPECT_EQ(RowText(14, 36, 60), Padded("1 ADD/CHANGE/DELETE USERS", 25));
  EXPECT_EQ(RowText(19, 36, 60), Padded("6 RETURN TO MAIN MENU", 25));
  EXPECT_EQ(CharAt(35, 15), 16);
}

TEST_F(ConsoleTest, FiftyItemsInThreeColumns) {
  const console::MenuLayout l = console::LayOutMenu(ThreeColumns(con));
  EXPECT_EQ(l.item_width, 22);
  EXPECT_EQ(l.left, 0);
  EXPECT_EQ(l.right, 79);
  EXPECT_EQ(l.top, 5);
  EXPECT_EQ(l.bottom, 21);
  EXPECT_EQ(l.menu.HotKeyStyle, 0);
  std::int16_t choice = 1;
  std::int16_t outcome = -1;
  device.QueueCode(key::kEnter);
  RunMenuOn(con, ThreeColumns(con), false, choice, outcome);
  EXPECT_EQ(RowText(5, 6, 27), Numbered(50, 22)[0]);
  EXPECT_EQ(RowText(5, 29, 50), Numbered(50, 22)[1]);
  EXPECT_EQ(RowText(5, 52, 73), Numbered(50, 22)[2]);
  // Items run across the rows: item 50 has 49 before it, which makes 16 full rows and one more, so
  // it stands on row 5 + 16 in the second column.
  EXPECT_EQ(RowText(21, 29, 50), Numbered(50, 22)[49]);
  EXPECT_EQ(CharAt(5, 5), 16);
  EXPECT_EQ(CharAt(1, 4), ' ');
  EXPECT_EQ(AttrAt(1, 4), 0x07);
}

TEST(MenuLayout, HotKeyPrefixes) {
  console::Console con;  // the run's
  struct Case {
    int count;
    int style;
    std::vector<std::string> first_items;  // shown text of items 1, 2, ..., trimmed
    int last_item;
    std::string last_text;
  };
  // The style is a wish that the number of items can overrule. Style 1 gives digits for 6 items,
  // function keys for 10 and letters for 11; style 3 gives function keys for 5 but letters for 26.
  // With 27 items the alphabet is too short and the prefix is dropped. "F1" gets a second space
  // among ten so that the texts line up with "F10".
  const Case cases[] = {
      {6, 1, {"1 ITEM 1"}, 6, "6 ITEM 6"},
      {10, 1, {"F1  ITEM 1", "F2  ITEM 2"}, 10, "F10 ITEM 10"},
      {11, 1, {"A ITEM 1", "B ITEM 2"}, 11, "K ITEM 11"},
      {26, 3, {"A ITEM 1"}, 26, "Z ITEM 26"},
      {27, 2, {"ITEM 1"}, 27, "ITEM 27"},
      {5, 3, {"F1 ITEM 1"}, 5, "F5 ITEM 5"},
      {5, 4, {"ITEM 1"}, 5, "ITEM 5"},
      {5, 7, {"ITEM 1"}, 5, "ITEM 5"},
      {5, 0, {"ITEM 1"}, 5, "ITEM 5"},
  };
  for (const Case& c : cases) {
    MenuRecord m;
    console::InitMenu(con, m);
    for (int i = 1; i <= c.count; ++i) m.Items[static_cast<std::size_t>(i - 1)] = "ITEM " + std::to_string(i);
    m.Count = static_cast<std::int16_t>(c.count);
    m.HotKeyStyle = static_cast<std::uint8_t>(c.style);
    const console::MenuLayout l = console::LayOutMenu(m);
    // Reads the copy inside the layout, which carries the prefixes, and trims the padding. For an
    // all-blank text the search gives npos, and npos + 1 is 0, so the result is empty.
    const auto shown = [&l](int i) {
      std::string t = l.menu.Items[static_cast<std::size_t>(i - 1)].Str();
      return t.substr(0, t.find_last_not_of(' ') + 1);
    };
    for (std::size_t i = 0; i < c.first_items.size(); ++i) {
      EXPECT_EQ(shown(static_cast<int>(i) + 1), c.first_items[i]) << c.count << " items, style " << c.style;
    }
    EXPECT_EQ(shown(c.last_item), c.last_text) << c.count << " items, style " << c.style;
  }
}

// The menu is held as a function because a MenuRecord is built from a Console, and the fixture's
// console does not exist yet when the table is initialised.
struct KeyCase {
  const char* what;
  MenuRecord (*menu)(console::Console&);
  std::int16_t start;
  std::vector<std::uint8_t> keys;
  std::int16_t choice;
  std::int16_t outcome;
};

MenuRecord TenItems(console::Console& con) { return Menu(con, Numbered(10)); }
MenuRecord TwentySevenItems(console::Console& con) { return Menu(con, Numbered(27)); }
MenuRecord LetterMenu(console::Console& con) {
  MenuRecord m = Menu(con, Numbered(5));
  m.HotKeyStyle = 2;
  return m;
}
MenuRecord FunctionKeyMenu(console::Console& con) {
  MenuRecord m = Menu(con, Numbered(5));
  m.HotKeyStyle = 3;
  return m;
}
// The capital need not be the first letter: "apple Pie" answers to P, and "plum" has none. From
// Peach, a P therefore passes plum and wraps round to item 1.
MenuRecord FirstCapitalMenu(console::Console& con) {
  MenuRecord m = Menu(con, {"apple Pie", "Banana", "Peach", "plum"});
  m.HotKeyStyle = 4;
  return m;
}
MenuRecord StayingMenu(console::Console& con) {
  MenuRecord m = MainMenu(con);
  m.EscLeaves = false;
  return m;
}

// Up and Down wrap within a column: in three columns, Up on 3 gives 48, because 51 does not exist,
// and Down on 50 gives 2. Mouse moves stop at the edge instead. Ignored keys are followed by one
// that ends the menu, as each case's last key must, or the run would ask for more input than was
// queued.
const KeyCase kKeyCases[] = {
    {"Up on item 1 wraps to the last", MainMenu, 1, {key::kUp, key::kEsc}, 6, 1},
    {"Down on the last wraps to item 1", MainMenu, 6, {key::kDown, key::kEsc}, 1, 1},
    {"digit 4 chooses item 4", MainMenu, 1, {'4'}, 4, 0},
    {"digits 0 and 7 are ignored", MainMenu, 2, {'0', '7', key::kEnter}, 2, 0},
    {"left button chooses", MainMenu, 3, {key::kLeftButton}, 3, 0},
    {"right button leaves", MainMenu, 3, {key::kRightButton}, 3, 1},
    {"Esc that does not leave goes to the last item",
     StayingMenu,
     2,
     {key::kEsc, key::kRightButton, key::kEnter},
     6,
     0},
    {"space and Right wrap forward", MainMenu, 5, {key::kSpace, key::kRight, key::kEnter}, 1, 0},
    {"Left wraps back", MainMenu, 1, {key::kLeft, key::kEnter}, 6, 0},
    {"Home and End", MainMenu, 3, {key::kEnd, key::kEnter}, 6, 0},
    {"Home", MainMenu, 3, {key::kHome, key::kEnter}, 1, 0},
    {"mouse up stops at the top", MainMenu, 2, {key::kMouseUp, key::kMouseUp, key::kEnter}, 1, 0},
    {"mouse down stops at the bottom", MainMenu, 5, {key::kMouseDown, key::kMouseDown, key::kEnter}, 6, 0},
    {"mouse sideways does nothing in one column", MainMenu, 3, {key::kMouseLeft, key::kMouseRight, key::kEnter}, 3, 0},
    {"three columns: Up on 1 to 49", ThreeColumns, 1, {key::kUp, key::kEnter}, 49, 0},
    {"three columns: Up on 3 to 48", ThreeColumns, 3, {key::kUp, key::kEnter}, 48, 0},
    {"three columns: Down on 50 to 2", ThreeColumns, 50, {key::kDown, key::kEnter}, 2, 0},
    {"three columns: Down on 48 to 3", ThreeColumns, 48, {key::kDown, key::kEnter}, 3, 0},
    {"three columns: Down on 4 to 7", ThreeColumns, 4, {key::kDown, key::kEnter}, 7, 0},
    {"three columns: mouse right within the row",
     ThreeColumns,
     2,
     {key::kMouseRight, key::kMouseRight, key::kEnter},
     3,
     0},
    {"three columns: mouse left within the row", ThreeColumns, 4, {key::kMouseLeft, key::kEnter}, 4, 0},
    {"three columns: mouse down without wrapping", ThreeColumns, 49, {key::kMouseDown, key::kEnter}, 49, 0},
    {"ten items: F10 chooses item 10", TenItems, 1, {196}, 10, 0},
    {"ten items: F3 chooses item 3", TenItems, 1, {189}, 3, 0},
    {"ten items: digits still choose", TenItems, 1, {'9'}, 9, 0},
    {"27 items: digits and letters ignored", TwentySevenItems, 2, {'1', 'A', key::kF1, key::kEnter}, 2, 0},
    {"letters choose by place", LetterMenu, 1, {'c'}, 3, 0},
    {"letters past the count ignored", LetterMenu, 1, {'F', key::kEnter}, 1, 0},
    {"function keys past the count ignored", FunctionKeyMenu, 1, {key::kF1 + 6, key::kF1 + 4}, 5, 0},
    {"first capital searched after the highlight", FirstCapitalMenu, 1, {'p'}, 3, 0},
    {"first capital search wraps round", FirstCapitalMenu, 3, {'p'}, 1, 0},
    {"first capital search finds the highlighted last", FirstCapitalMenu, 2, {'b'}, 2, 0},
};

class MenuKeys : public ConsoleTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeys, EndOnTheRightItem) {
  const KeyCase& c = GetParam();
  std::int16_t choice = c.start;
  std::int16_t outcome = -1;
  for (const std::uint8_t k : c.keys) device.QueueCode(k);
  RunMenuOn(con, c.menu(con), false, choice, outcome);
  EXPECT_EQ(choice, c.choice);
  EXPECT_EQ(outcome, c.outcome);
  // A menu that ended too early, say on a digit it should ignore, could still show the right item;
  // the keys left over would give it away.
  EXPECT_EQ(device.Remaining(), 0u);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in KeyCase's namespace.
// Failures then name the case instead of dumping its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

INSTANTIATE_TEST_SUITE_P(Table, MenuKeys, ::testing::ValuesIn(kKeyCases));

TEST_F(ConsoleTest, MenuWithSaveUnderPutsTheScreenBack) {
  // A pattern over the whole screen makes any cell that is not put back differ from the copy. The
  // last check looks at an earlier screen to prove that the menu was drawn at all.
  console::FillArea(1, 1, 80, 25, 15, 0, 176);
  const platform::VideoMemory before = platform::Video();
  std::int16_t choice = 1;
  std::int16_t outcome = -1;
  device.QueueCodes({key::kDown, key::kEnter});
  RunMenuOn(con, MainMenu(con), true, choice, outcome);
  EXPECT_EQ(choice, 2);
  EXPECT_TRUE(platform::Video().frame.cells == before.frame.cells);
  EXPECT_EQ(platform::Video().cursor, before.cursor);
  EXPECT_EQ(device.seen[0].At(27, 12).ch, '1');
}

TEST_F(ConsoleTest, MovingTheHighlightRedrawsBothItems) {
  std::int16_t choice = 1;
  std::int16_t outcome = -1;
  device.QueueCodes({key::kDown, key::kEnter});
  RunMenuOn(con, MainMenu(con), false, choice, outcome);
  EXPECT_EQ(CharAt(26, 12), ' ');
  EXPECT_EQ(AttrAt(27, 12), 0x17);
  EXPECT_EQ(CharAt(26, 13), 16);
  EXPECT_EQ(AttrAt(27, 13), 0x1F);
}

TEST_F(ConsoleTest, FirstCapitalShowsInTheHighlightColour) {
  std::int16_t choice = 1;
  std::int16_t outcome = -1;
  device.QueueCode(key::kEsc);
  RunMenuOn(con, FirstCapitalMenu(con), false, choice, outcome);
  const console::MenuLayout l = console::LayOutMenu(FirstCapitalMenu(con));
  // Item texts begin seven columns right of the box's left edge. Item 2 is examined because item 1
  // is highlighted: there the whole text has the bright colour, and a single bright capital would
  // not stand out.
  const int column = l.left + 5 + 2;
  const int row = l.top + 2 + l.heading_rows;  // item 2
  EXPECT_EQ(RowText(row, column, column + 5), "Banana");
  EXPECT_EQ(AttrAt(column, row), 0x1F);
  EXPECT_EQ(AttrAt(column + 1, row), 0x17);
}

TEST_F(ConsoleTest, MonochromeMenuColours) {
  con.colour_display = false;
  std::int16_t choice = 1;
  std::int16_t outcome = -1;
  device.QueueCode(key::kEnter);
  RunMenuOn(con, MainMenu(con), false, choice, outcome);
  EXPECT_EQ(AttrAt(20, 7), 0x0F);
  EXPECT_EQ(AttrAt(27, 12), 0x0F);
  EXPECT_EQ(AttrAt(27, 13), 0x07);
}

TEST(MenuLayout, BoxPlacedPastTheEdgeStaysOnTheScreen) {
  console::Console con;  // the run's
  MenuRecord m = MainMenu(con);
  m.Left = 70;
  m.Top = 20;
  // The box is 41 wide and 12 high, so from column 70 and row 20 it would reach column 110 and row
  // 31. It keeps its size and moves back until it ends at 80 and 25.
  const console::MenuLayout l = console::LayOutMenu(m);
  EXPECT_EQ(l.right, 80);
  EXPECT_EQ(l.left, 40);
  EXPECT_EQ(l.bottom, 25);
  EXPECT_EQ(l.top, 14);
}

TEST(MenuLayout, TooManyRowsAreCut) {
  console::Console con;  // the run's
  MenuRecord m;
  console::InitMenu(con, m);
  m.Title = "T";
  for (int i = 0; i < 30; ++i) m.Items[static_cast<std::size_t>(i)] = "X";
  m.Count = 30;
  m.FrameStyle = 1;
  // The cut is made in the layout's copy only: `m` still says 30 afterwards, so code that needs
  // the number of items shown must read l.menu.Count.
  const console::MenuLayout l = console::LayOutMenu(m);
  // 25 rows less 2 frame rows, 2 heading rows and the row below the headings.
  EXPECT_EQ(l.menu.Count, 20);
  EXPECT_EQ(l.top, 1);
  EXPECT_EQ(l.bottom, 25);
}

TEST(MenuLayout, WideItemsReduceTheColumns) {
  console::Console con;  // the run's
  MenuRecord m = Menu(con, Numbered(6, 40));
  m.Columns = 3;
  // Three columns of 40 need 120, and two would take all 80 before any frame, so only one is left.
  const console::MenuLayout l = console::LayOutMenu(m);
  EXPECT_EQ(l.menu.Columns, 1);
  EXPECT_EQ(l.item_width, 40);
  EXPECT_LE(l.right, 80);
}

}  // namespace

namespace {

// Where a text stands on the screen now, or 0, 0.
std::pair<int, int> Find(const std::string& text) {
  // Searches row by row from the top and returns the first match. Columns count from 1 and the
  // string from 0, hence the + 1; a real row is never 0, so callers test the row.
  for (int row = 1; row <= 25; ++row) {
    std::string line;
    for (int column = 1; column <= 80; ++column) line += static_cast<char>(platform::Video().frame.At(column, row).ch);
    if (const std::size_t at = line.find(text); at != std::string::npos) return {static_cast<int>(at) + 1, row};
  }
  return {0, 0};
}

TEST_F(ConsoleTest, AClickChoosesWhatItPointsAt) {
  std::int16_t choice = 2;
  std::int16_t outcome = -1;
  device.QueueCode(key::kEnter);
  // This first run only puts the menu on the screen so that Find can locate item 3. The next run
  // lays out the same record in the same place, so the position still holds for the click.
  RunMenuOn(con, MainMenu(con), false, choice, outcome);
  const auto [column, row] = Find("PRINT AEROBIC HISTORY");
  ASSERT_NE(row, 0);
  device.QueueClick(column + 5, row);
  RunMenuOn(con, MainMenu(con), false, choice, outcome);
  EXPECT_EQ(choice, 3) << "the clicked item";
  EXPECT_EQ(outcome, console::kItemChosen);
  choice = 2;
  device.QueueClick(1, 1);
  RunMenuOn(con, MainMenu(con), false, choice, outcome);
  EXPECT_EQ(choice, 2) << "a click beside the items takes the highlighted one";

  // A pick list row, and a word of a choice bar.
  const std::vector<std::string> items = Numbered(30);
  // End brings the last ten of thirty items into view, 21 to 30, so the third visible row is item
  // 23, not item 3.
  device.QueueCode(key::kEnd);  // items 21 to 30 in view
  device.QueueClick(14, 8);     // the third visible row
  EXPECT_EQ(console::PickList(con, items, 30, {10, 5, 10, 0, console::Keys({key::kEnter, key::kLeftButton})}).index,
            23);
  std::int16_t word = 1;
  // The bar starts in column 1. Thirteen characters and five spaces come before the second word,
  // which begins in column 19, so column 20 lies inside it.
  device.QueueClick(20, 9);  // on "SUMMARY REPORT"
  console::ReadChoice(con, 1, 9, "DETAIL_REPORT     SUMMARY_REPORT", word,
                      console::Keys({key::kEnter, key::kLeftButton}));
  EXPECT_EQ(word, 2);
}

}  // namespace
