#include "records/redo_log.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "records/crc32c.h"

namespace {

using records::LoggedWrite;
using records::LogRecord;

TEST(Crc32c, TheStandardCheckValue) {
  constexpr std::string_view kCheck = "123456789";
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(kCheck.data()), kCheck.size());
  EXPECT_EQ(records::Crc32c(bytes), 0xE3069283u);
  EXPECT_EQ(records::Crc32c(bytes.subspan(4), records::Crc32c(bytes.first(4))), 0xE3069283u) << "in pieces";
  // Eight bytes at a step, and a byte at a step, agree at every length.
  std::vector<std::uint8_t> long_bytes(100);
  for (std::size_t i = 0; i < long_bytes.size(); ++i) long_bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  for (std::size_t n = 0; n <= long_bytes.size(); ++n) {
    std::uint32_t one_at_a_time = 0;
    for (std::size_t i = 0; i < n; ++i) one_at_a_time = records::Crc32c(std::span(&long_bytes[i], 1), one_at_a_time);
    EXPECT_EQ(records::Crc32c(std::span(long_bytes.data(), n)), one_at_a_time) << n;
  }
  static_assert(records::Crc32c(std::array<std::uint8_t, 3>{'a', 'b', 'c'}) == 0x364B3FB7u, "at compile time");
}

#if defined(__x86_64__)
TEST(Crc32c, TheInstructionAgreesWithTheTables) {
  if (!records::HasCrc32Instruction()) GTEST_SKIP() << "no CRC32 instruction here";
  std::vector<std::uint8_t> bytes(5000);
  std::uint32_t x = 12345;
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  // Every start and length within the first 64 bytes (every alignment and
  // tail), then long pieces continuing a checksum.
  for (std::size_t at = 0; at < 16; ++at) {
    for (std::size_t n = 0; n <= 64; ++n) {
      const auto piece = std::span(bytes).subspan(at, n);
      ASSERT_EQ(records::Crc32cByInstruction(piece), records::Crc32cByTables(piece)) << at << " " << n;
    }
  }
  for (std::size_t n : {1000u, 4096u, 4999u}) {
    const auto piece = std::span(bytes).subspan(1, n);
    EXPECT_EQ(records::Crc32cByInstruction(piece, 0xDEADBEEFu), records::Crc32cByTables(piece, 0xDEADBEEFu)) << n;
  }
}
#endif

std::vector<LogRecord> ThreeRecords() {
  return {
      {7, {{"vexa007.dat", 0, {1, 2, 3}, 3}, {"hist007.dat", 820, {9, 9}, 861}}},
      {8, {{"vexa008.dat", 0, std::vector<std::uint8_t>(2111, 5), 2111}}},
      {9, {}},
  };
}

std::vector<std::uint8_t> LogOf(const std::vector<LogRecord>& records, std::uint64_t salt) {
  std::vector<std::uint8_t> log;
  for (const LogRecord& r : records) {
    const std::vector<std::uint8_t> bytes = records::EncodeLogRecord(r, salt);
    log.insert(log.end(), bytes.begin(), bytes.end());
  }
  return log;
}

TEST(RedoLog, WholeRecordsReadBackInOrder) {
  const std::vector<std::uint8_t> log = LogOf(ThreeRecords(), 42);
  std::size_t end = 0;
  EXPECT_EQ(records::ReadLogRecords(log, 0, 42, 7, &end), ThreeRecords());
  EXPECT_EQ(end, log.size());
}

// A cut anywhere (a power cut in the middle of the log's write) leaves the
// records before it, and the next record goes where the torn one began.
TEST(RedoLog, ATornLastRecordIsLeftOut) {
  const std::vector<std::uint8_t> log = LogOf(ThreeRecords(), 42);
  const std::size_t first_end = records::EncodeLogRecord(ThreeRecords()[0], 42).size();
  for (std::size_t cut = first_end; cut < first_end + records::EncodeLogRecord(ThreeRecords()[1], 42).size(); ++cut) {
    std::size_t end = 0;
    const std::vector<LogRecord> read = records::ReadLogRecords(std::span(log).first(cut), 0, 42, 7, &end);
    ASSERT_EQ(read.size(), 1u) << "cut at " << cut;
    EXPECT_EQ(end, first_end);
  }
}

// Any byte changed, the record is not taken, nor any after it.
TEST(RedoLog, ADamagedRecordEndsTheReplay) {
  const std::vector<std::uint8_t> clean = LogOf(ThreeRecords(), 42);
  const std::size_t first_end = records::EncodeLogRecord(ThreeRecords()[0], 42).size();
  for (std::size_t at = first_end; at < clean.size(); at += 7) {
    std::vector<std::uint8_t> log = clean;
    log[at] ^= 0x10;
    const std::vector<LogRecord> read = records::ReadLogRecords(log, 0, 42, 7);
    EXPECT_LE(read.size(), 2u) << at;
    EXPECT_GE(read.size(), 1u) << at;
    if (at < first_end + records::EncodeLogRecord(ThreeRecords()[1], 42).size()) {
      EXPECT_EQ(read.size(), 1u) << at;
    }
  }
}

// Records of the log before its last checkpoint (another salt), or out of
// sequence, are never replayed.
TEST(RedoLog, StaleOrOutOfOrderRecordsAreNotTaken) {
  const std::vector<std::uint8_t> log = LogOf(ThreeRecords(), 42);
  EXPECT_TRUE(records::ReadLogRecords(log, 0, 43, 7).empty()) << "another salt";
  EXPECT_TRUE(records::ReadLogRecords(log, 0, 42, 6).empty()) << "a sequence that does not follow";
  std::vector<LogRecord> gap = ThreeRecords();
  gap[1].sequence = 10;
  EXPECT_EQ(records::ReadLogRecords(LogOf(gap, 42), 0, 42, 7).size(), 1u);
}

}  // namespace
