#include "records/redo_log.h"

#include <cstring>
#include <optional>

#include "records/crc32c.h"
#include "records/little_endian.h"

namespace records {

namespace {

// A record: length of what follows up to the checksum (u32), sequence
// (u64), salt (u64), number of writes (u32), each write: name length (u16),
// name, offset (u64), byte count (u32), bytes, length (u64); the CRC-32C of
// everything before it (u32).  Little-endian throughout.
constexpr std::size_t kFixed = 4 + 8 + 8 + 4;
constexpr std::size_t kLargestRecord = std::size_t{1} << 30;

constexpr auto Put = PutLittleEndian;

struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  bool ok = true;

  std::uint64_t Get(int n) {
    if (!ok || bytes.size() - at < static_cast<std::size_t>(n)) {
      ok = false;
      return 0;
    }
    const std::uint64_t value = GetLittleEndian(bytes, at, n);
    at += static_cast<std::size_t>(n);
    return value;
  }
  std::span<const std::uint8_t> Take(std::size_t n) {
    if (!ok || bytes.size() - at < n) {
      ok = false;
      return {};
    }
    const std::span<const std::uint8_t> piece = bytes.subspan(at, n);
    at += n;
    return piece;
  }
};

std::optional<LogRecord> ReadOne(Reader& r, std::uint64_t salt, std::uint64_t sequence) {
  const std::size_t start = r.at;
  const std::uint64_t length = r.Get(4);
  if (!r.ok || length < kFixed - 4 || length > kLargestRecord || r.bytes.size() - start < 4 + length + 4) {
    return std::nullopt;
  }
  const std::span<const std::uint8_t> covered = r.bytes.subspan(start, 4 + length);
  Reader body{covered, 4};
  LogRecord record;
  record.sequence = body.Get(8);
  // A stale record (of an earlier salt) is told before its checksum is worked out.
  if (body.Get(8) != salt || record.sequence != sequence) return std::nullopt;
  Reader sum{r.bytes, start + 4 + static_cast<std::size_t>(length)};
  if (Crc32c(covered) != static_cast<std::uint32_t>(sum.Get(4))) return std::nullopt;
  const std::uint64_t count = body.Get(4);
  for (std::uint64_t i = 0; i < count && body.ok; ++i) {
    LoggedWrite w;
    const std::span<const std::uint8_t> name = body.Take(static_cast<std::size_t>(body.Get(2)));
    w.file.assign(name.begin(), name.end());
    w.offset = body.Get(8);
    const std::span<const std::uint8_t> data = body.Take(static_cast<std::size_t>(body.Get(4)));
    w.bytes.assign(data.begin(), data.end());
    w.length = body.Get(8);
    record.writes.push_back(std::move(w));
  }
  if (!body.ok || body.at != covered.size()) return std::nullopt;
  r.at = start + 4 + static_cast<std::size_t>(length) + 4;
  return record;
}

}  // namespace

std::size_t LogRecordSize(std::span<const LoggedWrite> writes) {
  std::size_t size = kFixed + 4;
  for (const LoggedWrite& w : writes) size += 2 + w.file.size() + 8 + 4 + w.bytes.size() + 8;
  return size;
}

std::vector<std::uint8_t> EncodeLogRecord(std::uint64_t sequence, std::span<const LoggedWrite> writes,
                                          std::uint64_t salt) {
  const std::size_t size = LogRecordSize(writes);
  std::vector<std::uint8_t> out;
  out.reserve(size);
  Put(out, size - 8, 4);  // all but the length itself and the checksum
  Put(out, sequence, 8);
  Put(out, salt, 8);
  Put(out, writes.size(), 4);
  for (const LoggedWrite& w : writes) {
    Put(out, w.file.size(), 2);
    out.insert(out.end(), w.file.begin(), w.file.end());
    Put(out, w.offset, 8);
    Put(out, w.bytes.size(), 4);
    out.insert(out.end(), w.bytes.begin(), w.bytes.end());
    Put(out, w.length, 8);
  }
  Put(out, Crc32c(out), 4);
  return out;
}

std::vector<LogRecord> ReadLogRecords(std::span<const std::uint8_t> log, std::size_t at, std::uint64_t salt,
                                      std::uint64_t first, std::size_t* end, std::size_t limit) {
  std::vector<LogRecord> records;
  Reader r{log, at};
  std::size_t whole_to = at;  // the end of the last whole record
  while (records.size() < limit) {
    std::optional<LogRecord> record = ReadOne(r, salt, first + records.size());
    if (!record) break;
    records.push_back(std::move(*record));
    whole_to = r.at;
  }
  if (end != nullptr) *end = whole_to;
  return records;
}

}  // namespace records
