/*
 * Judges a user's stored files by decoding each record and encoding it again: a byte that does not
 * come back the same is one no field keeps, and the file is then not whole. An update hands in
 * files it has already opened, and these are judged on their stored bytes alone. A screen names
 * only the user; its files are opened here, the log's changes are laid over them, and the answer
 * stands only if the change count was the same before and after the reading.
 */
#include "records/whole_records.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "records/change_count.h"
#include "records/file_names.h"
#include "records/folder_locks.h"
#include "records/history_entry.h"
#include "records/history_file.h"
#include "records/master_record.h"
#include "records/redo_log_file.h"
#include "records/transaction.h"

namespace records {

namespace {

// The span must hold at least one full record, since the copy takes that many bytes without
// looking at the span's length. Both callers settle the length first.
template <typename Record>
bool ReadsBack(std::span<const std::uint8_t> at) {
  typename Record::Bytes bytes{};
  std::copy_n(at.begin(), bytes.size(), bytes.begin());
  return Record::Decode(bytes).Encode() == bytes;
}

// The file's bytes as it was opened; nothing when it is larger than the
// file can be, which is never read whole.
std::optional<std::vector<std::uint8_t>> BytesOf(const RecordFile& file, std::uint64_t largest) {
  // Tested before the vector is made, so an overgrown file costs neither memory nor reading.
  if (file.BytesWhenOpened() > largest) return std::nullopt;
  std::vector<std::uint8_t> bytes(file.BytesWhenOpened());
  file.Read(0, bytes);
  return bytes;
}

// The file of that name as a reader sees it, judged; whole when it is not there.
bool LooksWhole(const LogOverlay* overlay, const std::string& name, std::uint64_t largest,
                bool (*whole)(std::span<const std::uint8_t>)) {
  const std::optional<RecordFile> file = RecordFile::OpenForReading(name, 1);
  // A missing file must pass here, or a user with no history yet would be reported as damaged.
  if (!file) return true;
  std::optional<std::vector<std::uint8_t>> bytes = BytesOf(*file, largest);
  if (!bytes) return false;
  // Laid on before judging, so that the verdict is on what a reader would get and not on older
  // bytes still in the file. Without an overlay the stored bytes are judged as they are.
  if (overlay != nullptr) overlay->Lay(name, *bytes);
  return whole(*bytes);
}

bool BothLookWhole(const LogOverlay* overlay, int user_id) {
  return LooksWhole(overlay, MasterFileName(user_id), MasterRecord::kSize, MasterBytesWhole) &&
         LooksWhole(overlay, HistoryFileName(user_id), kLargestHistoryBytes, HistoryBytesWhole);
}

}  // namespace

bool MasterBytesWhole(std::span<const std::uint8_t> bytes) {
  return bytes.size() == MasterRecord::kSize && ReadsBack<MasterRecord>(bytes);
}

// An empty history is whole: zero leaves no remainder and the loop does not run. The remainder
// test also keeps every subspan within the bytes.
bool HistoryBytesWhole(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kSize = HistoryEntry::kSize;
  if (bytes.size() % kSize != 0) return false;
  for (std::size_t at = 0; at < bytes.size(); at += kSize) {
    if (!ReadsBack<HistoryEntry>(bytes.subspan(at, kSize))) return false;
  }
  return true;
}

// Hands back the record decoded from the very bytes that were judged, so a caller need not read
// the file a second time.
std::optional<MasterRecord> WholeMasterRecord(const RecordFile& master) {
  if (master.BytesWhenOpened() != MasterRecord::kSize) return std::nullopt;
  MasterRecord::Bytes bytes{};
  master.Read(0, bytes);
  MasterRecord record = MasterRecord::Decode(bytes);
  if (record.Encode() != bytes) return std::nullopt;
  return record;
}

bool MasterFileWhole(const RecordFile& master) { return WholeMasterRecord(master).has_value(); }

bool HistoryFileWhole(const RecordFile& history) {
  const std::optional<std::vector<std::uint8_t>> bytes = BytesOf(history, kLargestHistoryBytes);
  return bytes && HistoryBytesWhole(*bytes);
}

// Two full records and one byte more leave a remainder of 1 and fail; damage inside a record of
// full length passes unnoticed here.
bool HistoryLengthWhole(const RecordFile& history) {
  return history.BytesWhenOpened() % HistoryEntry::kSize == 0 && history.BytesWhenOpened() <= kLargestHistoryBytes;
}

// Tries up to three times without a lock. An odd count uses up a try without reading; a count that
// moved during the reading discards the result, as the two files may then come from different
// updates.
bool UserLooksWhole(Store& store, int user_id) {
  ChangeWatch watch;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::optional<std::uint64_t> before = watch.Now();
    if (before && *before % 2 != 0) continue;
    const bool whole = BothLookWhole(store.OverlayAt(before), user_id);
    if (watch.Now() == before) return whole;
  }
  // Three tries brought no steady reading, so the files are read under the read lock. It is
  // declared outside the call so that it is held until the function returns, and the count is
  // taken only after it.
  std::optional<ReadLock> lock;
  LockForReading(store, lock);
  return BothLookWhole(store.OverlayAt(watch.Now()), user_id);
}

}  // namespace records
