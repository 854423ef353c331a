/*
 * Draws two fixed text screens from constant tables. The start-up screen writes the credits line
 * by line and then two words in banner letters, each row put together from GlyphRow; it returns
 * without waiting, so the caller prompts below it. The bulletins go to rows of their own and stay
 * until a key is pressed.
 */
#include "shell/startup_screen.h"

#include <array>
#include <string>

#include "console/key_reader.h"
#include "console/screen.h"
#include "console/text_writer.h"

namespace shell {

namespace {

constexpr std::array<std::string_view, 6> kCredits = {
    "  An exercise diary for families, classes, clubs and teams",
    "  Aerobic points, calories and fitness levels for fifty kinds of exercise",
    "  Histories, rankings, fitness reports and Presidential Sports Award progress",
    "  Drawn for the 80 x 25 PC screen, at home in any terminal",
    "  Keep it current: log every exercise, update your weight now and then",
    "  VANDIROX ZENTRAVOLIX exercise diary, version 1.0",
};

// Banner letters, five rows of five columns each.
struct Glyph {
  char letter;
  std::array<std::string_view, 5> rows;
};
// Holds just the twelve letters the two banner words use; another word may need new entries. The
// lookup is exact, so small letters are not found.
constexpr std::array<Glyph, 12> kFont = {{
    {'A', {" ### ", "#   #", "#####", "#   #", "#   #"}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#### ", "#    ", "#####"}},
    {'I', {"#####", "  #  ", "  #  ", "  #  ", "#####"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#####"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", " ### "}},
    {'R', {"#### ", "#   #", "#### ", "#  # ", "#   #"}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'V', {"#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'X', {"#   #", " # # ", "  #  ", " # # ", "#   #"}},
    {'Z', {"#####", "   # ", "  #  ", " #   ", "#####"}},
}};

std::string_view GlyphRow(char letter, std::size_t row) {
  for (const Glyph& g : kFont) {
    // The row must be 0 to 4, as the index is not checked.
    if (g.letter == letter) return g.rows[row];
  }
  // Five blanks keep an unknown letter as wide as the others, so the centring still holds.
  return "     ";
}

// The word centred in 80 columns, a column between the letters.
void Banner(console::Console& con, std::string_view word) {
  // Six columns a letter, less the gap after the last: 8 letters take 47 and start after 16
  // blanks, 11 take 65 and start after 7. A word may have 13 letters at most; 14 would need 83
  // columns and the unsigned 80 - width would wrap.
  const std::size_t width = word.size() * 6 - 1;
  for (std::size_t row = 0; row < 5; ++row) {
    std::string line((80 - width) / 2, ' ');
    for (const char c : word) {
      line += GlyphRow(c, row);
      line += ' ';
    }
    // Cuts the blanks at the end; for a row of blanks alone npos + 1 is 0, which gives an empty
    // line.
    console::WriteLine(con, line.substr(0, line.find_last_not_of(' ') + 1));
  }
}

constexpr std::array<std::string_view, 17> kBulletins = {
    "* Keep your weight current on the ADD/CHANGE/DELETE USERS screen: the calories",
    "  of every exercise you log are worked out from the weight on file at the time",
    "  you log it.",
    "",
    "",
    "* The Presidential Sports Award is earned over a window of four months.  Log",
    "  each exercise on the day you did it, with its real date, so that the award",
    "  report can find it.  A back-dated entry takes its place among the others,",
    "  and its points and calories go to the month of its date.  At the end of the",
    "  year the person in charge runs YEAR END PROCESSING: the year's points and",
    "  fitness levels move to the previous-year columns and old entries are",
    "  removed from the histories.  Copy the data folder before you do, so that",
    "  nothing is lost should anything go wrong.  Reports are printed to the",
    "  printer the diary was set up with; ask the person in charge if a report",
    "  does not come out, or if the printer runs out of paper half way.  Enjoy",
    "  your exercise, and keep your diary up to date.",
    "",
};

}  // namespace

void StartupScreen(console::Console& con) {
  console::LowIntensity(con);
  console::ClearScreen(con);
  for (const std::string_view line : kCredits) console::WriteLine(con, line);
  // Credits fill rows 1 to 6 and these blanks 7 to 9; the banners then take 10 to 14 and 16 to 20,
  // above the login fields on rows 23 and 24.
  for (int i = 0; i < 3; ++i) console::WriteLine(con);
  Banner(con, "VANDIROX");
  console::WriteLine(con);
  Banner(con, "ZENTRAVOLIX");
}

void ProductBulletins(console::Console& con) {
  const int background = console::ByDisplay(con, 1, 0);
  console::ClearScreen(con);
  console::WriteAt(30, 1, 7, background, kProductName);
  console::WriteAt(31, 2, 7, background, "PRODUCT BULLETINS");
  for (std::size_t i = 0; i < kBulletins.size(); ++i) {
    // The 17 lines take rows 4 to 20, clear of the prompt on row 24.
    console::WriteAt(1, 4 + static_cast<int>(i), 15, background, kBulletins[i]);
  }
  console::WriteAt(53, 24, 15, background, "hit any 'key' to continue");
  console::MoveCursor(79, 24);
  console::ReadKeyCode(con);
}

}  // namespace shell
