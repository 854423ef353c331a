/*
 * Moves typed values to and from a record's raw bytes, at offsets the caller gives. Writer and
 * reader mirror each other, so a change to one layout must be made in both: 2 bytes for an
 * integer, 6 for a real, N + 1 for a text, and twelve in a row for monthly values. Both only
 * borrow the bytes: the caller keeps the buffer alive and each whole field inside it.
 */
#pragma once
// Reading and writing the fields of a record at their byte offsets.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/fixed_text.h"
#include "base/real6.h"

namespace records {

using Monthly16 = std::array<std::int16_t, 12>;  // element 0 is January
using MonthlyReal = std::array<base::Real6, 12>;

class FieldWriter {
 public:
  explicit FieldWriter(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

  void Int16(std::size_t offset, std::int16_t value) {
    // Low byte first, whatever the machine's own order: -2 becomes 0xFFFE and is stored as FE, FF.
    // Going through unsigned keeps the sign out of the shift.
    const auto u = static_cast<std::uint16_t>(value);
    bytes_[offset] = static_cast<std::uint8_t>(u & 0xFF);
    bytes_[offset + 1] = static_cast<std::uint8_t>(u >> 8);
  }
  void Real(std::size_t offset, base::Real6 value) {
    const base::Real6::Bytes b = value.ToBytes();
    for (std::size_t i = 0; i < b.size(); ++i) bytes_[offset + i] = b[i];
  }
  template <std::size_t N>
  void Text(std::size_t offset, const base::Text<N>& text) {
    text.ToBytes(bytes_.subspan(offset, N + 1).data());
  }
  void Months(std::size_t offset, const Monthly16& values) {
    for (std::size_t m = 0; m < 12; ++m) Int16(offset + 2 * m, values[m]);
  }
  void Months(std::size_t offset, const MonthlyReal& values) {
    // December, m = 11, starts at offset + 66, so the twelve reals take 72 bytes.
    for (std::size_t m = 0; m < 12; ++m) Real(offset + 6 * m, values[m]);
  }

  // Any field by its type: for a record's one list of fields (EachField).
  void Put(std::size_t offset, std::int16_t value) { Int16(offset, value); }
  void Put(std::size_t offset, base::Real6 value) { Real(offset, value); }
  template <std::size_t N>
  void Put(std::size_t offset, const base::Text<N>& text) {
    Text(offset, text);
  }
  void Put(std::size_t offset, const Monthly16& values) { Months(offset, values); }
  void Put(std::size_t offset, const MonthlyReal& values) { Months(offset, values); }

 private:
  std::span<std::uint8_t> bytes_;
};

class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::int16_t Int16(std::size_t offset) const {
    // The bytes widen to int before the shift, so the high one is not lost; the last cast brings
    // the sign back, FE, FF giving -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8)));
  }
  base::Real6 Real(std::size_t offset) const { return base::Real6::FromBytes(bytes_.subspan(offset, 6).data()); }
  template <std::size_t N>
  base::Text<N> Text(std::size_t offset) const {
    return base::Text<N>::FromBytes(bytes_.subspan(offset, N + 1).data());
  }
  template <std::size_t N>
  void LoadText(std::size_t offset, base::Text<N>& into) const {
    into.Load(bytes_.subspan(offset, N + 1).data());
  }
  // The two monthly readers need separate names, as overloads cannot differ by return type alone;
  // the writer tells them apart by argument.
  Monthly16 Months16(std::size_t offset) const {
    Monthly16 values{};
    for (std::size_t m = 0; m < 12; ++m) values[m] = Int16(offset + 2 * m);
    return values;
  }
  MonthlyReal MonthsReal(std::size_t offset) const {
    MonthlyReal values{};
    for (std::size_t m = 0; m < 12; ++m) values[m] = Real(offset + 6 * m);
    return values;
  }

  // Any field by its type: for a record's one list of fields (EachField).
  void Get(std::size_t offset, std::int16_t& value) const { value = Int16(offset); }
  void Get(std::size_t offset, base::Real6& value) const { value = Real(offset); }
  template <std::size_t N>
  void Get(std::size_t offset, base::Text<N>& text) const {
    LoadText(offset, text);
  }
  void Get(std::size_t offset, Monthly16& values) const { values = Months16(offset); }
  void Get(std::size_t offset, MonthlyReal& values) const { values = MonthsReal(offset); }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace records
