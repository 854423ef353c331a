/*
 * Drives a Presenter with small changes to an 80 by 25 frame and compares the escape sequences it
 * sends with the exact bytes or with counts of blanks and letters. The Presenter keeps what it
 * last sent, so most tests render once to settle the screen, change a few cells and look only at
 * the second output. The later tests vary the terminal's abilities: a window of 24 rows, erasing
 * and repeating. One of them feeds the output of random screens to an emulated terminal and
 * compares it cell by cell with the frame.
 */
#include "platform/presenter.h"
#include "platform/terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/cp437.h"
#include "support/emulated_terminal.h"

namespace {

using platform::CursorState;
using platform::DisplayMode;
using platform::Frame;
using platform::Presenter;

std::size_t Count(const std::string& haystack, const std::string& needle) {
  std::size_t n = 0;
  // The search goes on one byte after each match, so overlapping matches count too: "aa" is found
  // twice in "aaa".
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
  return n;
}

// Blank cells written, not counting the space inside the cursor shape sequence.
std::size_t Blanks(const std::string& out) { return Count(out, " ") - Count(out, " q"); }

// The frame and the cursor stay the same objects between renders, and the Presenter is passed by
// reference because the difference it sends depends on what it sent before. Settle and Next run
// the same code; the two names only tell the first paint from a later one.
class PresenterTest : public ::testing::Test {
 protected:
  // Paints the blank screen once, so that a test sees only what it changes.
  std::string Settle(Presenter& p) {
    std::string out;
    p.Render(frame, cursor, out);
    return out;
  }
  std::string Next(Presenter& p) {
    std::string out;
    p.Render(frame, cursor, out);
    return out;
  }
  Frame frame{};
  CursorState cursor{};
};

TEST_F(PresenterTest, FirstPaintWritesEveryCellOnce) {
  // The first flag is colour, the second UTF-8; the flags left out here concern erasing and
  // repeating.
  Presenter p(DisplayMode{true, true});
  frame.At(1, 1) = {201, 0x1F};
  frame.At(80, 25) = {188, 0x1F};
  const std::string out = Settle(p);
  // rfind from position 0 can match only at the very start, so this is a test for a prefix:
  // attributes reset, cursor home, screen cleared, in that order.
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  EXPECT_EQ(Count(out, "\r\n"), 24u) << "rows follow each other without cursor addressing";
  // 80 x 25 is 2000 cells, less the two corners.
  EXPECT_EQ(Blanks(out), 1998u);
  EXPECT_NE(out.find("\x1b[97;44m\xe2\x95\x94"), std::string::npos) << "white on blue double corner";
  EXPECT_NE(out.find("\xe2\x95\x9d"), std::string::npos);
  EXPECT_NE(out.find("\x1b[3 q\x1b[?25h"), std::string::npos) << "underline cursor shown";
}

TEST_F(PresenterTest, NothingChangedSendsNothing) {
  Presenter p(DisplayMode{true, true});
  Settle(p);
  EXPECT_EQ(Next(p), "");
}

TEST_F(PresenterTest, OneChangedCellIsOneMoveAndOneCharacter) {
  Presenter p(DisplayMode{true, true});
  Settle(p);
  frame.At(10, 5).ch = 'X';
  // The sequence takes the row first, so column 10, row 5 becomes 5;10. No colour is sent because
  // only the character changed, and the closing home puts the terminal's cursor back where the
  // frame's cursor is.
  EXPECT_EQ(Next(p), "\x1b[5;10HX\x1b[H");
}

TEST_F(PresenterTest, ShortGapsAreRewrittenInsteadOfMovedOver) {
  Presenter p(DisplayMode{true, true});
  Settle(p);
  frame.At(1, 1).ch = 'A';
  frame.At(4, 1).ch = 'B';
  // Two spaces are shorter than any sequence that moves the cursor over columns 2 and 3. The
  // cursor is already home, so no move comes first, and a carriage return is enough to go back
  // within row 1.
  EXPECT_EQ(Next(p), "A  B\r");
}

TEST_F(PresenterTest, ColourChangesOnlyWhereTheColourChanges) {
  Presenter p(DisplayMode{true, true});
  Settle(p);
  // The low four bits of an attribute are the foreground, the next three the background and the
  // top bit blink. 0x71 is blue (34) on light grey (47); 0x8C is blinking (5) light red (91) on
  // black (40).
  for (int c = 10; c <= 14; ++c) frame.At(c, 3) = {'a', 0x71};
  frame.At(15, 3) = {'b', 0x8C};
  const std::string out = Next(p);
  EXPECT_EQ(out, "\x1b[3;10H\x1b[34;47maaaaa\x1b[5;91;40mb\x1b[H");
}

TEST_F(PresenterTest, CursorShapesAndHiding) {
  Presenter p(DisplayMode{true, true});
  Settle(p);
  cursor.start = 4;  // insert
  cursor.end = 7;
  // Only the shape goes out: the cursor is already shown and has not moved.
  EXPECT_EQ(Next(p), "\x1b[1 q");
  cursor.start = 14;
  cursor.end = 0;
  EXPECT_EQ(Next(p), "\x1b[?25l");
  // The last shape sent was the block, so showing the cursor again needs the position and the
  // underline shape as well as the show sequence.
  cursor.start = 6;
  cursor.column = 3;
  cursor.row = 2;
  cursor.end = 7;
  EXPECT_EQ(Next(p), "\x1b[2;3H\x1b[3 q\x1b[?25h");
}

TEST_F(PresenterTest, MonochromeUsesReverseUnderlineBoldAndBlink) {
  Presenter p(DisplayMode{false, true});
  struct Case {
    std::uint8_t attr;
    Presenter::Style style;
    bool invisible;
  };
  // The style's members are foreground, background, bold, underline, reverse and blink; -1 stands
  // for the terminal's own colour. Style and invisibility are asked for separately, so 0x08 is
  // bold and yet invisible.
  const Case cases[] = {
      {0x70, {-1, -1, false, false, true, false}, false},  // field colours: reverse
      {0x78, {-1, -1, true, false, true, false}, false},
      {0x01, {-1, -1, false, true, false, false}, false},  // blue on black: underline
      {0x0F, {-1, -1, true, false, false, false}, false},  // intensity: bold
      {0x07, {-1, -1, false, false, false, false}, false},
      {0x87, {-1, -1, false, false, false, true}, false},  // blink
      {0x00, {-1, -1, false, false, false, false}, true},
      {0x08, {-1, -1, true, false, false, false}, true},  // the shadow shows as nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(p.StyleOf(c.attr), c.style) << int(c.attr);
    EXPECT_EQ(p.Invisible(c.attr), c.invisible) << int(c.attr);
  }
  Settle(p);
  frame.At(2, 1) = {'R', 0x70};
  // A solid block in an invisible attribute has to come out as a space, which is the space after
  // the reverse is switched off below.
  frame.At(3, 1) = {219, 0x08};
  const std::string out = Next(p);
  // This text also begins the underline cursor's shape sequence, so the check works only after
  // Settle has sent that shape.
  EXPECT_EQ(out.find("\x1b[3"), std::string::npos) << "no colour sequences";
  EXPECT_NE(out.find("\x1b[7mR\x1b[27m "), std::string::npos);
}

TEST_F(PresenterTest, AsciiStandInsWithoutUtf8) {
  Presenter p(DisplayMode{true, false});
  frame.At(1, 1) = {201, 7};
  frame.At(2, 1) = {250, 7};
  const std::string out = Settle(p);
  // 0xE2 is the first UTF-8 byte of the double corner, so finding it would mean the box character
  // went out after all.
  EXPECT_EQ(out.find('\xe2'), std::string::npos);
  EXPECT_NE(out.find("+."), std::string::npos);
}

TEST_F(PresenterTest, TooSmallMessageThenFullRepaint) {
  Presenter p(DisplayMode{true, true});
  Settle(p);
  std::string out;
  // The message overwrites the terminal without touching the frame, so the next render may not
  // rely on what was shown before.
  p.RenderTooSmall(60, 20, out);
  EXPECT_NE(out.find("at least 80 x 24 (now 60 x 20)"), std::string::npos);
  EXPECT_EQ(Blanks(Next(p)), 2000u);
}

TEST(TooSmall, MessageWrapsInWholeWordsAndNamesBothSizes) {
  struct Case {
    int width, height;
    const char* now;
  };
  for (const Case& c :
       {Case{60, 20, "60 x 20"}, Case{40, 10, "40 x 10"}, Case{79, 24, "79 x 24"}, Case{20, 8, "20 x 8"}}) {
    const std::vector<std::string> lines = platform::TooSmallLines(c.width, c.height);
    std::string all;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(c.width)) << line;
      // back() needs a line that is not empty, so this also counts on the message having no blank
      // lines.
      EXPECT_NE(line.back(), ' ') << line;
      all += line + "\n";
    }
    EXPECT_LE(lines.size(), static_cast<std::size_t>(c.height));
    EXPECT_NE(all.find("80 x 24"), std::string::npos) << all;
    EXPECT_NE(all.find(c.now), std::string::npos) << all;
  }
  // Too few rows for all of it: the first lines, with the sizes, stay.
  const std::vector<std::string> two = platform::TooSmallLines(30, 2);
  ASSERT_EQ(two.size(), 2u);
  // These are 27 characters, and " least" would make 33, over the width of 30.
  EXPECT_EQ(two[0], "Please make the terminal at");
  EXPECT_EQ(two[1], "least 80 x 24 (now 30 x 2).");
  EXPECT_EQ(platform::TooSmallLines(60, 20)[1], "Ctrl-C ends the diary.");
  // The line is exactly 60 characters long, so the full width may be used. It also starts a line
  // of its own, though "For" would have fitted behind the 22 characters of the line before.
  EXPECT_EQ(platform::TooSmallLines(60, 20)[2], "For all 25 rows at once: make the window taller, or hide the");
}

