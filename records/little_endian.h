#pragma once
// Numbers of the diary's own files (the commit record, the redo log) as
// little-endian bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace records {

// Appends the `bytes` low bytes of value, the lowest first.
inline void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The number in the `bytes` bytes at `at` (which the caller knows are there).
inline std::uint64_t GetLittleEndian(std::span<const std::uint8_t> in, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
  return value;
}

}  // namespace records
