/*
 * Turns the award tables into framed pages and shows them one at a time. The exercise code selects
 * a screen text, each page of it is laid out as lines with the figures taken from the award rules,
 * and the lines are drawn inside a frame. A pause follows each page, and the answer of the last
 * pause goes back to the code list, which closes when it is true.
 */
#include "reference/requirement_screen.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "console/field_options.h"
#include "console/key_reader.h"
#include "console/number_fields.h"
#include "console/screen.h"
#include "console/text_writer.h"
#include "reports/award_rules.h"

namespace reference {

namespace {

constexpr int kFrameColour = 15;
constexpr int kFrameBackground = 1;
constexpr int kDoubleLine = 2;

// 3000 as "3,000"; a fraction with one decimal.
std::string Figure(double value) {
  if (value != std::floor(value)) return base::FixedText(value, 0, 1);
  std::string digits = base::IntText(static_cast<int>(value));
  // Goes from the right, so a comma put in does not shift the places still to come: 1234567
  // becomes 1234,567 and then 1,234,567.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

std::string Duration(double minutes) {
  if (minutes < 60) return Figure(minutes) + " minutes";
  const double hours = minutes / 60;
  return Figure(hours) + (hours == 1 ? " hour" : " hours");
}

// The first condition with that measure counts. Zero means the award has none, so a point should
// use a token only where its category has the condition behind it.
double Minimum(const reports::Requirement& r, reports::Measure measure) {
  for (int i = 0; i < r.count; ++i) {
    if (r.conditions[static_cast<std::size_t>(i)].measure == measure)
      return r.conditions[static_cast<std::size_t>(i)].minimum;
  }
  return 0;
}

// The point with its tokens replaced by the category's figures.
std::string Filled(std::string_view point, int category) {
  // The category needs both a requirement and a credit rule, as both are followed without a test.
  // All figures are worked out for each point, whichever tokens it uses.
  const reports::AwardCategory& c = reports::AwardCategoryOf(category);
  const reports::Requirement& r = *c.requirement;
  const reports::CreditRule& credit = *c.credit;
  const struct {
    std::string_view token;
    std::string value;
  } figures[] = {
      {"{hours}", Figure(Minimum(r, reports::Measure::FirstTotal) / 60)},
      {"{total}", Figure(Minimum(r, reports::Measure::SecondTotal))},
      {"{events}", Figure(Minimum(r, reports::Measure::Events))},
      {"{day}", Duration(credit.first.at)},
      {"{day2}", Figure(credit.second.at)},
      {"{low}", Duration(credit.lower_first.at)},
      {"{minday}", Figure(credit.minimum)},
      {"{pace}", Figure(credit.slowest)},
  };
  std::string text(point);
  for (const auto& f : figures) {
    // The search goes on from the place just filled, so a token that occurs twice is replaced
    // twice. It comes to an end because no figure contains a token.
    for (std::size_t at = text.find(f.token); at != std::string::npos; at = text.find(f.token, at)) {
      text.replace(at, f.token.size(), f.value);
    }
  }
  return text;
}

void DrawLines(console::Console& con, int top, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) console::WriteTextAt(con, 2, top + 1 + static_cast<int>(i), lines[i]);
}

// Clears first, as the page before may have had a taller frame. The colours are set again after
// the frame so that the text has the same ones.
void FramedPage(console::Console& con, int top, int bottom, const std::vector<std::string>& lines) {
  console::ClearScreen(con);
  console::DrawFrame(1, top, 80, bottom, kFrameColour, kFrameBackground, kDoubleLine);
  console::SetTextColour(con, kFrameColour);
  console::SetBackground(con, kFrameBackground);
  DrawLines(con, top, lines);
}

}  // namespace

// A code found in no entry gets the first screen, so the caller always has something to show.
const RequirementScreenText& RequirementScreenOf(int code) {
  for (const RequirementScreenText& s : kRequirementScreens) {
    if (std::find(s.codes.begin(), s.codes.end(), code) != s.codes.end()) return s;
  }
  return kRequirementScreens.front();
}

std::vector<std::string> PageLines(const Page& page) {
  std::vector<std::string> lines;
  for (const Standard& s : page.standards) {
    // The tables have fixed sizes; the first empty heading ends the page, and likewise the first
    // empty point ends a standard.
    if (s.heading.empty()) break;
    if (!lines.empty()) lines.emplace_back();
    lines.emplace_back(s.heading);
    int number = s.first_number;
    for (std::string_view point : s.points) {
      if (point.empty()) break;
      std::string text = base::IntText(number++) + ". " + Filled(point, s.category);
      for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // Only the first piece carries the number; the others are indented by the width of "1. ".
        // On the last piece the length is far too large, and substr cuts it at the end of the
        // text.
        lines.push_back((start == 0 ? "" : "   ") + text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
      }
    }
  }
  return lines;
}

// A number field serves as the wait: what is typed into it is dropped and only the key that ended
// it matters.
bool Pause(console::Console& con) {
  std::uint8_t value = 0;
  return console::ReadSmallNumber(con, 1, 24, 0, value, 0, 0, {console::kAcceptKeys}).key == console::key::kRightButton;
}

bool RequirementScreen(console::Console& con, int code) {
  const RequirementScreenText& screen = RequirementScreenOf(code);
  for (const Page& page : screen.pages) {
    if (page.top == 0) break;
    FramedPage(con, page.top, page.bottom, PageLines(page));
    // The address test must come first, since it keeps the look at the next page from going past
    // the end of the array.
    const bool last = &page == &screen.pages.back() || (&page + 1)->top == 0;
    // The last page does not pause here; the pause after the loop is its own, and its key is the
    // result. A page left by the right button also stays on the screen for that final pause.
    if (last) break;
    if (Pause(con)) break;  // the right button skips the remaining pages
    console::ClearScreen(con);
  }
  return Pause(con);
}

// These lines are fixed text and are framed as they stand, without numbering or tokens.
bool QualifyingStandardsScreen(console::Console& con) {
  std::vector<std::string> lines(kQualifyingStandards.begin(), kQualifyingStandards.end());
  FramedPage(con, kStandardsTop, kStandardsBottom, lines);
  return Pause(con);
}

}  // namespace reference
