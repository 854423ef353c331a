#include "records/user_snapshot.h"

#include "records/file_names.h"
#include "records/file_steps.h"
#include "records/folder_locks.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/redo_log_file.h"

namespace records {

namespace {

constexpr int kTries = 3;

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

UserSnapshot ReadBoth(int user_id, SnapshotReader::History what, MasterRecord::Part part) {
  UserSnapshot s;
  const std::optional<RecordFile> history = OpenHistoryFileForReading(user_id);
  if (!history) return s;  // no user to read: every reader passes it over
  const std::size_t records = what == SnapshotReader::History::Records ? history->CountWhenOpened() : 0;
  std::vector<std::uint8_t> bytes(records * HistoryEntry::kSize);
  history->Read(0, bytes);
  if (records > 0) OverlayLoggedWrites(HistoryFileName(user_id), bytes);
  bytes.resize(bytes.size() - bytes.size() % HistoryEntry::kSize);
  s.history = std::move(bytes);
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

std::optional<MasterRecord> SnapshotReader::Master(int user_id, MasterRecord::Part part) {
  return Consistent([user_id, part] { return ReadMaster(user_id, part); }).first;
}

std::optional<MasterRecord> ReadUsersMaster(int user_id) {
  SnapshotReader reader;
  return reader.Master(user_id);
}

}  // namespace records
