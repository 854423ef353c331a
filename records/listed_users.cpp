#include "records/listed_users.h"

#include <dirent.h>

#include <cerrno>
#include <string_view>

#include "records/folder_calls.h"

namespace records {

namespace {

// The ID of "vexaNNN.dat" or "histNNN.dat" (as MasterFileName and
// HistoryFileName make them), read without making either name: a folder
// of 999 users has 2,000 names to look at.
int UserOfDataFile(std::string_view name) {
  constexpr std::size_t kLength = std::string_view("vexa001.dat").size();
  if (name.size() != kLength || !name.ends_with(".dat") || !(name.starts_with("vexa") || name.starts_with("hist")))
    return 0;
  int id = 0;
  for (const char c : name.substr(4, 3)) {
    if (c < '0' || c > '9') return 0;
    id = id * 10 + (c - '0');
  }
  return ValidUserId(id) ? id : 0;
}

}  // namespace

void ListedUsers::Found(bool there) {
  if (state_ != State::kLooking) return;
  misses_ = there ? 0 : misses_ + 1;
  if (misses_ >= kMissesBeforeListing) List();
}

void ListedUsers::List() {
  state_ = State::kUnlistable;
  DIR* dir = ListFolder(".");
  if (dir == nullptr) return;
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(dir);
    if (e == nullptr) break;
    if (const int id = UserOfDataFile(e->d_name); id != 0) present_.set(static_cast<std::size_t>(id));
  }
  if (errno == 0) state_ = State::kListed;  // a listing cut short by an error tells nothing
  ::closedir(dir);
}

}  // namespace records
