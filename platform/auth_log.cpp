#include "platform/auth_log.h"

#include <pwd.h>
#include <syslog.h>
#include <unistd.h>

namespace platform {

void SystemAuthLog::Write(LogLevel level, const std::string& line) {
  // Opened for each line and closed again: the log is used seldom, and no
  // descriptor of it stays open in the run.
  ::openlog(program_.c_str(), LOG_PID, LOG_AUTHPRIV);
  ::syslog(level == LogLevel::kWarning ? LOG_WARNING : LOG_NOTICE, "%s", line.c_str());
  ::closelog();
}

std::string RealAccount() {
  const uid_t uid = ::getuid();
  if (const passwd* account = ::getpwuid(uid)) return account->pw_name;
  return std::to_string(uid);
}

}  // namespace platform
