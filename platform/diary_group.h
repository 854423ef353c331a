#pragma once
// The diary's group, for programs installed set-group-ID to it so that
// people with accounts of their own share one folder that only the programs
// reach.  A program runs with the person's own group; it takes the diary's
// group only inside a GroupScope, which the data layer puts around each
// of its path operations, so that nothing a person names (a printer file,
// a CSV, a link) is reached with the group's rights.  Without set-group-ID
// all of it does nothing.
#include <sys/types.h>

#include <string_view>

namespace platform {

// A build with AddressSanitizer or UndefinedBehaviorSanitizer: never run
// set-group-ID (their run-time reads settings from the environment).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

// At the start of main, before anything else is done: when the program
// runs set-group-ID, puts the diary's group aside (as the saved group),
// takes the terminal settings out of the environment (the terminfo library
// trusts them when the effective and the real group agree), keeps the
// process from being traced or dumped, and opens descriptors 0 to 2 on
// /dev/null where they are closed.  False, after a message on standard
// error, when the group cannot be given up and taken back, or when the
// program was built with sanitizers.
bool SetDiaryGroupAside(std::string_view program);

// The diary's group of this run; nothing without set-group-ID.
bool HasDiaryGroup();
gid_t DiaryGroupId();

// The diary's group for as long as the scope lives (scopes nest).
class GroupScope {
 public:
  GroupScope();
  ~GroupScope();
  GroupScope(const GroupScope&) = delete;
  GroupScope& operator=(const GroupScope&) = delete;
};

// In a child about to run what a person names (a print command): every
// group id the person's own, for good.  False when that failed.
bool GiveUpDiaryGroupForGood();

}  // namespace platform
