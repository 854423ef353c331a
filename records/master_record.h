#pragma once
// Record 0 of a user master file vexaNNN.dat: personal data and the monthly
// totals of the current and the previous year.
#include <array>
#include <cstdint>
#include <string_view>

#include "base/fixed_text.h"
#include "base/real6.h"
#include "records/byte_codec.h"

namespace records {

inline constexpr int kExerciseCodes = 50;

constexpr bool ValidExerciseCode(int code) { return code >= 1 && code <= kExerciseCodes; }

// The second monthly total kept for an exercise code besides its minutes.
enum class SecondTotal : std::uint8_t {
  None,
  RealMiles,  // codes 1 and 2: the unrounded sum of the distances
  Rounded,    // yards, games, sets, matches, holes, arrows, rounds, targets or whole miles
};

constexpr SecondTotal SecondTotalOf(int code) {
  switch (code) {
    case 1:
    case 2:
      return SecondTotal::RealMiles;
    case 3:
    case 6:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 21:
    case 22:
    case 35:
    case 38:
    case 39:
    case 45:
    case 48:
    case 50:
      return SecondTotal::Rounded;
    default:
      return SecondTotal::None;
  }
}

struct ExerciseTotals {
  // Element code - 1 of each array; Miles only for codes 1 and 2, Second
  // only for the codes with a rounded second total (both stay 0 otherwise).
  std::array<Monthly16, kExerciseCodes> Minutes{};
  std::array<MonthlyReal, kExerciseCodes> Miles{};
  std::array<Monthly16, kExerciseCodes> Second{};
  friend bool operator==(const ExerciseTotals&, const ExerciseTotals&) = default;
};

namespace master_offset {
inline constexpr std::size_t kUserId = 0;
inline constexpr std::size_t kPersonalPassword = 2;
inline constexpr std::size_t kUserName = 12;
inline constexpr std::size_t kAddress = 33;
inline constexpr std::size_t kCityState = 59;
inline constexpr std::size_t kZipLine = 85;
inline constexpr std::size_t kSex = 111;
inline constexpr std::size_t kWeight = 113;
inline constexpr std::size_t kAge = 115;
inline constexpr std::size_t kFitnessLevel = 117;
inline constexpr std::size_t kAerobicPoints = 141;
inline constexpr std::size_t kCaloriesBurned = 213;
inline constexpr std::size_t kPrevFitnessLevel = 285;
inline constexpr std::size_t kPrevAerobicPoints = 309;
inline constexpr std::size_t kExerciseTotals = 381;
inline constexpr std::size_t kTestFitnessLevel = 2109;

inline constexpr std::size_t kMonths16 = 24;
inline constexpr std::size_t kMonthsReal = 72;

// The blocks of the exercise totals follow one another in code order, each
// code's second block right after its minutes.
constexpr std::size_t MinutesBlock(int code) {
  std::size_t offset = kExerciseTotals;
  for (int c = 1; c < code; ++c) {
    offset += kMonths16;
    if (SecondTotalOf(c) == SecondTotal::RealMiles) offset += kMonthsReal;
    if (SecondTotalOf(c) == SecondTotal::Rounded) offset += kMonths16;
  }
  return offset;
}
constexpr std::size_t SecondBlock(int code) { return MinutesBlock(code) + kMonths16; }

static_assert(kPersonalPassword == kUserId + 2);
static_assert(kUserName == kPersonalPassword + base::Text<9>::kStoredSize);
static_assert(kAddress == kUserName + base::Text<20>::kStoredSize);
static_assert(kCityState == kAddress + base::Text<25>::kStoredSize);
static_assert(kZipLine == kCityState + base::Text<25>::kStoredSize);
static_assert(kSex == kZipLine + base::Text<25>::kStoredSize);
static_assert(kWeight == kSex + base::Text<1>::kStoredSize);
static_assert(kAge == kWeight + 2);
static_assert(kFitnessLevel == kAge + 2);
static_assert(kAerobicPoints == kFitnessLevel + kMonths16);
static_assert(kCaloriesBurned == kAerobicPoints + kMonthsReal);
static_assert(kPrevFitnessLevel == kCaloriesBurned + kMonthsReal);
static_assert(kPrevAerobicPoints == kPrevFitnessLevel + kMonths16);
static_assert(kExerciseTotals == kPrevAerobicPoints + kMonthsReal);
static_assert(MinutesBlock(2) == 477 && SecondBlock(1) == 405 && SecondBlock(3) == 597);
static_assert(MinutesBlock(14) == 909 && SecondBlock(39) == 1749 && MinutesBlock(40) == 1773);
static_assert(SecondBlock(50) == 2085);
static_assert(MinutesBlock(kExerciseCodes + 1) == kTestFitnessLevel, "the totals take 1728 bytes");
}  // namespace master_offset

struct MasterRecord {
  std::int16_t UserId = 0;
  base::Text<9> PersonalPassword;
  base::Text<20> UserName;
  base::Text<25> Address;
  base::Text<25> CityState;
  base::Text<25> ZipLine;
  base::Text<1> Sex;
  std::int16_t Weight = 0;
  std::int16_t Age = 0;
  Monthly16 FitnessLevel{};
  MonthlyReal AerobicPoints{};
  MonthlyReal CaloriesBurned{};
  Monthly16 PrevFitnessLevel{};
  MonthlyReal PrevAerobicPoints{};
  ExerciseTotals Totals;
  std::int16_t TestFitnessLevel = 0;

  // "f" and "F" are female; anything else counts as male.
  bool Female() const { return Sex.View() == "f" || Sex.View() == "F"; }

  friend bool operator==(const MasterRecord&, const MasterRecord&) = default;

  static constexpr std::size_t kSize = 2111;
  static_assert(kSize == master_offset::kTestFitnessLevel + 2);
  using Bytes = std::array<std::uint8_t, kSize>;
  Bytes Encode() const;
  // What is decoded: the whole record, or all but the exercise totals (left
  // 0), for the readers that go through every user and never look at them.
  enum class Part { Whole, WithoutTotals };
  static MasterRecord Decode(const Bytes& bytes, Part part = Part::Whole);
};

// A cleared record: every text set to blank ("" or " ", as the screen that
// clears it says), numbers and totals 0.
MasterRecord ClearedMasterRecord(std::string_view blank);

}  // namespace records
