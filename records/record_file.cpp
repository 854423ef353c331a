#include "records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/io_error.h"
#include "records/file_steps.h"
#include "records/folder_calls.h"
#include "records/folder_sharing.h"

namespace records {

namespace {

[[noreturn]] void Stop(int error, bool writing, const std::string& name) {
  platform::RunTimeIoError(platform::DosErrorFromErrno(error, writing), name);
}

// The directory holding a file name, for making a rename durable.
std::string DirectoryOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

}  // namespace

bool IsPlainFile(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink == 1; }

std::optional<RecordFile> RecordFile::Open(std::string name, std::size_t record_size) {
  return OpenWith(std::move(name), record_size, O_RDWR);
}

std::optional<RecordFile> RecordFile::OpenForReading(std::string name, std::size_t record_size) {
  return OpenWith(std::move(name), record_size, O_RDONLY);
}

int OpenDataFile(const std::string& name, int flags, mode_t mode, std::size_t* bytes, std::uint64_t* allocated) {
  // Without O_NONBLOCK the open of a FIFO would wait for a writer; it stays
  // on, as it changes nothing for a regular file, the only kind that is
  // kept.  A data file is never reached through a link: a link could make
  // one user's update write into another's file.
  const int fd = OpenInFolder(name, flags | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, mode);
  if (fd < 0 && errno == ENOENT) return -1;  // the only "not there"
  if (fd < 0 && errno == ELOOP) platform::RunTimeIoError(platform::dos_error::kAccessDenied, name);
  if (fd < 0) Stop(errno, (flags & O_ACCMODE) != O_RDONLY, name);
  struct stat st {};
  // Opened for reading, a file an update renamed over since the open (no
  // name left) is a complete old version and is read as such; only a
  // second name is refused.
  const bool reading = (flags & O_ACCMODE) == O_RDONLY;
  if (::fstat(fd, &st) != 0 || !(IsPlainFile(st) || (reading && S_ISREG(st.st_mode) && st.st_nlink == 0))) {
    ::close(fd);
    platform::RunTimeIoError(platform::dos_error::kAccessDenied, name);
  }
  // In a shared folder a file of the wrong mode or group is said, not used.
  if (const std::string problem = SharedFileProblem(st); !problem.empty()) {
    ::close(fd);
    platform::RunTimeIoError(platform::dos_error::kAccessDenied, name, problem);
  }
  if (bytes != nullptr) *bytes = static_cast<std::size_t>(st.st_size);
  if (allocated != nullptr) *allocated = static_cast<std::uint64_t>(st.st_blocks) * 512;
  return fd;
}

std::optional<RecordFile> RecordFile::OpenWith(std::string name, std::size_t record_size, int flags) {
  std::size_t bytes = 0;
  std::uint64_t allocated = 0;
  const int fd = OpenDataFile(name, flags, 0, &bytes, &allocated);
  if (fd < 0) return std::nullopt;
  return RecordFile(std::move(name), record_size, fd, bytes, allocated);
}

RecordFile RecordFile::Create(std::string name, std::size_t record_size) {
  EraseFile(name);
  if (!TakeStep({FileStep::Kind::Create, name})) Stop(errno, true, name);
  // Master files hold personal passwords: a data file is for its owner
  // only, or in a shared folder for the diary's group, whatever the umask.
  const mode_t mode = NewDataFileMode();
  const int fd = OpenInFolder(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) Stop(errno, true, name);
  if (::fchmod(fd, mode) != 0) Stop(errno, true, name);
  return RecordFile(std::move(name), record_size, fd, 0);
}

std::optional<RecordFile> RecordFile::CreateNew(std::string name, std::size_t record_size) {
  if (FileExists(name)) return std::nullopt;
  if (!TakeStep({FileStep::Kind::Create, name})) Stop(errno, true, name);
  const mode_t mode = NewDataFileMode();  // as Create's
  const int fd = OpenInFolder(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0 && errno == EEXIST) return std::nullopt;
  if (fd < 0) Stop(errno, true, name);
  if (::fchmod(fd, mode) != 0) Stop(errno, true, name);
  return RecordFile(std::move(name), record_size, fd, 0);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : name_(std::move(other.name_)),
      record_size_(other.record_size_),
      fd_(other.fd_),
      opened_bytes_(other.opened_bytes_),
      allocated_bytes_(other.allocated_bytes_) {
  other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    name_ = std::move(other.name_);
    record_size_ = other.record_size_;
    fd_ = other.fd_;
    opened_bytes_ = other.opened_bytes_;
    allocated_bytes_ = other.allocated_bytes_;
    other.fd_ = -1;
  }
  return *this;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordFile::Fail(bool writing) const { Stop(errno, writing, name_); }

std::size_t RecordFile::Count() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) Fail(false);
  return static_cast<std::size_t>(st.st_size) / record_size_;
}

