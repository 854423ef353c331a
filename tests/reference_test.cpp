// The reference screens: the code list's marks, its keys, the requirement
// screens' frames and pages, and the figures they share with the award.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "console/key_reader.h"
#include "reference/code_list_screen.h"
#include "reference/requirement_screen.h"
#include "support/diary_fixture.h"

namespace {

namespace key = console::key;

// The header words the marks stand under, by their column within a row.
const std::map<std::string, int> kColumns = {{"DATE", 22},        {"TIME", 29}, {"DIST", 34},
                                             {"LOAD", 39},        {"MPH", 44},  {"STEPS/MIN", 49},
                                             {"TOTAL STEPS", 54}, {"ELEV", 59}, {"HOLES/ARROWS/GAMES/MATCHES", 68}};

// Checks each row both ways: the expected marks are there, and no others. Codes missing from the
// table, such as 4 and 5, carry only the DATE and TIME marks that are added to every code.
TEST(CodeList, EveryCodeMarksItsFieldsUnderTheirHeaderWords) {
  const std::string count = "HOLES/ARROWS/GAMES/MATCHES";
  std::map<int, std::vector<std::string>> marked = {
      {1, {"DIST"}},  {2, {"DIST"}},         {3, {"DIST"}},         {6, {count}},        {8, {"STEPS/MIN"}},
      {9, {"MPH"}},   {10, {"LOAD"}},        {11, {"TOTAL STEPS"}}, {12, {"STEPS/MIN"}}, {13, {count}},
      {15, {count}},  {16, {count}},         {17, {count}},         {18, {count}},       {21, {"DIST"}},
      {22, {"DIST"}}, {28, {"MPH", "ELEV"}}, {33, {"LOAD"}},        {34, {"LOAD"}},      {35, {count}},
      {38, {count}},  {39, {"DIST"}},        {45, {count}},         {48, {count}},       {50, {count}},
  };
  // The header lines as the screen shows them: the rows start at column 5.
  const std::string header1 = "                                                 STEPS TOTAL      HOLES/ARROWS/";
  const std::string header2 = "    EXERCISE           DATE CD TIME DIST LOAD MPH /MIN STEPS ELEV GAMES/MATCHES";
  for (int code = 1; code <= 50; ++code) {
    const std::string row = reference::CodeListRow(code);
    ASSERT_LE(row.size(), 70u) << code;
    EXPECT_EQ(row.substr(24, 2), (code < 10 ? "0" : "") + std::to_string(code));
    // For a code not in the table, operator[] inserts an empty list, so marked cannot be const.
    // The copy keeps the two push_backs out of the table.
    std::vector<std::string> expected = marked[code];
    expected.push_back("DATE");
    expected.push_back("TIME");
    for (const auto& [word, column] : kColumns) {
      const bool want = std::find(expected.begin(), expected.end(), word) != expected.end();
      // A row ends at its last mark, without trailing blanks, so the length is tested before the
      // character is read: the row of code 28 stops at column 59 and has no column 68.
      const bool has = static_cast<int>(row.size()) >= column && row[static_cast<std::size_t>(column - 1)] == '*';
      EXPECT_EQ(has, want) << "code " << code << " column " << word;
      // The mark's screen column (row column + 4) falls within its header word.
      const std::size_t screen = static_cast<std::size_t>(column + 4 - 1);
      // Some header words are split over two lines, such as STEPS above /MIN, so a letter in
      // either line is enough. For DATE, column 22 becomes index 25, the T.
      EXPECT_NE(header2[screen] == ' ' && header1[screen] == ' ', true) << word;
    }
    // Counting the stars catches one that stands outside the nine known columns, which the loop
    // above would not notice.
    EXPECT_EQ(std::count(row.begin(), row.end(), '*'), static_cast<long>(expected.size())) << code;
  }
  EXPECT_EQ(reference::CodeListRow(28), "treadmill            *  28  *              *              *");
}

TEST(RequirementPages, EveryPageFitsInsideItsFrameWithEveryFigureFilled) {
  for (int code = 1; code <= 50; ++code) {
    const reference::RequirementScreenText& screen = reference::RequirementScreenOf(code);
    // Several codes can share one screen, so the lookup is checked against the screen's own list
    // of codes.
    ASSERT_NE(std::find(screen.codes.begin(), screen.codes.end(), code), screen.codes.end()) << code;
    for (const reference::Page& page : screen.pages) {
      // A top of 0 marks the end of the pages in use.
      if (page.top == 0) break;
      const std::vector<std::string> lines = reference::PageLines(page);
      // Text goes strictly between the frame's top and bottom rows: a frame from 4 to 22 has room
      // for 17 lines.
      EXPECT_LE(static_cast<int>(lines.size()), page.bottom - page.top - 1) << "code " << code;
      EXPECT_GE(page.top, 1);
      EXPECT_LE(page.bottom, 24) << "row 25 stays free";
      for (const std::string& line : lines) {
        // The frame's two sides take one column each of the 80.
        EXPECT_LE(line.size(), 78u) << "crosses the frame: " << line;
        EXPECT_EQ(line.find('{'), std::string::npos) << "a figure not filled in: " << line;
        EXPECT_EQ(line.find(" 0 "), std::string::npos) << "a figure the rules do not have: " << line;
      }
    }
  }
}

TEST(RequirementPages, FiguresComeFromTheAwardRules) {
  // Joins the lines of all pages with line breaks, so an expected text can span neighbouring lines
  // and thereby check their order as well.
  const auto all = [](int code) {
    std::string text;
    for (const reference::Page& page : reference::RequirementScreenOf(code).pages) {
      for (const std::string& line : reference::PageLines(page)) text += line + "\n";
    }
    return text;
  };
  EXPECT_NE(all(35).find("1. 3,000 arrows in the four months.\n2. Credit of at most 90 arrows a day."),
            std::string::npos);
  EXPECT_NE(all(38).find("1. 150 games on at least 34 different days"), std::string::npos);
  EXPECT_NE(
      all(5).find("1. 50 hours of activity in the four months.\n2. Credit of at most 1 hour a day.\n3. At least 15"),
      std::string::npos);
  EXPECT_NE(all(13).find("100 hours of golf and 270 holes"), std::string::npos);
  EXPECT_NE(all(9).find("Credit of at most 30 minutes a day"), std::string::npos);
  EXPECT_NE(all(3).find("44,000 yards"), std::string::npos);
  EXPECT_NE(all(3).find("   12 mile"), std::string::npos) << "a continuation line indented by three";
  // The numbering goes on over the page break: the continued page opens with rule 3.
  EXPECT_NE(all(1).find("RACE WALKING continued:\n3. A walk counts from 3 miles at 12 minutes"), std::string::npos);
}

TEST(RequirementPages, FramesOfTheTable) {
  struct Case {
    int code, top, bottom;
  };
  for (const Case& c : {Case{2, 4, 22}, Case{5, 10, 16}, Case{8, 3, 23}, Case{27, 3, 23}, Case{9, 10, 15},
                        Case{20, 11, 15}, Case{32, 1, 24}, Case{43, 2, 24}, Case{50, 10, 19}}) {
    // The reference outlives the call, so RequirementScreenOf has to return a reference to a
    // lasting object; with a returned copy, page would dangle.
    const reference::Page& page = reference::RequirementScreenOf(c.code).pages[0];
    EXPECT_EQ(page.top, c.top) << c.code;
    EXPECT_EQ(page.bottom, c.bottom) << c.code;
  }
  const auto& one = reference::RequirementScreenOf(1).pages;
  EXPECT_EQ(one[1].top, 1);
  EXPECT_EQ(one[2].bottom, 12);
}

// Inside these tests the bare name CodeListScreen means this fixture, so calls to the screen
// function must keep their reference:: prefix.
class CodeListScreen : public testing_support::DiaryTest {};

// The keys are queued before the call, because the screen returns only once a key leaves it. Saw
// therefore searches what was shown during the run, by row and text, and not just the final
// picture.
TEST_F(CodeListScreen, EscLeavesAndTheListStartsOnCode1) {
  device.QueueCode(key::kEsc);
  reference::CodeListScreen(con);
  EXPECT_TRUE(Saw(6, "\x10  walk/jog/run"));
  EXPECT_TRUE(Saw(2, "CODE LIST/PRESIDENTIAL SPORTS AWARD REQUIREMENTS"));
  EXPECT_TRUE(Saw(24, "F1 = QUALIFYING STANDARDS"));
}

TEST_F(CodeListScreen, CrossTrainingCodesAndThePause) {
  // Codes 8, 11, 27, 28, 31, 33, 34 open the cross-training screen.
  for (int code : {8, 11, 27, 28, 31, 33, 34}) {
    // Without this, the text shown for an earlier code would satisfy the check for the next one.
    device.seen.clear();
    device.QueueCode(key::kHome);
    // Code 1 needs no step down, so code 8 takes seven.
    for (int i = 1; i < code; ++i) device.QueueCode(key::kDown);
    device.QueueCode(key::kEnter);
    device.QueueCode(key::kEnter);  // the pause: back to the code list
    device.QueueCode(key::kEsc);
    reference::CodeListScreen(con);
    EXPECT_TRUE(Saw(4, "CROSS TRAINING:")) << code;
    // No keys left over means that each one was read; a screen that returned too early would leave
    // some in the queue.
    EXPECT_EQ(device.Remaining(), 0u) << code;
  }
  // The right button at the pause leaves to the main menu.
  device.QueueCodes({key::kDown, key::kDown, key::kDown, key::kDown, key::kEnter, key::kRightButton});
  // Each call starts on code 1 again, even though the last one ended on code 34: four steps down
  // reach code 5. No Esc is queued, so the right button alone has to end the screen.
  reference::CodeListScreen(con);
  EXPECT_TRUE(Saw(11, "SOCCER:"));
  EXPECT_EQ(device.Remaining(), 0u);
}

TEST_F(CodeListScreen, F1FromAnyRowAndTheTickMark) {
  // Two steps down lead to code 3 on row 8, and the space bar ticks it. The first Esc closes the
  // standards, the second leaves the list.
  device.QueueCodes({key::kDown, key::kDown, key::kSpace, key::kF1, key::kEsc, key::kEsc});
  reference::CodeListScreen(con);
  EXPECT_TRUE(Saw(8, "\x10\xFB swimming"));
  EXPECT_TRUE(Saw(7, "QUALIFYING STANDARDS (Now Available for Ages 6 and Up!):"));
  EXPECT_EQ(device.Remaining(), 0u);
}

TEST_F(CodeListScreen, ScrollingBelowRow22) {
  // Rows 6 to 22 show 17 codes, so the 17th step, to code 18, is the first that scrolls; the
  // pointer stays on row 22.
  for (int i = 0; i < 17; ++i) device.QueueCode(key::kDown);
  device.QueueCode(key::kEsc);
  reference::CodeListScreen(con);
  EXPECT_TRUE(Saw(22, "\x10  badminton- doubles")) << "code 18 on row 22";
}

TEST_F(CodeListScreen, EndShowsCode50OnRow22) {
  device.QueueCodes({key::kEnd, key::kEsc});
  reference::CodeListScreen(con);
  EXPECT_TRUE(Saw(22, "\x10  horseshoe pitching"));
  // With code 50 on row 22, the top row 6 shows 50 - 16 = 34.
  EXPECT_TRUE(Saw(6, "airdyne arms/legs")) << "codes 34 to 50 in view";
}

TEST_F(CodeListScreen, CodeOneHasThreePagesAndTheRightButtonSkips) {
  // The first Enter opens page one, the next two turn the pages and the fourth returns to the
  // list, which Esc leaves.
  device.QueueCodes({key::kEnter, key::kEnter, key::kEnter, key::kEnter, key::kEsc});
  reference::CodeListScreen(con);
  EXPECT_TRUE(Saw(2, "ENDURANCE WALKING:"));
  EXPECT_TRUE(Saw(2, "RACE WALKING continued:"));
  EXPECT_TRUE(Saw(2, "MARATHON continued:"));
  EXPECT_EQ(device.Remaining(), 0u);

  // The first run showed the page whose absence is checked below, so its record has to go.
  device.seen.clear();
  device.QueueCodes({key::kEnter, key::kRightButton, key::kEnter, key::kEsc});  // skip, then back to the list
  reference::CodeListScreen(con);
  EXPECT_FALSE(Saw(2, "RACE WALKING continued:"));
  EXPECT_EQ(device.Remaining(), 0u);

  device.QueueCodes({key::kEnter, key::kRightButton, key::kRightButton});  // a second right click leaves
  reference::CodeListScreen(con);
  EXPECT_EQ(device.Remaining(), 0u);
}

}  // namespace
