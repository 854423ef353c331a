/*
 * Keeps encoded entries by user and gives them back in the order they were added, however the
 * users were mixed. An entry moves from its user's last block to the shared buffer out_ and from
 * there to the file. A block's offset is settled when it enters out_, as the place it will have in
 * the file, so EntriesOf compares it with end_ to know where to read, and no flush is needed
 * first. The spool owns the descriptor from Open until its destructor.
 */
#include "tools/import_spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/io_error.h"
#include "records/file_names.h"

namespace tools {

namespace {

constexpr std::size_t kBlockBytes = ImportSpool::kBlockEntries * records::HistoryEntry::kSize;
constexpr std::size_t kOutBlocks = 128;

// An unnamed file where the file system has them; else a named one removed
// at once, which leaves nothing behind after a kill either.
int UnnamedFile(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // Only errors that can mean "no O_TMPFILE here" lead on to the named file. Any other returns -1
  // with errno untouched for Open's message.
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  std::string name = folder + "/diary-import-XXXXXX";
  const int named = ::mkostemp(name.data(), O_CLOEXEC);  // mode 0600
  if (named >= 0) ::unlink(name.c_str());
  return named;
}

}  // namespace

std::unique_ptr<ImportSpool> ImportSpool::Open(const std::string& folder, std::string& error) {
  std::string where = folder;
  if (where.empty()) {
    const char* tmpdir = std::getenv("TMPDIR");
    where = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  }
  const int fd = UnnamedFile(where);
  if (fd < 0) {
    error = "cannot keep the rows aside in " + where + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<ImportSpool>(new ImportSpool(fd, where + "/(rows kept aside)"));
}

// One slot more than the highest ID, so that a user ID is its own index.
ImportSpool::ImportSpool(int fd, std::string name)
    : fd_(fd), name_(std::move(name)), users_(static_cast<std::size_t>(records::kLastUserId) + 1) {
  out_.reserve(kOutBlocks * kBlockBytes);
}

ImportSpool::~ImportSpool() { ::close(fd_); }

bool ImportSpool::WriteOut(std::string& error) {
  for (std::size_t done = 0; done < out_.size();) {
    const ssize_t n = ::pwrite(fd_, out_.data() + done, out_.size() - done, static_cast<off_t>(end_ + done));
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so it is reported as a full disk.
    if (n <= 0) {
      error = std::string("cannot keep the rows aside: ") + std::strerror(n < 0 ? errno : ENOSPC);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // Moved only once all of out_ is in the file; after a failure the offsets of the waiting blocks
  // still hold.
  end_ += out_.size();
  out_.clear();
  return true;
}

bool ImportSpool::Add(int user_id, const records::HistoryEntry::Bytes& entry, std::string& error) {
  Kept& kept = users_.at(static_cast<std::size_t>(user_id));
  kept.last.push_back(entry);
  if (kept.last.size() < kBlockEntries) return true;
  static_assert(sizeof(records::HistoryEntry::Bytes) == records::HistoryEntry::kSize);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(kept.last.data());
  // Taken before the insert: with two blocks waiting, the third gets end_ + 2 * kBlockBytes.
  kept.blocks.push_back(end_ + out_.size());
  out_.insert(out_.end(), bytes, bytes + kBlockBytes);
  kept.last.clear();
  return out_.size() < kOutBlocks * kBlockBytes || WriteOut(error);
}

std::vector<int> ImportSpool::Users() const {
  std::vector<int> ids;
  for (std::size_t id = 0; id < users_.size(); ++id) {
    if (!users_[id].blocks.empty() || !users_[id].last.empty()) ids.push_back(static_cast<int>(id));
  }
  return ids;
}

// Two full blocks and 5 entries in last make 2 * 64 + 5 = 133.
std::size_t ImportSpool::Rows() const {
  std::size_t rows = 0;
  for (const Kept& kept : users_) rows += kept.blocks.size() * kBlockEntries + kept.last.size();
  return rows;
}

void ImportSpool::EntriesOf(int user_id, std::vector<records::HistoryEntry::Bytes>& out) const {
  const Kept& kept = users_.at(static_cast<std::size_t>(user_id));
  out.resize(kept.blocks.size() * kBlockEntries);
  auto* into = reinterpret_cast<char*>(out.data());
  for (std::size_t b = 0; b < kept.blocks.size(); ++b) {
    // out_ begins at file offset end_, so the difference is the block's place in the buffer.
    if (kept.blocks[b] >= end_) {  // not written out yet
      std::memcpy(into + b * kBlockBytes, out_.data() + (kept.blocks[b] - end_), kBlockBytes);
      continue;
    }
    for (std::size_t done = 0; done < kBlockBytes;) {
      const ssize_t n =
          ::pread(fd_, into + b * kBlockBytes + done, kBlockBytes - done, static_cast<off_t>(kept.blocks[b] + done));
      if (n < 0 && errno == EINTR) continue;
      // A 0 means the file ends inside the block, which is as bad as an error.
      if (n <= 0) platform::RunTimeIoError(platform::dos_error::kDiskRead, name_);
      done += static_cast<std::size_t>(n);
    }
  }
  out.insert(out.end(), kept.last.begin(), kept.last.end());
}

}  // namespace tools
