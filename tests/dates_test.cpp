/*
 * Pins down how date text in formats 1 to 6 is validated, turned into day numbers counted from 1
 * January 1900 as 0, and written back. Fixed examples settle the century, leap year and format
 * rules; a walk over the whole supported range then compares both conversions with a separately
 * kept count.
 */
#include "base/dates.h"

#include <gtest/gtest.h>

namespace {

using base::DateAddDays;
using base::DateToDayNumber;
using base::DateValid;
using base::DayNumberToDate;
using base::FormatDate;

TEST(Dates, ValidityOfTypedDates) {
  struct Case {
    const char* text;
    bool valid;
  };
  // "022900" passes because 2000 is a leap year, while "022997" means 1997 and fails. "12319"
  // passes since its year is filled up to 99.
  const Case cases[] = {
      {"022996", true},   {"022900", true},  {"123178", true},  {"010100", true},  {"1231", true},
      {"12/31/95", true}, {"123177", true},  {"022997", false}, {"043196", false}, {"000095", false},
      {"133195", false},  {"023099", false}, {"013199", true},  {"022800", true},  {"", false},
      {"12319", true},    {"abcdef", false}, {"063196", false}, {"093096", true},  {"113196", false},
  };
  for (const Case& c : cases) EXPECT_EQ(DateValid(c.text, 1), c.valid) << c.text;
}

TEST(Dates, CenturyAndLeapYearRules) {
  // Two-digit years fall in the window 1978 to 2077, so 77 becomes 2077 and 78 becomes 1978.
  EXPECT_EQ(base::ReadDateParts("010177", 1).year, 2077);
  EXPECT_EQ(base::ReadDateParts("010178", 1).year, 1978);
  EXPECT_EQ(base::ReadDateParts("1231", 1).year, 2011);
  EXPECT_EQ(base::ReadDateParts("12318", 1).year, 1988) << "the last character stands in for missing digits";
  EXPECT_EQ(base::ReadDateParts("12/31/", 1).year, 2000) << "a part that is not all digits reads as 0";
  EXPECT_TRUE(DateValid("02291904", 2));
  EXPECT_FALSE(DateValid("02291900", 2)) << "1900 is not a leap year";
  EXPECT_TRUE(DateValid("12312078", 2));
  EXPECT_FALSE(DateValid("01012079", 2));
  EXPECT_FALSE(DateValid("12311899", 2));
}

TEST(Dates, OtherFormats) {
  EXPECT_TRUE(DateValid("1295", 3));
  // Formats without a day stand for the first of the month, so December 1995 equals 120195.
  EXPECT_EQ(DateToDayNumber("1295", 3), DateToDayNumber("120195", 1));
  EXPECT_EQ(DateToDayNumber("121995", 4), DateToDayNumber("120195", 1));
  EXPECT_TRUE(DateValid("311295", 5));
  EXPECT_FALSE(DateValid("123195", 5));
  EXPECT_EQ(DateToDayNumber("31121995", 6), DateToDayNumber("123195", 1));
  // The arguments run day, month, year, so 5, 3 is 5 March; further down, the short years 95 and 3
  // widen to 1995 and 2003.
  EXPECT_EQ(FormatDate(5, 3, 2003, 1), "03/05/03");
  EXPECT_EQ(FormatDate(5, 3, 2003, 2), "03/05/2003");
  EXPECT_EQ(FormatDate(5, 3, 2003, 3), "03/03");
  EXPECT_EQ(FormatDate(5, 3, 95, 4), "03/1995");
  EXPECT_EQ(FormatDate(5, 3, 3, 6), "05/03/2003");
  EXPECT_EQ(FormatDate(5, 3, 2000, 5), "05/03/00");
  EXPECT_EQ(DayNumberToDate(0, 1), "  /  /  ");
  EXPECT_EQ(DayNumberToDate(0, 2), "  /  /    ");
  EXPECT_EQ(DayNumberToDate(0, 3), "  /  ");
  EXPECT_EQ(DayNumberToDate(0, 4), "  /    ");
}

TEST(Dates, DayNumbers) {
  // 100 years of 365 days plus the 24 leap days of 1904 to 1996 make 36524.
  EXPECT_EQ(DateToDayNumber("010100", 1), 36524);
  EXPECT_EQ(DateToDayNumber("123178", 1), 28853);
  EXPECT_EQ(DateToDayNumber("123199", 1), 36523);
  EXPECT_EQ(DateToDayNumber("01011900", 2), 0);
  EXPECT_EQ(DateToDayNumber("01311900", 2), 30);
  EXPECT_EQ(DateToDayNumber("02011900", 2), 31);
  EXPECT_EQ(DateToDayNumber("02281900", 2), 58);
  EXPECT_EQ(DateToDayNumber("03011900", 2), 59);
  EXPECT_EQ(DateToDayNumber("12312078", 2), base::kLastDayNumber);
  // 16 days are left in December, 31 + 29 + 31 lead to the end of March, and 15 more make 122.
  EXPECT_EQ(DateAddDays("121599", 1, 122), "04/15/00");
  EXPECT_EQ(DateAddDays("031500", 1, -15), "02/29/00");
  EXPECT_TRUE(base::WordInRange(5, 9, 5));
  EXPECT_TRUE(base::WordInRange(5, 9, 9));
  EXPECT_FALSE(base::WordInRange(5, 9, 10));
  EXPECT_FALSE(base::WordInRange(5, 9, 4));
}

// Every day from 1 January 1900 to 31 December 2078, counted with a calendar
// of our own, against both conversions.
TEST(Dates, EveryDayRoundTrips) {
  constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int number = 0;
  for (int year = 1900; year <= 2078; ++year) {
    // 2000 is a leap year, so 1900 is the only exception to the rule of four in this range.
    const bool leap = year % 4 == 0 && year != 1900;
    for (int month = 1; month <= 12; ++month) {
      const int days = kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0);
      for (int day = 1; day <= days; ++day, ++number) {
        const std::string text = FormatDate(day, month, year, 2);
        ASSERT_TRUE(DateValid(text, 2)) << text;
        ASSERT_EQ(DateToDayNumber(text, 2), number) << text;
        // 1 January 1900 has number 0, which is written back as a blank date, so it cannot
        // round-trip.
        if (number > 0) {
          ASSERT_EQ(DayNumberToDate(static_cast<base::DayNumber>(number), 2), text);
        }
        const std::string short_text = FormatDate(day, month, year, 1);
        // Outside this window two digits name another century: 1905 would be read as 2005.
        if (year >= 1978 && year <= 2077) {
          ASSERT_EQ(DateToDayNumber(short_text, 1), number) << short_text;
        }
      }
      ASSERT_FALSE(DateValid(FormatDate(days + 1, month, year, 2), 2)) << month << "/" << year;
    }
  }
  // The loop leaves number one past the last day.
  EXPECT_EQ(number - 1, base::kLastDayNumber);
}

}  // namespace
