#include "platform/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/io_error.h"

extern char** environ;

namespace platform {

namespace {

std::unique_ptr<PrinterPort>& DefaultPrinter() {
  static std::unique_ptr<PrinterPort> printer;
  return printer;
}

PrinterPort* installed = nullptr;

// Printouts carry names, passwords and health data: for their owner only.
constexpr mode_t kPrinterFileMode = 0600;

// Bytes collected before they go to the destination in one write.
constexpr std::size_t kBufferBytes = 64 * 1024;

// Devices are never created: a missing /dev entry is a printer that is not there.
bool IsDevicePath(const std::string& path) { return path.rfind("/dev/", 0) == 0; }

// Without O_NONBLOCK the open of a FIFO nobody reads waits for a reader
// for ever (with it: ENXIO), and a device's may wait for the device.  A
// FIFO or device stays so once open: a reader that stops reading is a
// printer that stops, which the writes wait for only so long.
int OpenDestination(const std::string& path) {
  const int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | (IsDevicePath(path) ? 0 : O_CREAT);
  const int fd = ::open(path.c_str(), flags, kPrinterFileMode);
  struct stat st {};
  if (fd < 0 || (::fstat(fd, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)))) return fd;
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// The first word of a command names a program that can be run.
bool CommandFound(const std::string& command) {
  const std::size_t start = command.find_first_not_of(" \t");
  if (start == std::string::npos) return false;
  const std::string program = command.substr(start, command.find_first_of(" \t;|&<>", start) - start);
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string dir(dirs.substr(0, colon));
    if (::access(((dir.empty() ? "." : dir) + "/" + program).c_str(), X_OK) == 0) return true;
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
  }
  return false;
}

}  // namespace

PrinterPort& CurrentPrinter() {
  if (installed != nullptr) return *installed;
  auto& printer = DefaultPrinter();
  if (!printer) {
    const PrinterDestination d = PrinterDestination::FromEnvironment();
    if (d.kind == PrinterDestination::Kind::Screen) {
      printer = std::make_unique<ScreenPrinter>(d.target);
    } else {
      printer = std::make_unique<LinePrinter>(d);
    }
  }
  return *printer;
}

void SetPrinter(PrinterPort* port) { installed = port; }

PrinterDestination PrinterDestination::Parse(std::string_view setting) {
  PrinterDestination d;
  if (!setting.empty() && setting[0] == '|') {
    d.kind = Kind::Command;
    d.target = std::string(setting.substr(1));
  } else if (setting == kScreenDestination ||
             (setting.starts_with(kScreenDestination) && setting.size() > kScreenDestination.size() + 1 &&
              setting[kScreenDestination.size()] == ':')) {
    d.kind = Kind::Screen;
    d.target = std::string(setting.substr(std::min(setting.size(), kScreenDestination.size() + 1)));
  } else {
    d.target = setting.empty() ? std::string(kDefaultPrinterFile) : std::string(setting);
  }
  return d;
}

namespace {
std::string start_directory;  // empty: the current directory when printing
}  // namespace

void SetStartDirectory(std::string directory) { start_directory = std::move(directory); }

PrinterDestination PrinterDestination::FromEnvironment() {
  const char* setting = std::getenv("DIARY_PRINTER");
  PrinterDestination d = Parse(setting != nullptr ? setting : "");
  // A path (the screen's DEST too, unless it is a command) named from where
  // the program was started.
  const bool path = d.kind == Kind::Path || (d.kind == Kind::Screen && !d.target.empty() && d.target[0] != '|');
  if (path && !start_directory.empty() && !d.target.empty() && d.target[0] != '/') {
    d.target = start_directory + "/" + d.target;
  }
  return d;
}

LinePrinter::~LinePrinter() {
  if (fd_ >= 0) ::close(fd_);
  if (child_ > 0) EndCommand();
}

std::uint8_t LinePrinter::StatusByte() {
  using namespace printer_status;
  not_ready_.clear();
  const auto not_ready = [this](std::uint8_t status, std::string_view why) {
    not_ready_ = destination_.Name() + ": " + std::string(why);
    return status;
  };
  if (destination_.kind == PrinterDestination::Kind::Command) {
    return CommandFound(destination_.target) ? kReady : not_ready(kOffLine, "command not found");
  }
  // The open of the check is the job's: a FIFO's reader (cat, say) that
  // saw it closed would be gone, and the job's own open would find none.
  if (fd_ >= 0 && !job_written_) {
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ >= 0) return kReady;  // a job is on its way there
  const int fd = OpenDestination(destination_.target);
  if (fd < 0) {
    const int error = errno;
    if (error == EBUSY || error == EAGAIN) return not_ready(kBusy, std::strerror(error));
    if (error == ENOSPC || error == EDQUOT) return not_ready(kOutOfPaper, std::strerror(error));
    return not_ready(kOffLine, std::strerror(error));
  }
  struct statvfs fs {};
  if (::fstatvfs(fd, &fs) == 0 && fs.f_bavail == 0 && !IsDevicePath(destination_.target)) {
    ::close(fd);
    return not_ready(kOutOfPaper, std::strerror(ENOSPC));
  }
  fd_ = fd;
  return kReady;
}

void LinePrinter::Fail(int error) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  job_written_ = false;
  if (child_ > 0) EndCommand();  // never left running behind the error stop
  const int code = error == ENOSPC || error == EDQUOT ? dos_error::kDiskWrite : dos_error::kDeviceWriteFault;
  RunTimeIoError(code, destination_.Name());
}

