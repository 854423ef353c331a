#pragma once
// Layer base, under both data and screens: fixed texts, reals, dates, number texts; includes no folder of ours.
// A text of capacity N, as stored in the records: a length byte and N code
// page 437 characters, of which only the first length are significant.  An
// assignment of a longer text keeps the first N characters.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace base {

template <std::size_t N>
class Text {
  static_assert(N >= 1 && N <= 255, "a length byte holds at most 255");

 public:
  static constexpr std::size_t kCapacity = N;
  static constexpr std::size_t kStoredSize = N + 1;

  constexpr Text() = default;
  constexpr Text(std::string_view text) { Assign(text); }  // NOLINT: texts convert as in the records
  constexpr Text& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  constexpr std::string_view View() const { return {chars_.data(), length_}; }
  std::string Str() const { return std::string(View()); }
  constexpr std::size_t Size() const { return length_; }
  // The text padded with spaces to its capacity, into out (N bytes).
  void CopyPadded(char* out) const {
    std::memcpy(out, chars_.data(), N);
    for (std::size_t i = length_; i < N; ++i) out[i] = ' ';
  }
  constexpr bool Empty() const { return length_ == 0; }

  // Length byte and N characters, zeros after the text.
  void ToBytes(std::uint8_t* out) const {
    out[0] = length_;
    for (std::size_t i = 0; i < N; ++i) out[i + 1] = i < length_ ? static_cast<std::uint8_t>(chars_[i]) : 0;
  }
  // A length byte above N is taken as N.  The N characters are copied
  // whole (those past the length are never seen): one copy of a known size
  // instead of one a character.
  static Text FromBytes(const std::uint8_t* in) {
    Text t;
    t.Load(in);
    return t;
  }
  // The same in place, for the records read by the hundred thousand: a
  // small text returned by value is copied piece by piece.
  void Load(const std::uint8_t* in) {
    length_ = static_cast<std::uint8_t>(std::min<std::size_t>(in[0], N));
    std::memcpy(chars_.data(), in + 1, N);
  }

  friend constexpr bool operator==(const Text& a, const Text& b) { return a.View() == b.View(); }

 private:
  constexpr void Assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(std::min(text.size(), N));
    chars_.fill('\0');
    std::copy_n(text.begin(), length_, chars_.begin());
  }

  std::array<char, N> chars_{};
  std::uint8_t length_ = 0;
};

}  // namespace base