TEST_F(PresenterTest, InvalidateRepaintsEverything) {
  Presenter p(DisplayMode{true, true});
  Settle(p);
  p.Invalidate();
  EXPECT_EQ(Blanks(Next(p)), 2000u);
}

}  // namespace

namespace {

// A terminal of 24 rows shows rows 1 to 24, or 2 to 25 while row 25 is
// where the cursor or a field's message is.
TEST_F(PresenterTest, TwentyFourRowsShowAWindowOntoTheScreen) {
  // Each row is marked with its own letter: '@' + 1 is 'A' for row 1, '@' + 25 is 'Y' for row 25.
  for (int row = 1; row <= platform::kRows; ++row) frame.At(1, row) = {static_cast<std::uint8_t>('@' + row), 0x07};
  Presenter p(DisplayMode{true, true});
  p.SetWindow(1, 24);
  const std::string top = Settle(p);
  EXPECT_NE(top.find('A'), std::string::npos);
  // The letters are looked for in the raw output, escape sequences included, so a sequence ending
  // in one of them would count as well.
  EXPECT_EQ(top.find('Y'), std::string::npos) << "row 25 is out of view";
  p.SetWindow(2, 24);
  const std::string bottom = Next(p);
  EXPECT_NE(bottom.find("\x1b[2J"), std::string::npos) << "a new window is painted whole";
  EXPECT_EQ(bottom.find('A'), std::string::npos) << "row 1 is out of view";
  // From the home position, rows 2 to 25 go down the terminal's 24 rows.
  const std::size_t b = bottom.find('B');
  const std::size_t y = bottom.find('Y');
  ASSERT_TRUE(b != std::string::npos && y != std::string::npos && b < y);
  // Rows 2 to 25 are 24 rows, with 23 line feeds between the first and the last.
  EXPECT_EQ(std::count(bottom.begin() + static_cast<std::ptrdiff_t>(b), bottom.begin() + static_cast<std::ptrdiff_t>(y),
                       '\n'),
            23)
      << "row 25 on the terminal's row 24";

  platform::CursorState on = cursor;
  on.row = 25;
  EXPECT_EQ(platform::WindowTop(frame, on, 24), 2);
  // The frame still has its 'Y' in row 25, so a cursor in row 24 moves the window down; with the
  // blank frame below, the same cursor leaves it at row 1. In row 10 the cursor would go out of
  // reach of the message's field, and the window stays at the top.
  on.row = 24;
  EXPECT_EQ(platform::WindowTop(frame, on, 24), 2) << "row 25 holds a message";
  Frame quiet{};
  EXPECT_EQ(platform::WindowTop(quiet, on, 24), 1);
  on.row = 10;
  EXPECT_EQ(platform::WindowTop(frame, on, 24), 1);
  on.row = 25;
  EXPECT_EQ(platform::WindowTop(frame, on, 25), 1) << "a terminal of 25 rows shows them all";
}

}  // namespace

