#pragma once
// The records of the redo log: each one update's new bytes at their places
// in the data files, with the files' new lengths, under a sequence number,
// the log's salt (new at each checkpoint) and a CRC-32C over all of it, so
// that a replay takes every whole record of this log in order and stops at
// the first torn, damaged or stale one.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace records {

// One change of one data file: bytes written at an offset, then the file's
// length set.
struct LoggedWrite {
  std::string file;  // the file's name in the folder
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> bytes;
  std::uint64_t length = 0;
  friend bool operator==(const LoggedWrite&, const LoggedWrite&) = default;
};

struct LogRecord {
  std::uint64_t sequence = 0;
  std::vector<LoggedWrite> writes;
  friend bool operator==(const LogRecord&, const LogRecord&) = default;
};

// The record's bytes as the log holds them.
std::vector<std::uint8_t> EncodeLogRecord(std::uint64_t sequence, std::span<const LoggedWrite> writes,
                                          std::uint64_t salt);
inline std::vector<std::uint8_t> EncodeLogRecord(const LogRecord& record, std::uint64_t salt) {
  return EncodeLogRecord(record.sequence, record.writes, salt);
}
// How many bytes that is.
std::size_t LogRecordSize(std::span<const LoggedWrite> writes);

// The whole records of the log's bytes from `at` on, in order: each of the
// salt, its sequence one more than the one before (the first: `first`),
// whole and with its checksum right.  The first that is not ends the list;
// `end` receives where it starts (where the next record is written).  At
// most `limit` records are read.
std::vector<LogRecord> ReadLogRecords(std::span<const std::uint8_t> log, std::size_t at, std::uint64_t salt,
                                      std::uint64_t first, std::size_t* end = nullptr, std::size_t limit = SIZE_MAX);

}  // namespace records
