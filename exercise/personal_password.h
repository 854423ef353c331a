#pragma once
// Personal passwords too easy to guess for a folder shared by accounts,
// where anyone with an account may try them: none, fewer than four
// characters, the user's ID (with leading zeros or without) or first name.
#include <cstddef>
#include <string_view>

namespace exercise {

enum class PasswordFault { kNone, kEmpty, kTooShort, kUserId, kFirstName };

inline constexpr std::size_t kShortestSharedPassword = 4;

// None at all, or spaces only: no character to guess.
bool NoPassword(std::string_view password);

// Letters compared without case; the first name is the name's first word.
PasswordFault SharedFolderPasswordFault(std::string_view password, int user_id, std::string_view name);

}  // namespace exercise
