#include "tools/folder_backup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "records/change_count.h"
#include "records/file_names.h"
#include "records/folder_calls.h"
#include "records/folder_locks.h"
#include "records/record_file.h"
#include "records/redo_log_file.h"
#include "records/transaction.h"

namespace tools {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Stop(int error, bool writing, const std::string& name) {
  platform::RunTimeIoError(platform::DosErrorFromErrno(error, writing), name);
}

// The data files of the folder as they stand now, by name.
std::vector<std::string> DataFiles() {
  std::vector<std::string> names{std::string(records::kPasswordFileName)};
  DIR* dir = records::ListFolder(".");
  if (dir == nullptr) Stop(errno, false, ".");
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    const int id = records::UserIdOfFileName(name);
    if (id != 0 && (name == records::MasterFileName(id) || name == records::HistoryFileName(id))) names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin() + 1, names.end());
  return names;
}

void CopyFile(const std::string& name, const std::string& to, int to_dir) {
  std::size_t bytes = 0;
  const int in = records::OpenDataFile(name, O_RDONLY, 0, &bytes);
  if (in < 0) return;  // gone meanwhile: not a file of this moment
  const int out = ::openat(to_dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) Stop(errno, true, to + "/" + name);
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Stop(errno, false, name);
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) Stop(errno, true, to + "/" + name);
      done += w;
    }
  }
  ::close(in);
  if (::close(out) != 0) Stop(errno, true, to + "/" + name);
}

}  // namespace

BackupResult BackUpFolder(records::Store& store, const std::string& destination) {
  if (::mkdir(destination.c_str(), 0700) != 0 && errno != EEXIST) Stop(errno, true, destination);
  const int to_dir = ::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (to_dir < 0) Stop(errno, false, destination);
  if (::fchmod(to_dir, 0700) != 0) Stop(errno, true, destination);
  BackupResult result;
  {
    // An update's lock where the folder may be changed (which finishes an
    // update cut short first); else the read lock, which keeps changes off
    // as well.
    std::optional<records::Transaction> update;
    std::optional<records::ReadLock> read;
    if (records::MayChangeFolder()) {
      update.emplace(store);  // waits as long as another update takes, saying so
      // The files stand alone once the log's changes are flushed in them.
      store.Log().Checkpoint(false, update->Count());
    } else {
      records::LockForReading(store, read);
    }
    const Clock::time_point start = Clock::now();
    records::ChangeWatch watch;
    result.change_count = watch.Now().value_or(0);
    for (const std::string& name : DataFiles()) {
      CopyFile(name, destination, to_dir);
      ++result.files;
    }
    // Where the log could not be checkpointed, its changes go with the
    // copy, to be written in at its first start.
    if (read && store.Log().HoldsRecords()) {
      CopyFile(std::string(records::kRedoLogFileName), destination, to_dir);
      ++result.files;
    }
    result.locked = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  }
  // The copies are the backup's own: they are made durable after changes
  // may go on, in one flush of their file system, then the folder.
  if (::syncfs(to_dir) != 0) Stop(errno, true, destination);
  if (::fsync(to_dir) != 0 && errno != EINVAL) Stop(errno, true, destination);
  ::close(to_dir);
  return result;
}

}  // namespace tools
