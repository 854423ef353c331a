/*
 * Converts dates between text, day/month/year parts and 16-bit day numbers. One layout table
 * drives both reading and writing, so changing a row affects both directions. ReadDateParts
 * reports no error: unreadable parts become 0 and PartsValid has to reject them. The step from
 * parts to a day number checks nothing, so validation belongs before it. No state is kept between
 * calls.
 */
#include "base/dates.h"

#include <array>

namespace base {

namespace {

// The values double as indexes into the day, month, year array that ReadDateParts fills, so their
// order matters.
enum DatePart : std::uint8_t { kDay, kMonth, kYear };

struct Layout {
  std::array<DatePart, 3> parts;  // in the order of their digits
  int part_count;
  bool four_digit_year;
  std::string_view blank;

  int Digits(DatePart part) const { return part == kYear && four_digit_year ? 4 : 2; }
};

// Row i serves format i + 1. Rows with two parts leave the third element zero, which is kDay;
// part_count keeps it from being used.
constexpr std::array<Layout, 6> kLayouts = {{
    {{kMonth, kDay, kYear}, 3, false, "  /  /  "},
    {{kMonth, kDay, kYear}, 3, true, "  /  /    "},
    {{kMonth, kYear}, 2, false, "  /  "},
    {{kMonth, kYear}, 2, true, "  /    "},
    {{kDay, kMonth, kYear}, 3, false, "  /  /  "},
    {{kDay, kMonth, kYear}, 3, true, "  /  /    "},
}};

const Layout& LayoutOf(DateFormat format) {
  return kLayouts[static_cast<std::size_t>(format >= 1 && format <= 6 ? format - 1 : 0)];
}

// The character where the count of digits reaches n; the last character of
// the text once the text has run out; 0 for an empty text.
char NthDigit(std::string_view text, int n) {
  int count = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9' && ++count == n) return c;
  }
  return text.empty() ? '\0' : text.back();
}

// Values from 1000 up pass unchanged, so two- and four-digit years can both go through here: 77
// gives 2077, 78 gives 1978.
int WithCentury(int year) {
  if (year < 78) return 2000 + year;
  if (year <= 999) return 1900 + year;
  return year;
}

std::string TwoDigits(int n) {
  // The second modulo brings negatives into 0 to 99, so both characters are digits: 2026 gives
  // "26", -1 gives "99".
  n = ((n % 100) + 100) % 100;
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

DateParts ReadDateParts(std::string_view text, DateFormat format) {
  const Layout& layout = LayoutOf(format);
  std::array<int, 3> value{1, 0, 0};  // day, month, year: day 1 where the format has none
  int n = 0;
  for (int p = 0; p < layout.part_count; ++p) {
    const DatePart part = layout.parts[static_cast<std::size_t>(p)];
    int number = 0;
    bool digits_only = true;
    for (int d = 0; d < layout.Digits(part); ++d) {
      // n runs on across the parts, so separators in the text need not match the layout.
      const char c = NthDigit(text, ++n);
      if (c < '0' || c > '9') {
        digits_only = false;
      } else {
        number = number * 10 + (c - '0');
      }
    }
    value[part] = digits_only ? number : 0;
  }
  return {value[kDay], value[kMonth], WithCentury(value[kYear])};
}

bool DateValid(std::string_view text, DateFormat format) { return PartsValid(ReadDateParts(text, format)); }

int CenturyYear(int two_digits) { return WithCentury(two_digits); }

std::optional<DateParts> StoredDateParts(std::string_view d) {
  if (d.size() != 6) return std::nullopt;
  for (const char c : d) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const auto two = [&d](std::size_t at) { return (d[at] - '0') * 10 + (d[at + 1] - '0'); };
  const DateParts parts{two(4), two(2), WithCentury(two(0))};
  if (!PartsValid(parts)) return std::nullopt;
  return parts;
}

bool PartsValid(const DateParts& d) {
  if (d.day < 1 || d.day > 31 || d.month < 1 || d.month > 12 || d.year < 1900 || d.year > 2078) return false;
  if (d.month == 4 || d.month == 6 || d.month == 9 || d.month == 11) return d.day <= 30;
  // 1900 is the only year in the accepted range that divides by 4 without being a leap year; 2000
  // is one.
  if (d.month == 2) return d.day <= (d.year % 4 == 0 && d.year != 1900 ? 29 : 28);
  return true;
}

bool TypedDateValid(std::string_view text) {
  // Needed before DateValid, which would take "12311" as 12/31/11 by repeating the last digit.
  if (text.size() != 6) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return DateValid(text, kMonthDayYear);
}

std::string ShownDate(std::string_view typed) {
  // Needs at least four characters: substr throws when its start lies past the end.
  std::string shown(typed.substr(0, 2));
  shown += '/';
  shown += typed.substr(2, 2);
  shown += '/';
  shown += typed.substr(4, 2);
  return shown;
}

DayNumber DateToDayNumber(std::string_view text, DateFormat format) {
  return PartsToDayNumber(ReadDateParts(text, format));
}

DayNumber PartsToDayNumber(const DateParts& d) {
  if (d.year == 1900 && d.month == 1) return static_cast<DayNumber>(d.day - 1);
  if (d.year == 1900 && d.month == 2) return static_cast<DayNumber>(d.day + 30);
  // Years are counted from March, putting the leap day last. (m * 153 + 2) / 5 is the days before
  // month m: 0, 31, 61. For 1 January 2000, y is 1999 and m is 10: 1 + 36159 + 306 + 58 = 36524.
  const bool early = d.month < 3;
  const std::int32_t m = early ? d.month + 9 : d.month - 3;
  const std::int32_t y = early ? d.year - 1 : d.year;
  const std::int32_t days = d.day + (y - 1900) * 1461 / 4 + (m * 153 + 2) / 5 + 58;
  return static_cast<DayNumber>(days);
}

std::string DayNumberToDate(DayNumber number, DateFormat format) {
  if (number == 0) return std::string(LayoutOf(format).blank);
  if (number <= 30) return FormatDate(number + 1, 1, 1900, format);
  if (number <= 58) return FormatDate(number - 30, 2, 1900, format);
  // Inverse of the March-based count, from 59 (1 March 1900) on. 36524 gives c = 145863, year
  // 1999, e = 1532, m = 10 and day 1, which the last step turns into January 2000.
  const std::int32_t c = 4 * static_cast<std::int32_t>(number) - 233;
  int year = 1900 + c / 1461;
  const std::int32_t e = (c % 1461) / 4 * 5 + 2;
  const int m = e / 153;
  const int day = (e % 153) / 5 + 1;
  int month = m + 3;
  if (m >= 10) {
    month = m - 9;
    ++year;
  }
  return FormatDate(day, month, year, format);
}

std::string DateAddDays(std::string_view text, DateFormat format, std::int16_t days) {
  // A sum of 0 comes back as the blank layout, not as 1 January 1900.
  return DayNumberToDate(static_cast<DayNumber>(DateToDayNumber(text, format) + days), format);
}

std::string FormatDate(int day, int month, int year, DateFormat format) {
  const Layout& layout = LayoutOf(format);
  std::string year_text;
  if (layout.four_digit_year) {
    // Lets callers pass a year without its century: 26 is written as 2026.
    const int full = year < 1900 ? WithCentury(year) : year;
    year_text = std::to_string(full);
  } else {
    year_text = TwoDigits(year);
  }
  std::string out;
  for (int p = 0; p < layout.part_count; ++p) {
    if (p > 0) out += '/';
    switch (layout.parts[static_cast<std::size_t>(p)]) {
      case kDay:
        out += TwoDigits(day);
        break;
      case kMonth:
        out += TwoDigits(month);
        break;
      case kYear:
        out += year_text;
        break;
    }
  }
  return out;
}

bool WordInRange(std::uint16_t low, std::uint16_t high, std::uint16_t value) { return low <= value && value <= high; }

}  // namespace base