void LinePrinter::EndCommand() {
  ::kill(child_, SIGTERM);
  const Clock::time_point grace = Clock::now() + std::chrono::milliseconds(500);
  while (::waitpid(child_, nullptr, WNOHANG) == 0) {
    if (Clock::now() >= grace) {
      ::kill(child_, SIGKILL);
      while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    ::usleep(10000);
  }
  child_ = -1;
}

std::optional<int> LinePrinter::AwaitCommand() {
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(child_, &status, WNOHANG);
    if (done == child_) {
      child_ = -1;
      return status;
    }
    if (done < 0 && errno != EINTR) {
      child_ = -1;
      return -1;  // lost: not a command that ended well
    }
    if (Clock::now() >= deadline_) return std::nullopt;
    ::usleep(5000);
  }
}

void LinePrinter::WriteWithin(std::string_view bytes, bool progress_extends) {
  Clock::time_point until = progress_extends ? Clock::now() + time_limit_ : deadline_;
  while (!bytes.empty()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) Fail(ETIMEDOUT);
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      if (progress_extends) until = Clock::now() + time_limit_;
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN) Fail(errno);
    pollfd pfd{fd_, POLLOUT, 0};
    if (::poll(&pfd, 1, static_cast<int>(left)) < 0 && errno != EINTR) Fail(errno);
  }
}

void LinePrinter::Open() {
  if (destination_.kind == PrinterDestination::Kind::Path) {
    fd_ = OpenDestination(destination_.target);
    if (fd_ < 0) Fail(errno);
    return;
  }
  // Running the command is the point of this setting, so it goes to the shell.
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) Fail(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The person's command, with the person's rights only (every group id
  // the person's own) and in the directory the program was started in.
  if (!start_directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, start_directory.c_str());
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_RESETIDS);
  const char* argv[] = {"sh", "-c", destination_.target.c_str(), nullptr};
  const int spawned = ::posix_spawn(&child_, "/bin/sh", &actions, &attributes, const_cast<char* const*>(argv), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[0]);
  if (spawned != 0) {
    ::close(pipe_fds[1]);
    child_ = -1;
    Fail(spawned);
  }
  fd_ = pipe_fds[1];
  // A command that stops reading must not stop the program with it.
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  deadline_ = Clock::now() + time_limit_;
}

void LinePrinter::Send(std::string_view bytes) {
  pending_ += bytes;
  if (pending_.size() >= kBufferBytes) Drain();
}

void LinePrinter::Drain() {
  if (pending_.empty()) return;
  if (fd_ < 0) Open();
  job_written_ = true;
  // A command takes the job before its deadline; a FIFO or device that
  // takes nothing for time_limit_ is a printer fault (a file never waits).
  WriteWithin(pending_, child_ <= 0);
  pending_.clear();
}

void LinePrinter::Finish() {
  Drain();
  if (fd_ < 0) return;
  const int closed = ::close(fd_);
  const int error = errno;
  fd_ = -1;
  job_written_ = false;
  if (child_ > 0) {
    const std::optional<int> status = AwaitCommand();
    if (!status) Fail(ETIMEDOUT);
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) Fail(EIO);
  }
  if (closed != 0) Fail(error);
}

ScreenPrinter::~ScreenPrinter() {
  if (job_.fd >= 0) ::close(job_.fd);
}

std::uint8_t ScreenPrinter::StatusByte() { return printer_status::kReady; }

void ScreenPrinter::Send(std::string_view bytes) {
  if (job_.fd < 0 || ended_) {
    if (job_.fd >= 0) ::close(job_.fd);
    job_ = {};
    ended_ = false;
    // A file of the person's own, gone as soon as it is made: what it holds
    // (names, health data) is never left behind.
    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/diary-printout-XXXXXX";
    job_.fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (job_.fd < 0) RunTimeIoError(dos_error::kDeviceWriteFault, name);
    ::unlink(name.c_str());
    job_.page_starts.push_back(0);
  }
  // A page starts right after each form feed (its line end is the empty
  // first line of the next sheet).
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\f') job_.page_starts.push_back(job_.size + i + 1);
  }
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::pwrite(job_.fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(job_.size + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) RunTimeIoError(errno == ENOSPC ? dos_error::kDiskWrite : dos_error::kDeviceWriteFault, "screen");
    done += static_cast<std::size_t>(n);
  }
  job_.size += bytes.size();
}

void ScreenPrinter::Finish() { ended_ = true; }

std::optional<Printout> ScreenPrinter::TakePrintout() {
  if (!ended_ || job_.fd < 0) return std::nullopt;
  // A line end after the last form feed is no page of its own.
  const std::uint64_t last = job_.page_starts.back();
  if (job_.page_starts.size() > 1 && job_.size - last <= 2) {
    char tail[2] = {};
    const auto n = static_cast<std::size_t>(job_.size - last);
    if (::pread(job_.fd, tail, n, static_cast<off_t>(last)) == static_cast<ssize_t>(n) &&
        std::all_of(tail, tail + n, [](char c) { return c == '\r' || c == '\n'; })) {
      job_.page_starts.pop_back();
    }
  }
  Printout p = std::move(job_);
  job_ = {};
  ended_ = false;
  return p;
}

}  // namespace platform
