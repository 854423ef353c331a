/*
 * Runs each path call on the data folder inside a GroupScope of its own, which ends as the
 * function returns. The watcher is told after the scope begins and just before the call, so it
 * sees the rights the call runs with. A descriptor opened here stays usable after the scope, as
 * rights are checked at the open.
 */
#include "records/folder_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>

#include "platform/diary_group.h"
#include "records/file_steps.h"
#include "records/folder_sharing.h"

namespace records {

int OpenInFolder(const std::string& name, int flags, mode_t mode) {
  const platform::GroupScope group;
  // Lives until the open is done, then goes before the group does. Its constructor may call
  // LstatInFolder, so a second GroupScope begins and ends inside this one.
  std::optional<FolderUmask> folder_umask;
  if ((flags & O_CREAT) != 0) folder_umask.emplace();
  WatchFolderCall("open", name);
  return ::open(name.c_str(), flags, mode);
}

int ReopenInFolder(int fd, int flags) {
  // Opening this link gives a new open file with its own offset, flags and flock, which dup would
  // share.
  const std::string name = "/proc/self/fd/" + std::to_string(fd);
  const platform::GroupScope group;
  WatchFolderCall("reopen", name);
  return ::open(name.c_str(), flags);
}

int LstatInFolder(const std::string& name, struct stat& st) {
  const platform::GroupScope group;
  WatchFolderCall("lstat", name);
  return ::lstat(name.c_str(), &st);
}

int UnlinkInFolder(const std::string& name) {
  const platform::GroupScope group;
  WatchFolderCall("unlink", name);
  return ::unlink(name.c_str());
}

int RenameInFolder(const std::string& from, const std::string& to) {
  const platform::GroupScope group;
  // The watcher is told the old name only.
  WatchFolderCall("rename", from);
  return ::rename(from.c_str(), to.c_str());
}

int AccessInFolder(const std::string& name, int mode) {
  const platform::GroupScope group;
  WatchFolderCall("access", name);
  // With the effective ids, which hold the group, not the real ones.
  return ::faccessat(AT_FDCWD, name.c_str(), mode, AT_EACCESS);
}

DIR* ListFolder(const std::string& name) {
  const platform::GroupScope group;
  WatchFolderCall("opendir", name);
  return ::opendir(name.c_str());
}

int EnterFolderDirectory(const std::string& path) {
  const platform::GroupScope group;
  WatchFolderCall("chdir", path);
  return ::chdir(path.c_str());
}

}  // namespace records