void RecordFile::Read(std::size_t first, std::span<std::uint8_t> out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n =
        ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(first * record_size_ + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(false);
    if (n == 0) platform::RunTimeIoError(platform::dos_error::kDiskRead, name_);  // the record is not all there
    done += static_cast<std::size_t>(n);
  }
}

void RecordFile::Write(std::size_t first, std::span<const std::uint8_t> records) {
  WriteBytes(first * record_size_, records);
}

void RecordFile::WriteBytes(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  if (!TakeStep({FileStep::Kind::Write, name_, {}, offset, bytes})) Fail(true);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail(true);
    done += static_cast<std::size_t>(n);
  }
}

void RecordFile::Truncate(std::size_t records) { TruncateBytes(records * record_size_); }

void RecordFile::TruncateBytes(std::uint64_t length) {
  if (!TakeStep({FileStep::Kind::Truncate, name_, {}, length}) || ::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
    Fail(true);
  }
}

bool RecordFile::Reserve(std::size_t first, std::size_t count) {
  return ReserveBytes(first * record_size_, count * record_size_);
}

bool RecordFile::ReserveBytes(std::uint64_t offset, std::uint64_t length) {
  if (offset + length <= allocated_bytes_) return true;  // the space is the file's already
  if (TakeStep({FileStep::Kind::Reserve, name_}) &&
      ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset), static_cast<off_t>(length)) == 0) {
    return true;
  }
  if (errno == EOPNOTSUPP || errno == ENOSYS) return false;
  Fail(true);
}

void RecordFile::Flush() {
  if (!TakeStep({FileStep::Kind::Flush, name_}) || ::fsync(fd_) != 0) Fail(true);
}

void RecordFile::FlushData() {
  if (!TakeStep({FileStep::Kind::Flush, name_}) || ::fdatasync(fd_) != 0) Fail(true);
}

void RecordFile::StartWriting() { ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE); }

void RecordFile::Close() {
  if (fd_ < 0) return;
  const int result = ::close(fd_);
  fd_ = -1;
  if (result != 0 && errno != EINTR) Stop(errno, true, name_);
}

bool FileExists(const std::string& name) {
  struct stat st {};
  return LstatInFolder(name, st) == 0;
}

void EraseFile(const std::string& name) {
  if (!FileExists(name)) return;
  if (!TakeStep({FileStep::Kind::Erase, name})) Stop(errno, true, name);
  if (UnlinkInFolder(name) != 0 && errno != ENOENT) Stop(errno, true, name);
}

void RenameFile(const std::string& from, const std::string& to) {
  if (!TakeStep({FileStep::Kind::Rename, from, to}) || RenameInFolder(from, to) != 0) Stop(errno, true, from);
}

void SyncDirectoryOf(const std::string& name) {
  const std::string dir_name = DirectoryOf(name);
  if (!TakeStep({FileStep::Kind::SyncDirectory, dir_name})) Stop(errno, true, dir_name);
  const int dir = OpenInFolder(dir_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) Stop(errno, true, dir_name);
  // Some file systems cannot flush a directory; their renames are durable anyway.
  const bool synced = ::fsync(dir) == 0 || errno == EINVAL;
  const int error = errno;
  ::close(dir);
  if (!synced) Stop(error, true, dir_name);
}

}  // namespace records