namespace {

// With back-colour erase, blanks cost an erase instead of a space each:
// the clear paints the commonest blank, a row's blank end is one erase,
// a long blank run in a row is erased in place.
TEST_F(PresenterTest, BackColourEraseMakesBlankScreensCheap) {
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int column = 1; column <= platform::kColumns; ++column) frame.At(column, row) = {' ', 0x1F};
  }
  for (int column = 30; column < 50; ++column) frame.At(column, 1) = {'X', 0x1F};
  Presenter plain(DisplayMode{true, true, false});
  Presenter lean(DisplayMode{true, true, true, true});
  const std::string full = Settle(plain);
  const std::string first = Settle(lean);
  // The plain terminal gets at least a byte for each of the 2000 cells, so the lean output has to
  // stay near a hundred bytes, 20 of them the text.
  EXPECT_LT(first.size() * 20, full.size()) << "the blue screen is the clear, plus the text";
  // Such a terminal clears to the background in force, so a clear sent before the blue would leave
  // the wrong colour.
  EXPECT_LT(first.find("44m"), first.find("\x1b[2J")) << "the background set before the clear";
  EXPECT_EQ(Count(first, "X"), 20u);

  // A row emptied: one erase to its end.  A run in the middle: erased in place.
  for (int column = 30; column < 50; ++column) frame.At(column, 1) = {' ', 0x1F};
  // Without this letter the rest of the row would be blank and could go in one erase to its end;
  // with it the blank run has to stop at column 69.
  frame.At(70, 1) = {'Y', 0x1F};
  const std::string change = Next(lean);
  // The erase covers columns 30 to 69: the 20 cells emptied now and the 20 after them that were
  // blank already.
  EXPECT_NE(change.find("\x1b[40X"), std::string::npos) << change;
  EXPECT_EQ(Count(change, " "), 0u) << "no run of spaces: " << change;
  frame.At(70, 1) = {' ', 0x1F};
  const std::string end = Next(lean);
  EXPECT_NE(end.find("\x1b[J"), std::string::npos) << "the rows below are the same blank: " << end;
  EXPECT_EQ(Count(end, " "), 0u) << end;
}

}  // namespace

