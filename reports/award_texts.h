#pragma once
// The wording of the award pages that a club adapts to its own award
// office: the submission instructions (fee, payee, address, delivery time)
// and what the award contains.  Everything here is an example: the office,
// its address and the fee are fictional; change them here, in one place.
#include <array>
#include <string_view>

namespace reports {

// Printed after the applicant block, in this order: the check, the fee,
// the payee, where to mail, two empty lines, the office's address (three
// lines, each indented by 27 spaces), two empty lines, the delivery time.
struct SubmissionTexts {
  std::string_view check;
  std::string_view fee;
  std::string_view payee;
  std::string_view mail;
  std::array<std::string_view, 3> address;
  std::string_view delivery;
};

inline constexpr SubmissionTexts kSubmission = {
    "Please check that the underlined information above is correct and complete.",
    "The award costs 12.50 (twelve 50/100) in local currency for each applicant.",
    "Make the cheque or money order payable to: Sports Award Office (example).",
    "Mail this page together with the preceding pages of your report to:",
    {"Sports Award Office (example)", "123 Sample Street, Suite 4", "Exampletown, EX 00000"},
    "Please allow six to eight weeks for the delivery of your award.",
};

// What the award contains: a heading, then five numbered items of one or
// two lines (a second line is printed indented by three spaces).
struct AwardItem {
  std::string_view first;
  std::string_view second = {};
};

inline constexpr std::string_view kAwardContentsHeading = "Your Presidential Sports Award contains:";
inline constexpr std::array<AwardItem, 5> kAwardContents = {{
    {"1) a personalised certificate bearing your name and your sport,"},
    {"2) a letter of congratulations,"},
    {"3) an embroidered blazer patch for your sport,"},
    {"4) an identification tag for your sports bag,", "your name and the award emblem printed on it,"},
    {"5) a shoe pocket that keeps your valuables safe while you exercise."},
}};

}  // namespace reports
