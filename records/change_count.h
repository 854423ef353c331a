#pragma once
// The change count of a folder, kept in its lock file: made odd by an
// update just before its first change that a reader can see (a rename, a
// removal or an append of a user's file) and even again just after its
// last, recovery included.  A reader that finds the same even count before
// and after it opened a user's files has them as one update left them.
#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace records {

// The writer's view of the lock file, kept by the folder's store from one
// update to the next while it is the same file, as making one costs more
// than the rest of an update's calls.
class KeptCountView {
 public:
  KeptCountView() = default;
  ~KeptCountView();
  KeptCountView(const KeptCountView&) = delete;
  KeptCountView& operator=(const KeptCountView&) = delete;

 private:
  friend class ChangeCount;
  void* map_ = nullptr;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
};

// The count in the lock file open on fd, which has its header already: for
// the process that holds the update lock, which alone changes it.
class ChangeCount {
 public:
  ChangeCount(int fd, KeptCountView& kept);
  ~ChangeCount();
  ChangeCount(const ChangeCount&) = delete;
  ChangeCount& operator=(const ChangeCount&) = delete;

  std::uint64_t Load() const;
  void MakeOdd();
  void MakeEven();
  // The redo log's hint kept beside the count (records/lock_file.h): the
  // log's salt, the sequence number of the next record, where the record
  // before it begins and where it ends.  Only a hint: the log is read to
  // check it (records/redo_log_file.cpp).
  struct LogHint {
    std::uint64_t salt = 0, next = 0, start = 0, end = 0;
    bool operator==(const LogHint&) const = default;
  };
  // Nothing when the hint is not whole (its CRC-32C is not right).
  std::optional<LogHint> Hint() const;
  void SetHint(const LogHint& hint);

 private:
  void* map_ = nullptr;
  bool own_map_ = false;
};

// The count as the readers see it, through a view of the lock file kept
// open while the reader lives.  Nothing while the folder has no lock file
// with its header: no update has ever begun there.
class ChangeWatch {
 public:
  ChangeWatch() = default;
  ~ChangeWatch();
  ChangeWatch(const ChangeWatch&) = delete;
  ChangeWatch& operator=(const ChangeWatch&) = delete;

  std::optional<std::uint64_t> Now();

 private:
  const void* map_ = nullptr;
};

}  // namespace records