namespace {

using testing_support::EmulatedCell;
using testing_support::EmulatedTerminal;

// What a cell of video memory looks like on the terminal.
EmulatedCell Look(const Presenter& p, platform::Cell cell) {
  EmulatedCell look;
  // An invisible cell keeps the default EmulatedCell, whatever its character.
  if (!p.Invisible(cell.attr)) {
    look.glyph =
        p.Mode().utf8 ? std::string(platform::Cp437Utf8(cell.ch)) : std::string(1, platform::Cp437Ascii(cell.ch));
    look.style = p.StyleOf(cell.attr);
  }
  return look;
}

// A blank shows only its background, unless underlined or reversed.
bool SameLook(const EmulatedCell& shown, const EmulatedCell& want) {
  if (shown.glyph != want.glyph) return false;
  const auto plain = [](const Presenter::Style& s) { return !s.reverse && !s.underline; };
  // Reverse shows the foreground as the background and an underline is drawn in it, so there the
  // whole style has to match. On a plain blank the foreground cannot be seen: blanks in 0x1F and
  // 0x17 are both just blue.
  if (want.glyph != " " || !plain(want.style) || !plain(shown.style)) return shown.style == want.style;
  return shown.style.bg == want.style.bg && shown.style.blink == want.style.blink;
}

// Screens of the diary's kind: shaded and blank areas, windows, text, shadows.
void Scribble(Frame& frame, std::mt19937& rng, int rectangles) {
  // The space is listed twice to make blank areas more common. 'A' is not drawn as such but stands
  // for text, with a random printable character in each cell.
  constexpr std::uint8_t kChars[] = {' ', ' ', 176, 177, 219, 205, 186, 0, 'A', 'x'};
  constexpr std::uint8_t kAttrs[] = {0x07, 0x1F, 0x17, 0x70, 0x71, 0x08, 0x8C, 0x00, 0x4F, 0x0F, 0x87, 0x01};
  auto pick = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
  for (int i = 0; i < rectangles; ++i) {
    const int left = pick(1, platform::kColumns), top = pick(1, platform::kRows);
    // Right is never less than left and never beyond the last column, so the range given to the
    // distribution is valid and the cells stay inside the frame.
    const int right = pick(left, std::min(platform::kColumns, left + pick(0, 80)));
    const int bottom = pick(top, std::min(platform::kRows, top + pick(0, 12)));
    const std::uint8_t ch = kChars[pick(0, std::size(kChars) - 1)];
    const std::uint8_t attr = kAttrs[pick(0, std::size(kAttrs) - 1)];
    const bool text = ch == 'A';
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column)
        frame.At(column, row) = {text ? static_cast<std::uint8_t>(pick(32, 126)) : ch, attr};
    }
  }
}

