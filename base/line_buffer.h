#pragma once
// A printed line built in place, for the reports that write a line for
// every entry: a fixed array with room for any line they make, and pieces
// put into it without a call of the string library each.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace base {

class LineBuffer {
 public:
  static constexpr std::size_t kCapacity = 1024;

  LineBuffer& Clear() {
    size_ = 0;
    return *this;
  }
  std::string_view View() const { return {data_.data(), size_}; }

  LineBuffer& Put(char c) {
    if (size_ < kCapacity) data_[size_++] = c;
    return *this;
  }
  LineBuffer& Put(std::string_view text) {
    const std::size_t n = std::min(text.size(), kCapacity - size_);
    std::memcpy(data_.data() + size_, text.data(), n);
    size_ += n;
    return *this;
  }
  LineBuffer& Spaces(std::size_t count) {
    const std::size_t n = std::min(count, kCapacity - size_);
    std::memset(data_.data() + size_, ' ', n);
    size_ += n;
    return *this;
  }
  // n bytes more at the end, to be filled in by the caller; nothing when
  // there is no room for them.
  char* Extend(std::size_t n) {
    if (kCapacity - size_ < n) return nullptr;
    size_ += n;
    return data_.data() + size_ - n;
  }
  // The text cut to width or padded to it with spaces.
  LineBuffer& Padded(std::string_view text, std::size_t width) {
    text = text.substr(0, width);
    return Put(text).Spaces(width - text.size());
  }
  // The text after spaces up to width (a longer text whole).
  LineBuffer& RightAligned(std::string_view text, std::size_t width) {
    return Spaces(width > text.size() ? width - text.size() : 0).Put(text);
  }
  // As FixedText and IntText write them.
  LineBuffer& Fixed(double value, int width, int decimals);
  LineBuffer& Int(int value, int width = 0);

 private:
  std::array<char, kCapacity> data_;
  std::size_t size_ = 0;
};

}  // namespace base
