#pragma once
// Date texts as users type them, day numbers counted from 1 January 1900,
// and adding days to a date.  The system never reads the clock.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// Layouts of a date text: 1 MM/DD/YY, 2 MM/DD/YYYY, 3 MM/YY, 4 MM/YYYY,
// 5 DD/MM/YY, 6 DD/MM/YYYY.  The system uses format 1.
using DateFormat = int;
inline constexpr DateFormat kMonthDayYear = 1;

// Days from 1 January 1900 (= 0); 0 also stands for no date.
using DayNumber = std::uint16_t;
inline constexpr DayNumber kLastDayNumber = 65378;  // 31 December 2078

struct DateParts {
  int day = 0;
  int month = 0;
  int year = 0;  // with the century: 00-77 are 2000-2077, 78-99 are 1978-1999
};
DateParts ReadDateParts(std::string_view text, DateFormat format);
// The same rules on dates already split into their parts.
bool PartsValid(const DateParts& d);
DayNumber PartsToDayNumber(const DateParts& d);
// A two-digit year with its century.
int CenturyYear(int two_digits);
// A date as history entries store it, six digits YYMMDD; nothing when it
// is no date.
std::optional<DateParts> StoredDateParts(std::string_view stored);

bool DateValid(std::string_view text, DateFormat format);
// A date as users type it: exactly six digits MMDDYY that DateValid takes.
bool TypedDateValid(std::string_view text);
// A typed date as the screens and printed pages show it: MM/DD/YY.
std::string ShownDate(std::string_view typed);
DayNumber DateToDayNumber(std::string_view text, DateFormat format);
std::string DayNumberToDate(DayNumber number, DateFormat format);
std::string DateAddDays(std::string_view text, DateFormat format, std::int16_t days);
std::string FormatDate(int day, int month, int year, DateFormat format);
bool WordInRange(std::uint16_t low, std::uint16_t high, std::uint16_t value);

}  // namespace base
