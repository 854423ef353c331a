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

namespace records {

namespace {

constexpr int kTries = 3;
constexpr std::string_view kTooLargeHint = "the history is larger than any history can be: see diary-check";

std::optional<MasterRecord> ReadMaster(int user_id, MasterRecord::Part part) {
  const std::optional<RecordFile> file = OpenMasterFileForReading(user_id);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes(MasterRecord::kSize);
  file->Read(0, bytes);
  OverlayLoggedWrites(MasterFileName(user_id), bytes);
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
std::vector<std::uint8_t> ReadWhole(const RecordFile& history, const std::string& name) {
  const std::size_t records = RecordsOf(history, name);
  std::vector<std::uint8_t> bytes(records * HistoryEntry::kSize);
  history.Read(0, bytes);
  if (records > 0) OverlayLoggedWrites(name, bytes);
  bytes.resize(bytes.size() - bytes.size() % HistoryEntry::kSize);
  return bytes;
}

// The history's first record and its newest: where the log lays writes over
// the file, the whole file read and cut after.
std::vector<std::uint8_t> ReadNewest(const RecordFile& history, const std::string& name, std::size_t newest) {
  constexpr std::size_t kSize = HistoryEntry::kSize;
  const std::size_t records = RecordsOf(history, name);
  if (records <= newest + 1 || HasLoggedWrites(name)) {
    std::vector<std::uint8_t> bytes = ReadWhole(history, name);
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
UserSnapshot ReadBoth(int user_id, SnapshotReader::History what, MasterRecord::Part part,
                      std::size_t newest = std::string::npos) {
  UserSnapshot s;
  const std::optional<RecordFile> history = OpenHistoryFileForReading(user_id);
  if (!history) return s;  // no user to read: every reader passes it over
  if (what == SnapshotReader::History::ThereOnly) {
    s.history.emplace();
  } else if (newest != std::string::npos) {
    s.history = ReadNewest(*history, HistoryFileName(user_id), newest);
  } else {
    s.history = ReadWhole(*history, HistoryFileName(user_id));
  }
  BetweenOpens();
  s.master = ReadMaster(user_id, part);
  return s;
}

}  // namespace

template <typename Read>
auto SnapshotReader::Consistent(const Read& read) {
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const std::optional<std::uint64_t> before = watch_.Now();
    if (before && *before % 2 != 0) continue;
    auto got = read();
    if (watch_.Now() == before) return std::pair{std::move(got), before};
  }
  const ReadLock lock;
  auto got = read();
  return std::pair{std::move(got), watch_.Now()};
}

UserSnapshot SnapshotReader::Open(int user_id, History history, MasterRecord::Part part) {
  auto [s, as_of] = Consistent([user_id, history, part] { return ReadBoth(user_id, history, part); });
  s.as_of = as_of;
  return s;
}

UserSnapshot SnapshotReader::OpenNewest(int user_id, std::size_t newest) {
  auto [s, as_of] =
      Consistent([user_id, newest] { return ReadBoth(user_id, History::Records, MasterRecord::Part::Whole, newest); });
  s.as_of = as_of;
  return s;
}

std::optional<MasterRecord> SnapshotReader::Master(int user_id, MasterRecord::Part part) {
  return Consistent([user_id, part] { return ReadMaster(user_id, part); }).first;
}

std::optional<MasterRecord> ReadUsersMaster(int user_id) {
  SnapshotReader reader;
  return reader.Master(user_id);
}

}  // namespace records
