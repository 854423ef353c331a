/*
 * Builds and prints the pages of the award report line by line. Listing lines start from column
 * templates made at compile time, one for each exercise code, into which an entry's own values are
 * put; an entry that does not go in that way is written piece by piece. The three result pages
 * share their top, and the two that are mailed in share the applicant and submission blocks. The
 * listing header has to come before the entries, since it restarts the line count that the report
 * tests for page breaks.
 */
#include "reports/award_pages.h"

#include <array>
#include <cstring>

#include "base/number_text.h"
#include "exercise/exercise_table.h"
#include "printing/printer.h"
#include "reports/award_texts.h"
#include "reports/entry_columns.h"

namespace reports {

namespace {

// A code in the award listing: its name (padded to 17), the unit of its
// second field and that field's decimals.
struct ListingName {
  std::string_view name;
  std::string_view unit;
  int decimals;
};

// Five blanks, as wide as a unit, so that a line without one keeps its later columns in place.
constexpr std::string_view kNone = "     ";
// Indexed by code - 1, in step with exercise::kExercises. The names and units are views of that
// table's text.
constexpr std::array<ListingName, 50> kListingNames = [] {
  std::array<ListingName, 50> all{};
  for (std::size_t c = 0; c < all.size(); ++c) {
    const exercise::ExerciseRow& row = exercise::kExercises[c];
    all[c] = {row.names.listing, row.units.listing, row.units.listing_decimals};
  }
  return all;
}();

// Room for the longest credit comments: "max 2.5 miles/day credit" has exactly 24 characters.
constexpr std::size_t kCommentCapacity = 24;

// The code must be 1 to 50; code 0 would become a huge unsigned index.
const ListingName& ListingOf(int code) { return kListingNames[static_cast<std::size_t>(code - 1)]; }

// Each code's constant columns of its listing line, with the two spaces
// before the comment.
using ListingColumns = std::array<char, kEntryColumns + 2>;
// Has to give the same columns as ListingByPieces, including its two blanks at the end, so that
// the comment starts in the same place whichever way a line is made.
constexpr std::array<ListingColumns, 50> kListingColumns = [] {
  std::array<ListingColumns, 50> all{};
  for (std::size_t c = 0; c < all.size(); ++c) {
    all[c] = ConstantEntryColumns<kEntryColumns + 2>(kListingNames[c].name, kListingNames[c].unit);
  }
  return all;
}();

base::LineBuffer& ListingByPieces(const records::HistoryEntry& logged, base::LineBuffer& line) {
  const ListingName& n = ListingOf(logged.ExerciseCode);
  AppendEntryPieces(line, logged, n.name, n.unit, n.decimals);
  return line.Put("  ");
}

const std::string kAsterisks(80, '*');
const std::string kEquals(80, '=');
const std::string kTitle = std::string(29, ' ') + "PRESIDENTIAL SPORTS AWARDS";

std::string PeriodLine(const AwardRun& a, int indent) {
  return std::string(static_cast<std::size_t>(indent), ' ') + "START DATE: " + a.start_text +
         "     END DATE: " + a.end_text;
}

void Empty(int lines) {
  for (int i = 0; i < lines; ++i) printing::PrintLine();
}

// The result page's first lines: a new page, its header line, the title
// and the period.
void ResultPageTop(AwardRun& a, int indent) {
  // No test for a first page is needed: PrintUser has always printed a listing page before a
  // result page. The line count is left alone, as the next user's AwardPageHeader sets it.
  PageBreak();
  PrintPageHeaderLine(a.run);
  printing::PrintLine(kTitle);
  printing::PrintLine(PeriodLine(a, indent));
  Empty(2);
}

void ApplicantBlock(const records::MasterRecord& m) {
  const std::string underline = "         ---------------------------";
  // The padding keeps each value above its rule on the next line: the name in columns 10 to 29,
  // the age in 39 to 41, the sex in 51.
  printing::PrintLine("   name: " + PaddedText(m.UserName.View(), 20) + "    age: " + base::IntText(m.Age, 3) +
                      "    sex: " + m.Sex.Str());
  printing::PrintLine("         --------------------         ---         -");
  Empty(1);
  printing::PrintLine("address: " + m.Address.Str());
  printing::PrintLine(underline);
  Empty(1);
  printing::PrintLine("         " + m.CityState.Str());
  printing::PrintLine(underline);
  Empty(1);
  printing::PrintLine("         " + m.ZipLine.Str());
  printing::PrintLine(underline);
  Empty(4);
  printing::PrintLine("-------------------------------------    --------------------------------------");
  printing::PrintLine("             Signature                       Vandirox Zentravolix location");
  Empty(4);
}

void SubmissionBlock() {
  printing::PrintLine(kSubmission.check);
  printing::PrintLine(kSubmission.fee);
  printing::PrintLine(kSubmission.payee);
  printing::PrintLine(kSubmission.mail);
  Empty(2);
  for (std::string_view line : kSubmission.address) printing::PrintLine(std::string(27, ' ') + std::string(line));
  Empty(2);
  printing::PrintLine(kSubmission.delivery);
}

void AwardContents() {
  printing::PrintLine(kAwardContentsHeading);
  for (const AwardItem& item : kAwardContents) {
    printing::PrintLine(item.first);
    // An empty second text marks an item of one line; without the test it would be followed by a
    // line of blanks.
    if (!item.second.empty()) printing::PrintLine("   " + std::string(item.second));
  }
}

// The end of the pages to mail in: the applicant, the submission and, on
// the congratulation page, what the award contains.
void SubmissionPart(const records::MasterRecord& m, bool with_contents) {
  ApplicantBlock(m);
  printing::PrintLine(kAsterisks);
  Empty(1);
  SubmissionBlock();
  Empty(1);
  if (with_contents) {
    AwardContents();
    Empty(1);
  }
  printing::PrintLine(kAsterisks);
  // Ends the page, so the mail-in pages must print everything else before they call
  // SubmissionPart.
  printing::PrintPageEnd();
}

void NameRule(const records::MasterRecord& m) {
  printing::PrintLine(kEquals);
  printing::PrintLine(std::string(34, ' ') + PaddedText(m.UserName.View(), 20));
  printing::PrintLine(kEquals);
}

}  // namespace

// A view of the category table's literal text, so it stays valid for the whole run.
std::string_view AwardName(int category) { return AwardCategoryOf(category).name.substr(0, 17); }

// Takes invalid codes too and gives blanks for them; PrintUser starts with code 0 to have a unit
// before the first entry.
std::string_view AwardUnit(int code) { return records::ValidExerciseCode(code) ? ListingOf(code).unit : kNone; }

void AwardPageHeader(AwardRun& a) {
  PrintPageHeaderLine(a.run);
  printing::PrintLine(kTitle);
  printing::PrintLine(PeriodLine(a, 21));
  printing::PrintLine("DATE   CD EXERCISE            FIELD1        FIELD2      COMMENTS");
  printing::PrintLine(std::string(80, '-'));
  // Header line, title, period, column heads and rule make five. The count is set, not added to,
  // so every listing page starts afresh.
  a.run.line_count = 5;
}

// The code must have passed SelectEntry, as it indexes both tables directly. The result is a view
// into line and holds only until line is next changed, so print it before making the next entry's
// line.
std::string_view AwardEntryLine(const records::HistoryEntry& logged, std::string_view comment, base::LineBuffer& line) {
  line.Clear();
  const auto code = static_cast<std::size_t>(logged.ExerciseCode - 1);
  char* const c = line.Extend(sizeof(ListingColumns));
  std::memcpy(c, kListingColumns[code].data(), sizeof(ListingColumns));
  // When the values do not fit the template, the started line is dropped and written from the
  // pieces. Without the Clear, the pieces would follow the template instead of replacing it.
  if (!PutEntryColumns(c, logged, kListingNames[code].decimals)) ListingByPieces(logged, line.Clear());
  return line.Put(comment.substr(0, kCommentCapacity)).View();
}

std::string_view AwardEntryLineByPieces(const records::HistoryEntry& logged, std::string_view comment,
                                        base::LineBuffer& line) {
  line.Clear();
  return ListingByPieces(logged, line).Put(comment.substr(0, kCommentCapacity)).View();
}

// Without a second total, 7 blanks and the blank unit take its place, so the user name starts in
// the same column either way. The flag steers only this line; AwardMet reads the second total
// whatever the flag says.
void AwardTotalsLine(const AwardRun& a, const AwardState& s, std::string_view unit, const records::MasterRecord& m) {
  const bool second = AwardCategoryOf(a.category).prints_second_total;
  std::string line = RightAligned(AwardName(a.category), 17) + std::string(11, ' ');
  AppendField(line, s.first_total, 6, 1);
  line += " mins  ";
  if (second) {
    AppendField(line, s.second_total, 7, 0);
  } else {
    line += std::string(7, ' ');
  }
  line += " " + std::string(second ? unit : kNone) + "  " + PaddedText(m.UserName.View(), 20);
  printing::PrintLine(kEquals);
  printing::PrintLine(line);
  printing::PrintLine(kEquals);
}

void CongratulationPage(AwardRun& a, const records::MasterRecord& m) {
  ResultPageTop(a, 20);
  printing::PrintLine("CONGRATULATIONS!!!  You have fulfilled all of the requirements for the");
  printing::PrintLine("Presidential Sports Award in " + std::string(AwardName(a.category)));
  Empty(2);
  SubmissionPart(m, true);
}

// The message is what ShortfallMessage returned, at most two lines. This page ends itself, as it
// has no SubmissionPart to do so.
void NotYetPage(AwardRun& a, const std::vector<std::string>& message, const records::MasterRecord& m) {
  ResultPageTop(a, 21);
  printing::PrintLine("You have not yet fulfilled all of the requirements for the");
  printing::PrintLine("Presidential Sports Award in " + std::string(AwardName(a.category)));
  Empty(2);
  for (const std::string& line : message) printing::PrintLine(line);
  Empty(2);
  NameRule(m);
  printing::PrintPageEnd();
}

void CrossTrainingPage(AwardRun& a, const records::MasterRecord& m) {
  ResultPageTop(a, 21);
  for (std::string_view line : {"To submit for a Cross Training Presidential Sports Award:",
                                "  * Print two more reports selecting any two categories which promote",
                                "    cardiorespiratory endurance, muscle strength, and flexibilty.",
                                "  * Compare the Qualifying Standards found in the Presidential Sports Award",
                                "  * Brochure with the totals found on your reports.",
                                "  * If you met at least 1/2 of the requirements for each of the two categories",
                                "    you selected then mail in those reports along with this page."}) {
    printing::PrintLine(line);
  }
  Empty(2);
  // The award contents are left out: this page is mailed in with two further reports and does not
  // announce an award by itself.
  SubmissionPart(m, false);
}

}  // namespace reports
