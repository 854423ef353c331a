#include "records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/io_error.h"

namespace records {

namespace {

// Master files hold personal passwords: data files are for their owner only.
constexpr mode_t kNewFileMode = 0600;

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

std::optional<RecordFile> RecordFile::Open(std::string name, std::size_t record_size) {
  const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  return RecordFile(std::move(name), record_size, fd);
}

RecordFile RecordFile::Create(std::string name, std::size_t record_size) {
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
  if (fd < 0) Stop(errno, true, name);
  return RecordFile(std::move(name), record_size, fd);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : name_(std::move(other.name_)), record_size_(other.record_size_), fd_(other.fd_) {
  other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    name_ = std::move(other.name_);
    record_size_ = other.record_size_;
    fd_ = other.fd_;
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
    const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done,
                              static_cast<off_t>(first * record_size_ + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(false);
    if (n == 0) platform::RunTimeIoError(platform::dos_error::kDiskRead, name_);  // the record is not all there
    done += static_cast<std::size_t>(n);
  }
}

void RecordFile::Write(std::size_t first, std::span<const std::uint8_t> records) {
  std::size_t done = 0;
  while (done < records.size()) {
    const ssize_t n = ::pwrite(fd_, records.data() + done, records.size() - done,
                               static_cast<off_t>(first * record_size_ + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail(true);
    done += static_cast<std::size_t>(n);
  }
}

void RecordFile::Flush() {
  if (::fsync(fd_) != 0) Fail(true);
}

void RecordFile::Close() {
  if (fd_ < 0) return;
  const int result = ::close(fd_);
  fd_ = -1;
  if (result != 0 && errno != EINTR) Stop(errno, true, name_);
}

void EraseFile(const std::string& name) {
  if (::unlink(name.c_str()) != 0 && errno != ENOENT) Stop(errno, true, name);
}

void ReplaceFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) Stop(errno, true, from);
  const int dir = ::open(DirectoryOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace records
