#pragma once
// Record 1 of the password file vexapw.dat: the system password, the
// current logon and the require-passwords flag.
#include <array>
#include <cstdint>

#include "base/fixed_text.h"

namespace records {

struct LogonRecord {
  base::Text<9> SystemPassword;
  std::int16_t LogonUserId = 0;
  base::Text<9> LogonPassword;
  base::Text<1> RequirePasswords;  // "Y" or "y": every user logs on with ID and password

  bool PasswordsRequired() const;

  friend bool operator==(const LogonRecord&, const LogonRecord&) = default;

  static constexpr std::size_t kSize = 24;
  using Bytes = std::array<std::uint8_t, kSize>;
  Bytes Encode() const;
  static LogonRecord Decode(const Bytes& bytes);
};

// A system-password logon (the logon password equals the system password),
// or no login required: the person may work on any user and on maintenance.
bool FullAccess(const LogonRecord& logon);

namespace logon_offset {
inline constexpr std::size_t kSystemPassword = 0;
inline constexpr std::size_t kLogonUserId = 10;
inline constexpr std::size_t kLogonPassword = 12;
inline constexpr std::size_t kRequirePasswords = 22;
static_assert(kLogonUserId == kSystemPassword + base::Text<9>::kStoredSize);
static_assert(kLogonPassword == kLogonUserId + 2);
static_assert(kRequirePasswords == kLogonPassword + base::Text<9>::kStoredSize);
static_assert(LogonRecord::kSize == kRequirePasswords + base::Text<1>::kStoredSize);
}  // namespace logon_offset

}  // namespace records