// Every terminal's kind of erase and repeat, in colour and without, with
// 25 rows and with a window of 24: after every change the emulated
// terminal shows each cell as video memory holds it, and the cursor.
TEST(PresenterOnATerminal, EveryCellShowsWhatVideoMemoryHolds) {
  struct Kind {
    const char* name;
    DisplayMode mode;
  };
  const Kind kinds[] = {
      {"xterm", {true, true, true, true, true}},      {"tmux", {true, true, false, false, false}},
      {"console", {true, true, true, true, false}},   {"mono, none", {false, true, false, false, false}},
      {"mono, all", {false, true, true, true, true}}, {"ascii, repeat", {true, false, false, false, true}},
  };
  // These include the last cell of the screen and a cursor in row 1, which is above the window
  // when that starts at row 2.
  const platform::CursorState cursors[] = {{10, 5, 6, 7}, {80, 25, 4, 7}, {1, 1, 0x20, 7}, {40, 12, 6, 7}};
  for (const Kind& kind : kinds) {
    for (const int first_row : {1, 2}) {
      const int rows = platform::kRows - first_row + 1;
      SCOPED_TRACE(std::string(kind.name) + (first_row == 1 ? ", 25 rows" : ", rows 2 to 25"));
      // Seeding anew for each combination gives all terminals the same sequence of screens, and a
      // failing step can be run again.
      std::mt19937 rng(7);
      Presenter p(kind.mode);
      p.SetWindow(first_row, rows);
      // The terminal, the Presenter and the frame live through all 60 steps, so a cell left wrong
      // by one update is still there to be found.
      EmulatedTerminal terminal(kind.mode.back_colour_erase, platform::kColumns, rows);
      Frame frame{};
      for (int step = 0; step < 60; ++step) {
        // Steps 0, 15, 30 and 45 draw 12 rectangles, the others one to four, so both large and
        // small differences are sent.
        Scribble(frame, rng, step % 15 == 0 ? 12 : 1 + step % 4);
        if (step == 30) p.Invalidate();
        const platform::CursorState cursor = cursors[step % std::size(cursors)];
        std::string out;
        p.Render(frame, cursor, out);
        ASSERT_NO_THROW(terminal.Feed(out)) << "step " << step;
        int wrong = 0;
        for (int row = first_row; row <= platform::kRows; ++row) {
          for (int column = 1; column <= platform::kColumns; ++column) {
            const EmulatedCell& shown = terminal.At(column, row - first_row + 1);
            // The count goes up only for a cell that differs; all of them are counted, but only
            // the first three are reported.
            if (!SameLook(shown, Look(p, frame.At(column, row))) && wrong++ < 3)
              ADD_FAILURE() << "step " << step << ", column " << column << ", row " << row << ": shows '" << shown.glyph
                            << "'";
          }
        }
        ASSERT_EQ(wrong, 0) << "step " << step;
        const bool hidden = platform::LookOf(cursor.start, cursor.end) == platform::CursorLook::Hidden;
        EXPECT_EQ(terminal.CursorVisible(), !hidden) << "step " << step;
        if (!hidden) {
          EXPECT_EQ(terminal.CursorColumn(), cursor.column) << "step " << step;
          // The cursor is held inside the window and then counted from its top: with first_row 2,
          // row 1 is clamped to 2 and shown in terminal row 1, and row 25 in row 24.
          EXPECT_EQ(terminal.CursorRow(), std::clamp(cursor.row, first_row, platform::kRows) - first_row + 1)
              << "step " << step;
        }
      }
    }
  }
}

