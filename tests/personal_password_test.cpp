// The personal passwords a folder shared by accounts refuses.
#include <gtest/gtest.h>

#include "exercise/personal_password.h"

namespace {

using exercise::PasswordFault;

// A password needs four characters that are not spaces, so "abc" fails and " a b c d" passes.
// Length is judged before the user id: for user 7, "007" is too short, while "0007" is long enough
// to be recognised as the id.
TEST(PersonalPassword, TooEasyInASharedFolder) {
  struct Case {
    const char* password;
    int user_id;
    const char* name;
    PasswordFault fault;
  };
  // The id is compared as a number, so leading zeros do not hide it, but 1234 is no match for user
  // 123. The first name is compared whole and without regard to case: "anna" is refused for ANNA
  // LEE, while "annas", the last name or the full name passes.
  const Case cases[] = {
      {"", 7, "ANN LEE", PasswordFault::kEmpty},
      {"a", 7, "ANN LEE", PasswordFault::kTooShort},
      {"abc", 7, "ANN LEE", PasswordFault::kTooShort},
      {"007", 7, "ANN LEE", PasswordFault::kTooShort},
      {"0007", 7, "ANN LEE", PasswordFault::kUserId},
      {"0000123", 123, "", PasswordFault::kUserId},
      {"1234", 123, "", PasswordFault::kNone},
      {"0123", 12, "", PasswordFault::kNone},
      {"anna", 7, "ANNA LEE", PasswordFault::kFirstName},
      {"AnNa", 7, "  anna lee", PasswordFault::kFirstName},
      {"ANNA LEE", 7, "ANNA LEE", PasswordFault::kNone},
      {"leel", 7, "ANNA LEEL", PasswordFault::kNone},
      {"annas", 7, "ANNA", PasswordFault::kNone},
      {"walk", 7, "", PasswordFault::kNone},
      {"abcd", 7, "ANN LEE", PasswordFault::kNone},
      // Spaces are no characters to guess.
      {"    ", 7, "ANN LEE", PasswordFault::kEmpty},
      {"8   ", 8, "ANN LEE", PasswordFault::kTooShort},
      {" a b ", 7, "ANN LEE", PasswordFault::kTooShort},
      {"  0008 ", 8, "ANN LEE", PasswordFault::kUserId},
      {"anna ", 7, "ANNA LEE", PasswordFault::kFirstName},
      {" a b c d", 7, "ANN LEE", PasswordFault::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exercise::SharedFolderPasswordFault(c.password, c.user_id, c.name), c.fault)
        << "'" << c.password << "' for " << c.user_id << " " << c.name;
  }
}

}  // namespace
