#include "records/user_snapshot.h"

#include <string>
#include <string_view>

#include "platform/io_error.h"
#include "records/file_names.h"
#include "records/file_steps.h"
#include "records/folder_locks.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/redo_log_file.h"
#include "records/transaction.h"

namespace records {

namespace {

constexpr int kTries = 3;
constexpr std::string_view kTooLargeHint = "the history is larger than any history can be: see diary-check";

std::optional<MasterRecord> ReadMaster(const LogOverlay* overlay, int user_id, MasterRecord::Part part) {
  const std::optional<RecordFile> file = OpenMasterFileForReading(user_id);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes(MasterRecord::kSize);
  file->Read(0, bytes);
  if (overlay != nullptr) overlay->Lay(MasterFileName(user_id), bytes);
  MasterRecord::Bytes record{};
  if (bytes.size() < record.size()) return std::nullopt;
  std::copy_n(bytes.begin(), record.size(), record.begin());
  return MasterRecord::Decode(record, part);
}

// The history's count of whole records; a history larger than any can be
// stops the reader, whatever part of it is read.
std::size_t RecordsOf(const RecordFile& history, const std::string& name) {
  const std::size_t records = history.CountWhenOpened();
  if (records > kLargestHistoryBytes / HistoryEntry::kSize) {
    platform::RunTimeIoError(platform::dos_error::kDiskRead, name, kTooLargeHint);
  }
  return records;
}

// The history's whole records, with what the log lays over them.
std::vector<std::uint8_t> ReadWhole(const LogOverlay* overlay, const RecordFile& history, const std::string& name) {
  const std::size_t records = RecordsOf(history, name);
  std::vector<std::uint8_t> bytes(records * HistoryEntry::kSize);
  history.Read(0, bytes);
  if (overlay != nullptr) overlay->Lay(name, bytes);
  bytes.resize(bytes.size() - bytes.size() % HistoryEntry::kSize);
  return bytes;
}

// The history's first record and its newest: where the log lays writes over
// the file, the whole file read and cut after.
std::vector<std::uint8_t> ReadNewest(const LogOverlay* overlay, const RecordFile& history, const std::string& name,
                                     std::size_t newest) {
  constexpr std::size_t kSize = HistoryEntry::kSize;
  const std::size_t records = RecordsOf(history, name);
  if (records <= newest + 1 || (overlay != nullptr && overlay->Holds(name))) {
    std::vector<std::uint8_t> bytes = ReadWhole(overlay, history, name);
    const std::size_t now = bytes.size() / kSize;
    if (now > newest + 1)
      bytes.erase(bytes.begin() + kSize, bytes.begin() + static_cast<std::ptrdiff_t>((now - newest) * kSize));
    return bytes;
  }
  std::vector<std::uint8_t> bytes((newest + 1) * kSize);
  history.Read(0, std::span(bytes).first(kSize));
  history.Read(records - newest, std::span(bytes).subspan(kSize));
  return bytes;
}

// newest: how many of the last records besides the first; all when npos.
UserSnapshot ReadBoth(const LogOverlay* overlay, int user_id, SnapshotReader::History what, MasterRecord::Part part,
                      std::size_t newest = std::string::npos) {
  UserSnapshot s;
  const std::optional<RecordFile> history = OpenHistoryFileForReading(user_id);
  if (!history) return s;  // no user to read: every reader passes it over
  if (what == SnapshotReader::History::ThereOnly) {
    s.history.emplace();
  } else if (newest != std::string::npos) {
    s.history = ReadNewest(overlay, *history, HistoryFileName(user_id), newest);
  } else {
    s.history = ReadWhole(overlay, *history, HistoryFileName(user_id));
  }
  BetweenOpens();
  s.master = ReadMaster(overlay, user_id, part);
  if (overlay != nullptr) s.log = overlay->Of();
  return s;
}

}  // namespace

// `read` is given what the log lays over the files at the count it reads at.
template <typename Read>
auto SnapshotReader::Consistent(const Read& read) {
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const std::optional<std::uint64_t> before = watch_.Now();
    BetweenLooks();
    if (before && *before % 2 != 0) continue;
    auto got = read(store_.OverlayAt(before));
    BetweenLooks();
    if (watch_.Now() == before) return std::pair{std::move(got), before};
  }
  std::optional<ReadLock> lock;
  LockForReading(store_, lock);
  const std::optional<std::uint64_t> now = watch_.Now();
  auto got = read(store_.OverlayAt(now));
  return std::pair{std::move(got), now};
}

UserSnapshot SnapshotReader::Open(int user_id, History history, MasterRecord::Part part) {
  auto [s, as_of] = Consistent(
      [user_id, history, part](const LogOverlay* overlay) { return ReadBoth(overlay, user_id, history, part); });
  s.as_of = as_of;
  return s;
}

UserSnapshot SnapshotReader::OpenNewest(int user_id, std::size_t newest) {
  auto [s, as_of] = Consistent([user_id, newest](const LogOverlay* overlay) {
    return ReadBoth(overlay, user_id, History::Records, MasterRecord::Part::Whole, newest);
  });
  s.as_of = as_of;
  return s;
}

std::optional<MasterRecord> SnapshotReader::Master(int user_id, MasterRecord::Part part) {
  return Consistent([user_id, part](const LogOverlay* overlay) { return ReadMaster(overlay, user_id, part); }).first;
}

std::optional<MasterRecord> ReadUsersMaster(Store& store, int user_id) {
  SnapshotReader reader(store);
  return reader.Master(user_id);
}

}  // namespace records
