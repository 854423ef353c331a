/*
 * Tells why a password is too easy to guess for a shared folder, or that it is not. The checks run
 * from blank to too short, user ID and first name, and the first that applies is the answer; the
 * later ones work on the password with its outer spaces removed.
 */
#include "exercise/personal_password.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>

namespace exercise {

namespace {

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts keep toupper defined for characters above 127.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// Digits only, of the ID's value: "7", "007", "0007".
bool IsUserId(std::string_view password, int user_id) {
  // all_of is true for an empty range, so emptiness needs its own test.
  if (password.empty() || !std::all_of(password.begin(), password.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const std::size_t first = password.find_first_not_of('0');
  const std::string_view digits = first == std::string_view::npos ? std::string_view{} : password.substr(first);
  // ID 0 is matched as an empty string, since stripping the zeros from "000" leaves nothing.
  // Comparing text lets a long row of digits be tested without overflow.
  const std::string id = user_id == 0 ? std::string{} : std::to_string(user_id);
  return digits == id;
}

// Skips leading spaces and ends at the next one or at the end of the name: "  AB CD" gives "AB".
// The result points into the caller's text.
std::string_view FirstName(std::string_view name) {
  const std::size_t start = name.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  name.remove_prefix(start);
  return name.substr(0, name.find(' '));
}

}  // namespace

bool NoPassword(std::string_view password) { return password.find_first_not_of(' ') == std::string_view::npos; }

PasswordFault SharedFolderPasswordFault(std::string_view password, int user_id, std::string_view name) {
  // Spaces are no characters to guess: "8   " is the ID, "    " no password.
  if (NoPassword(password)) return PasswordFault::kEmpty;
  // The blank test above guarantees a character to find; without one, substr would throw.
  const std::size_t start = password.find_first_not_of(' ');
  password = password.substr(start, password.find_last_not_of(' ') - start + 1);
  // Inner spaces survive the trimming but do not count towards the length: "a b" has 2 characters.
  const auto characters =
      static_cast<std::size_t>(std::count_if(password.begin(), password.end(), [](char c) { return c != ' '; }));
  if (characters < kShortestSharedPassword) return PasswordFault::kTooShort;
  if (IsUserId(password, user_id)) return PasswordFault::kUserId;
  const std::string_view first = FirstName(name);
  if (!first.empty() && SameLetters(password, first)) return PasswordFault::kFirstName;
  return PasswordFault::kNone;
}

}  // namespace exercise
