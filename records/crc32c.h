#pragma once
// CRC-32C (Castagnoli), the checksum of the redo log's records: a table of
// 256 entries worked out at compile time, a byte at a step.
#include <array>
#include <cstdint>
#include <span>

namespace records {

inline constexpr std::array<std::uint32_t, 256> kCrc32cTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? (c >> 1) ^ 0x82F63B78u : c >> 1;
    table[i] = c;
  }
  return table;
}();

// The checksum of the bytes, continuing from `crc` (0 for the first piece).
constexpr std::uint32_t Crc32c(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0) {
  crc = ~crc;
  for (const std::uint8_t b : bytes) crc = kCrc32cTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

}  // namespace records
