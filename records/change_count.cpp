#include "records/change_count.h"

#include "records/folder_calls.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <string>

#include "platform/io_error.h"
#include "records/crc32c.h"
#include "records/file_names.h"
#include "records/lock_file.h"

namespace records {

namespace {

// The count is read and written through a shared view of the file, not by
// read and write calls, so that every process sees each value whole.  The
// readers' view has the count; the writer's the log's hint as well.
constexpr std::size_t kViewBytes = static_cast<std::size_t>(kLockFileHeader);
constexpr std::size_t kWriterViewBytes = static_cast<std::size_t>(kLockFileWithHint);

std::uint64_t& CountIn(void* map) {
  return *reinterpret_cast<std::uint64_t*>(static_cast<char*>(map) + kChangeCountAt);
}

std::uint64_t LoadFrom(const void* map) {
  // The view is of a file and so never const in fact; atomic_ref needs a
  // modifiable object, and this one is only loaded.
  return std::atomic_ref<std::uint64_t>(CountIn(const_cast<void*>(map))).load();
}

}  // namespace

KeptCountView::~KeptCountView() {
  if (map_ != nullptr) ::munmap(map_, kWriterViewBytes);
}

ChangeCount::ChangeCount(int fd, KeptCountView& kept) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) platform::RunTimeIoError(platform::DosErrorFromErrno(errno, false), kUpdateLockFileName);
  if (kept.map_ != nullptr && kept.dev_ == st.st_dev && kept.ino_ == st.st_ino) {
    map_ = kept.map_;
    return;
  }
  // The view keeps the file it was made of open after the lock's descriptor
  // is closed, and with it every lock held through that open file: so it is
  // made of an open file of its own, which holds none.
  const int own = ReopenInFolder(fd, O_RDWR | O_CLOEXEC);
  const bool keep = own >= 0;
  void* map = ::mmap(nullptr, kWriterViewBytes, PROT_READ | PROT_WRITE, MAP_SHARED, keep ? own : fd, 0);
  const int error = errno;
  if (keep) ::close(own);
  if (map == MAP_FAILED) platform::RunTimeIoError(platform::DosErrorFromErrno(error, true), kUpdateLockFileName);
  map_ = map;
  if (!keep) {  // no way to a file of its own: the view goes with this count
    own_map_ = true;
    return;
  }
  if (kept.map_ != nullptr) ::munmap(kept.map_, kWriterViewBytes);
  kept.map_ = map;
  kept.dev_ = st.st_dev;
  kept.ino_ = st.st_ino;
}

ChangeCount::~ChangeCount() {
  if (own_map_) ::munmap(map_, kWriterViewBytes);
}

namespace {

// The check of a hint: one cut short by a kill, or garbage, is none.
std::uint32_t HintCheck(const ChangeCount::LogHint& h) {
  const std::array<std::uint64_t, 4> fields = {h.salt, h.next, h.start, h.end};
  std::array<std::uint8_t, sizeof fields> bytes{};
  std::memcpy(bytes.data(), fields.data(), bytes.size());
  return Crc32c(bytes);
}

std::uint64_t* HintIn(void* map) { return reinterpret_cast<std::uint64_t*>(static_cast<char*>(map) + kLogHintAt); }

}  // namespace

std::optional<ChangeCount::LogHint> ChangeCount::Hint() const {
  const std::uint64_t* at = HintIn(map_);
  const LogHint hint{at[0], at[1], at[2], at[3]};
  if (at[4] != HintCheck(hint)) return std::nullopt;
  return hint;
}

void ChangeCount::SetHint(const LogHint& hint) {
  std::uint64_t* at = HintIn(map_);
  // In this order, each store done before the next: a kill in between
  // leaves no hint rather than a torn one (no check of 32 bits is ever
  // the complement below).
  const auto store = [at](int i, std::uint64_t v) { std::atomic_ref<std::uint64_t>(at[i]).store(v); };
  const std::uint32_t check = HintCheck(hint);
  store(4, ~std::uint64_t{check});
  store(0, hint.salt);
  store(1, hint.next);
  store(2, hint.start);
  store(3, hint.end);
  store(4, check);
}

std::uint64_t ChangeCount::Load() const { return LoadFrom(map_); }

void ChangeCount::MakeOdd() {
  std::atomic_ref<std::uint64_t> count(CountIn(map_));
  if (count.load() % 2 == 0) count.fetch_add(1);
}

void ChangeCount::MakeEven() {
  std::atomic_ref<std::uint64_t> count(CountIn(map_));
  if (count.load() % 2 != 0) count.fetch_add(1);
}

ChangeWatch::~ChangeWatch() {
  if (map_ != nullptr) ::munmap(const_cast<void*>(map_), kViewBytes);
}

std::optional<std::uint64_t> ChangeWatch::Now() {
  if (map_ == nullptr) {
    // Until the first update makes the lock file, every look asks again.
    const int fd = OpenInFolder(std::string(kUpdateLockFileName), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= kLockFileHeader) {
      void* map = ::mmap(nullptr, kViewBytes, PROT_READ, MAP_SHARED, fd, 0);
      if (map != MAP_FAILED) map_ = map;
    }
    ::close(fd);
    if (map_ == nullptr) return std::nullopt;
  }
  return LoadFrom(map_);
}

}  // namespace records