// A row of one character is that character and a repeat count where the
// terminal repeats; a terminal without back-colour erase still erases the
// blanks that have its default colours, and the rest of the screen at once.
TEST_F(PresenterTest, RepeatsAndErasesWhereTheTerminalCan) {
  for (int column = 1; column <= platform::kColumns; ++column) frame.At(column, 3) = {'=', 0x17};
  Presenter repeats(DisplayMode{true, true, false, false, true});
  Presenter plain(DisplayMode{true, true, false, false, false});
  Settle(repeats);
  Settle(plain);
  for (int column = 1; column <= platform::kColumns; ++column) frame.At(column, 4) = {'=', 0x17};
  for (int column = 1; column <= 10; ++column) frame.At(column, 5) = {176, 0x17};
  // One '=' and 79 repeats fill the 80 columns. Only the background is sent, because 0x17 has the
  // same foreground as the blanks, and row 3 is not sent again. The ten shade characters are three
  // bytes each and are written singly.
  EXPECT_EQ(Next(repeats),
            "\x1b[4H\x1b[44m=\x1b[79b\r\n\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91"
            "\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91\x1b[H")
      << "beyond ASCII written out";
  EXPECT_EQ(Count(Next(plain), "="), 80u);

  Presenter mono(DisplayMode{false, true, false, false, false});
  frame = Frame{};
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int column = 1; column <= platform::kColumns; ++column) frame.At(column, row) = {'#', 0x70};
  }
  Settle(mono);
  for (int column = 41; column <= platform::kColumns; ++column) frame.At(column, 2) = {' ', 0x07};
  for (int row = 3; row <= platform::kRows; ++row) {
    for (int column = 1; column <= platform::kColumns; ++column) frame.At(column, row) = {' ', 0x07};
  }
  // Reverse has to be off before the erase. The one erase then covers 40 cells of row 2 and all of
  // rows 3 to 25, 1880 cells.
  EXPECT_EQ(Next(mono), "\x1b[2;41H\x1b[27m\x1b[J\x1b[H");
}

}  // namespace
