#include "platform/diary_group.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

// The groups of the run, set once at the start of main before any thread:
// global as the process's credentials they mirror.
struct Groups {
  bool set_aside = false;  // the program runs set-group-ID
  gid_t person = 0;        // the real group
  gid_t diary = 0;         // the saved group, taken by a GroupScope
  int depth = 0;           // of nested scopes
};
Groups groups;

void Fatal(std::string_view program, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", std::string(program).c_str(), why.c_str());
}

bool SetEffectiveGroup(gid_t gid) {
  if (::setresgid(static_cast<gid_t>(-1), gid, static_cast<gid_t>(-1)) != 0) return false;
  // A change of credentials makes the process dumpable again.
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  return true;
}

constexpr const char* kTerminalSettings[] = {"TERMINFO", "TERMINFO_DIRS", "TERMCAP", "TERMPATH"};

}  // namespace

bool SetDiaryGroupAside(std::string_view program) {
  gid_t real = 0, effective = 0, saved = 0;
  if (::getresgid(&real, &effective, &saved) != 0) {
    Fatal(program, std::string("cannot read the process's groups: ") + std::strerror(errno));
    return false;
  }
  if (real == effective) return true;  // not set-group-ID: nothing to set aside
  if (kSanitizedBuild) {
    Fatal(program, "a build with sanitizers never runs set-group-ID");
    return false;
  }
  // Nothing outside the process may steer it while it can take the group back.
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  for (const char* name : kTerminalSettings) ::unsetenv(name);
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      const int null = ::open("/dev/null", O_RDWR);
      if (null != fd) {
        Fatal(program, "cannot open /dev/null for a closed standard descriptor");
        return false;
      }
    }
  }
  groups = {true, real, effective, 0};
  // The person's group from now on, and a check that the diary's comes back.
  if (::setresgid(static_cast<gid_t>(-1), real, effective) != 0 || !SetEffectiveGroup(effective) ||
      !SetEffectiveGroup(real) || ::getegid() != real) {
    Fatal(program, "cannot give the diary's group up and take it back; see the README, One folder, several accounts");
    return false;
  }
  return true;
}

bool HasDiaryGroup() { return groups.set_aside; }

gid_t DiaryGroupId() { return groups.diary; }

// errno stays as the call inside the scope left it.
GroupScope::GroupScope() {
  if (!groups.set_aside || groups.depth++ > 0) return;
  const int error = errno;
  if (!SetEffectiveGroup(groups.diary)) std::abort();  // the check at the start said it could
  errno = error;
}

GroupScope::~GroupScope() {
  if (!groups.set_aside || --groups.depth > 0) return;
  const int error = errno;
  if (!SetEffectiveGroup(groups.person)) std::abort();
  errno = error;
}

bool GiveUpDiaryGroupForGood() {
  if (!groups.set_aside) return true;
  return ::setresgid(groups.person, groups.person, groups.person) == 0;
}

}  // namespace platform
