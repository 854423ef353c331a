#include "program/shared_folder_password.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/auth_log.h"
#include "program/hidden_input.h"
#include "records/folder_locks.h"
#include "records/folder_sharing.h"
#include "records/login_failures.h"
#include "records/login_guard.h"
#include "records/password_file.h"

namespace program {

namespace {

constexpr int kTries = 3;

// The wait before a try is judged, counted down on one line of standard
// error; Ctrl-C ends the program (the echo is back once the line was typed).
records::WaitStep CountDownOnStandardError(const std::string& program, const std::shared_ptr<bool>& shown) {
  return [program, shown](std::int64_t seconds_left) {
    std::fprintf(stderr, "\r%s: too many wrong passwords: tried in %lld s (Ctrl-C gives up) ", program.c_str(),
                 static_cast<long long>(seconds_left));
    std::fflush(stderr);
    *shown = true;
    ::sleep(1);
    return true;
  };
}

}  // namespace

bool SystemPasswordGiven(std::string_view program) {
  if (!records::InSharedFolder()) return true;
  const std::string name(program);
  if (!records::MayChangeFolder()) {
    // No failed try could be counted: a script could guess at full speed.
    std::fprintf(stderr, "%s: this shared folder may only be read here: no password is tried, nothing read\n",
                 name.c_str());
    return false;
  }
  records::LoginFailures failures;
  platform::SystemAuthLog log(program);
  records::LoginGuard guard(failures, log);
  const records::TryOf what = records::SystemPasswordTry();
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const std::optional<std::string> typed = ReadHiddenLine("System password of this diary: ");
    if (!typed) {
      std::fprintf(stderr,
                   "%s: this folder is shared: the system password is asked on the terminal, and there is none\n",
                   name.c_str());
      return false;
    }
    const auto shown = std::make_shared<bool>(false);
    const bool judged = guard.AwaitJudgement(what, CountDownOnStandardError(name, shown));
    if (*shown) std::fputc('\n', stderr);
    if (!judged) {
      std::fprintf(stderr, "%s: gave up; nothing read\n", name.c_str());
      return false;
    }
    // As the file holds it now: a system password changed meanwhile counts.
    if (*typed == records::ReadLogon().SystemPassword.View()) {
      guard.Succeeded(what, what.slots);
      return true;
    }
    guard.Failed(what);
    std::fprintf(stderr, "That is not the system password.\n");
  }
  std::fprintf(stderr, "%s: not the system password; nothing read\n", name.c_str());
  return false;
}

}  // namespace program
