#pragma once
// CRC-32C (Castagnoli), the checksum of the redo log's records.  Where the
// processor has the CRC32 instruction (x86-64 with SSE4.2, told at run
// time), eight bytes a step by it; otherwise, and at compile time, eight
// tables of 256 entries worked out at compile time, eight bytes at a step
// (slicing by eight), the rest a byte at a step.  Both give the same value.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

namespace records {

inline constexpr std::array<std::array<std::uint32_t, 256>, 8> kCrc32cTables = [] {
  std::array<std::array<std::uint32_t, 256>, 8> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? (c >> 1) ^ 0x82F63B78u : c >> 1;
    t[0][i] = c;
  }
  for (std::size_t k = 1; k < 8; ++k) {
    for (std::size_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
  }
  return t;
}();

// The checksum by the tables alone.
constexpr std::uint32_t Crc32cByTables(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0) {
  const auto& t = kCrc32cTables;
  crc = ~crc;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    const std::uint32_t low =
        crc ^ (static_cast<std::uint32_t>(bytes[i]) | static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
               static_cast<std::uint32_t>(bytes[i + 2]) << 16 | static_cast<std::uint32_t>(bytes[i + 3]) << 24);
    crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^ t[3][bytes[i + 4]] ^
          t[2][bytes[i + 5]] ^ t[1][bytes[i + 6]] ^ t[0][bytes[i + 7]];
  }
  for (; i < bytes.size(); ++i) crc = t[0][(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

#if defined(__x86_64__)
[[gnu::target("sse4.2")]] inline std::uint32_t Crc32cByInstruction(std::span<const std::uint8_t> bytes,
                                                                   std::uint32_t crc = 0) {
  std::uint64_t c = ~crc;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);  // little-endian, as the tables read
    c = _mm_crc32_u64(c, word);
  }
  auto c32 = static_cast<std::uint32_t>(c);
  for (; i < bytes.size(); ++i) c32 = _mm_crc32_u8(c32, bytes[i]);
  return ~c32;
}

inline bool HasCrc32Instruction() {
  static const bool has = __builtin_cpu_supports("sse4.2");
  return has;
}
#endif

// The checksum of the bytes, continuing from `crc` (0 for the first piece).
constexpr std::uint32_t Crc32c(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0) {
#if defined(__x86_64__)
  if (!std::is_constant_evaluated() && HasCrc32Instruction()) return Crc32cByInstruction(bytes, crc);
#endif
  return Crc32cByTables(bytes, crc);
}

}  // namespace records
