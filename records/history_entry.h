#pragma once
// One 41-byte record of a history file histNNN.dat: record 0 is the header,
// every later record a logged exercise.
#include <array>
#include <cstdint>

#include "base/fixed_text.h"
#include "base/real6.h"

namespace records {

struct HistoryEntry {
  std::int16_t HeaderMark = 0;  // 1 in the header record
  base::Text<6> EntryDate;      // YYMMDD
  std::int16_t ExerciseCode = 0;
  base::Real6 EntryField1;  // minutes
  base::Real6 EntryField2;  // the code's second value
  base::Real6 EntryField3;  // treadmill elevation
  base::Real6 EntryPoints;
  base::Real6 EntryCalories;

  static HistoryEntry Header();

  // The month of the entry's date, 1..12, or 0 when the date holds none.
  int Month() const;

  friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;

  static constexpr std::size_t kSize = 41;
  using Bytes = std::array<std::uint8_t, kSize>;
  Bytes Encode() const;
  static HistoryEntry Decode(const Bytes& bytes);
};

namespace history_offset {
inline constexpr std::size_t kHeaderMark = 0;
inline constexpr std::size_t kEntryDate = 2;
inline constexpr std::size_t kExerciseCode = 9;
inline constexpr std::size_t kEntryField1 = 11;
inline constexpr std::size_t kEntryField2 = 17;
inline constexpr std::size_t kEntryField3 = 23;
inline constexpr std::size_t kEntryPoints = 29;
inline constexpr std::size_t kEntryCalories = 35;
static_assert(kExerciseCode == kEntryDate + base::Text<6>::kStoredSize);
static_assert(kEntryField2 == kEntryField1 + 6 && kEntryField3 == kEntryField2 + 6);
static_assert(kEntryPoints == kEntryField3 + 6 && kEntryCalories == kEntryPoints + 6);
static_assert(HistoryEntry::kSize == kEntryCalories + 6);
}  // namespace history_offset

}  // namespace records
