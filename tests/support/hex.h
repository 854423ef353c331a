#pragma once
// Expected bytes written by hand: "01 00 4a" style hex, spaces ignored.
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace testing_support {

inline std::vector<std::uint8_t> Hex(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  int high = -1;
  for (const char c : text) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  if (high >= 0) throw std::invalid_argument("odd number of hex digits");
  return bytes;
}

// Bytes of a fixed size, zero but for the pieces placed at their offsets.
class ExpectedBytes {
 public:
  explicit ExpectedBytes(std::size_t size) : bytes_(size, 0) {}
  ExpectedBytes& At(std::size_t offset, std::string_view hex) {
    const std::vector<std::uint8_t> piece = Hex(hex);
    for (std::size_t i = 0; i < piece.size(); ++i) bytes_.at(offset + i) = piece[i];
    return *this;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace testing_support
