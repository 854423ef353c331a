#pragma once
// The system's log of logins (syslog, facility LOG_AUTHPRIV), where the
// programs of a folder shared by accounts tell of failed and delayed tries
// of a password, as login(1) does, for the person in charge.  Never what
// was typed.  Tests give a log of their own to read what was written.
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { kNotice, kWarning };

class AuthLog {
 public:
  virtual ~AuthLog() = default;
  virtual void Write(LogLevel level, const std::string& line) = 0;
};

// syslog(3) under the program's name and its process number; nothing on
// the console when the log cannot be reached.
class SystemAuthLog final : public AuthLog {
 public:
  explicit SystemAuthLog(std::string_view program) : program_(program) {}
  void Write(LogLevel level, const std::string& line) override;

 private:
  std::string program_;  // kept for as long as the log is open
};

// The account of the person running the program (the real user): its
// name, or its number when it has none.
std::string RealAccount();

}  // namespace platform
