// The three record layouts, byte for byte, against bytes written by hand.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "records/file_names.h"
#include "records/history_entry.h"
#include "records/logon_record.h"
#include "records/master_record.h"
#include "support/hex.h"

namespace {

using base::Real6;
using records::HistoryEntry;
using records::LogonRecord;
using records::MasterRecord;
using testing_support::ExpectedBytes;

// Copies an encoded record's array into a vector, so that EXPECT_EQ can set it against the
// hand-written bytes. The comparison covers the length too, so a record that grows or shrinks
// fails even if the shared bytes agree.
template <typename Array>
std::vector<std::uint8_t> Vec(const Array& a) {
  return {a.begin(), a.end()};
}

// Goes the other way, from a vector to the array that Decode takes. The array starts as zeros, so
// a short v leaves a zero tail; v must not be longer than the array, since std::copy does not
// check the room at its target.
template <typename Record>
typename Record::Bytes ToArray(const std::vector<std::uint8_t>& v) {
  typename Record::Bytes b{};
  std::copy(v.begin(), v.end(), b.begin());
  return b;
}

TEST(FileNames, ThreeDigitsWithLeadingZeros) {
  EXPECT_EQ(records::MasterFileName(7), "vexa007.dat");
  EXPECT_EQ(records::MasterFileName(45), "vexa045.dat");
  EXPECT_EQ(records::MasterFileName(999), "vexa999.dat");
  EXPECT_EQ(records::HistoryFileName(7), "hist007.dat");
  EXPECT_EQ(records::TemporaryFileName(123), "temp123.dat");
}

// Texts are stored as a length byte followed by the characters, in a field of fixed size:
// SystemPassword fills bytes 0 to 9, and the empty LogonPassword at 12 is all zeros.
TEST(LogonRecord, Bytes) {
  LogonRecord r;
  r.SystemPassword = "SECRET";
  // 258 is 0x0102, two different bytes, so the expected "02 01" shows that the low byte comes
  // first.
  r.LogonUserId = 258;
  r.LogonPassword = "";
  r.RequirePasswords = "Y";
  const auto expected = ExpectedBytes(24)
                            .At(0, "06 53 45 43 52 45 54")  // "SECRET"
                            .At(10, "02 01")
                            .At(22, "01 59")
                            .Bytes();
  EXPECT_EQ(Vec(r.Encode()), expected);
  EXPECT_EQ(LogonRecord::Decode(r.Encode()), r);
  EXPECT_TRUE(r.PasswordsRequired());
  r.RequirePasswords = "y";
  EXPECT_TRUE(r.PasswordsRequired());
  r.RequirePasswords = "N";
  EXPECT_FALSE(r.PasswordsRequired());
}

// A length byte of C8 (200) is more than the nine characters the field holds, so decoding stops at
// nine and does not run on into the user id at offset 10.
TEST(LogonRecord, LengthAboveCapacityAndBytesAfterTheText) {
  const auto bytes = ExpectedBytes(24).At(0, "C8 41 42 43 44 45 46 47 48 49").At(12, "02 41 42 FF FF").Bytes();
  const LogonRecord r = LogonRecord::Decode(ToArray<LogonRecord>(bytes));
  EXPECT_EQ(r.SystemPassword.View(), "ABCDEFGHI");
  EXPECT_EQ(r.LogonPassword.View(), "AB") << "bytes after the length carry no meaning";
  EXPECT_EQ(r.LogonUserId, 0);
}

// Text<9> cuts the twelve letters to nine. After the shorter assignment the old letters must not
// reach the file: ToBytes gives length 1, the X and eight zeros. It has to write all ten bytes,
// because out is not initialised.
TEST(Text, AssignmentKeepsTheCapacity) {
  base::Text<9> t("ABCDEFGHIJKL");
  EXPECT_EQ(t.View(), "ABCDEFGHI");
  t = "X";
  std::uint8_t out[10];
  t.ToBytes(out);
  EXPECT_EQ(std::vector<std::uint8_t>(out, out + 10), testing_support::Hex("01 58 00 00 00 00 00 00 00 00"));
}

// The values sit mostly at the first or last element of an array, which pins the borders between
// neighbours: FitnessLevel[11] at 139 is followed directly by AerobicPoints[0] at 141.
TEST(MasterRecord, Bytes) {
  MasterRecord m;
  m.UserId = 123;
  m.PersonalPassword = "pw";
  m.UserName = "ANN LEE";
  m.Address = "1 MAIN ST";
  m.CityState = "AB";
  m.ZipLine = "12345";
  m.Sex = "F";
  m.Weight = 150;
  m.Age = -2;
  m.FitnessLevel[11] = 5;
  m.AerobicPoints[0] = Real6::FromDouble(1.0);
  // A Real6 holds its exponent in the first byte, biased by 129, and the sign in the top bit of
  // the last. 12.5 is 1.5625 * 2^3, so the first byte is 129 + 3 = 0x84 and the fraction .5625
  // gives 0x48 in the last; the leading 1 is not stored.
  m.CaloriesBurned[1] = Real6::FromDouble(12.5);
  m.PrevFitnessLevel[0] = 3;
  m.PrevAerobicPoints[11] = Real6::FromDouble(-1.0);
  m.Totals.Minutes[0][0] = 30;                     // code 1, January
  m.Totals.Miles[0][2] = Real6::FromDouble(10.0);  // code 1, March
  m.Totals.Minutes[1][11] = 1000;                  // code 2, December
  m.Totals.Miles[1][0] = Real6::FromDouble(0.5);   // code 2, January
  m.Totals.Second[2][0] = 1760;                    // code 3 yards, January
  m.Totals.Minutes[3][5] = 45;                     // code 4, June
  m.Totals.Second[13][1] = 2;                      // code 14 miles, February
  m.Totals.Minutes[49][0] = 7;                     // code 50, January
  m.Totals.Second[49][11] = -1;                    // code 50 games, December
  m.TestFitnessLevel = 4;
  // The totals start at 381 and run code by code: twelve 16-bit minutes, then twelve Real6 miles
  // (codes 1 and 2), twelve 16-bit second totals (3, 14 and 50 here) or nothing (code 4). Code 1
  // takes 24 + 72 = 96 bytes, so code 2 starts at 477 and its December minutes lie at 477 + 22 =
  // 499.
  const auto expected = ExpectedBytes(2111)
                            .At(0, "7B 00")
                            .At(2, "02 70 77")
                            .At(12, "07 41 4E 4E 20 4C 45 45")
                            .At(33, "09 31 20 4D 41 49 4E 20 53 54")
                            .At(59, "02 41 42")
                            .At(85, "05 31 32 33 34 35")
                            .At(111, "01 46")
                            .At(113, "96 00")
                            .At(115, "FE FF")
                            .At(139, "05 00")
                            .At(141, "81 00 00 00 00 00")
                            .At(219, "84 00 00 00 00 48")
                            .At(285, "03 00")
                            .At(375, "81 00 00 00 00 80")
                            .At(381, "1E 00")
                            .At(417, "84 00 00 00 00 20")
                            .At(499, "E8 03")
                            .At(501, "80 00 00 00 00 00")
                            .At(597, "E0 06")
                            .At(631, "2D 00")
                            .At(935, "02 00")
                            .At(2061, "07 00")
                            .At(2107, "FF FF")
                            .At(2109, "04 00")
                            .Bytes();
  EXPECT_EQ(Vec(m.Encode()), expected);
  EXPECT_EQ(MasterRecord::Decode(m.Encode()), m);
}

TEST(MasterRecord, OnlyFAndLowerFAreFemale) {
  MasterRecord m;
  for (const char* sex : {"m", "M", " ", ""}) {
    m.Sex = sex;
    // The quotes keep the blank and the empty text apart in a failure message.
    EXPECT_FALSE(m.Female()) << '"' << sex << '"';
  }
  for (const char* sex : {"f", "F"}) {
    m.Sex = sex;
    EXPECT_TRUE(m.Female()) << sex;
  }
}

// These kinds decide the record's size: 50 * 24 bytes of minutes, 2 * 72 of miles and 16 * 24 of
// rounded totals make 1728, which leads from 381 to TestFitnessLevel at 2109. Codes outside 1 to
// 50 give None.
TEST(MasterRecord, SecondTotalsOfTheSixteenCodes) {
  int rounded = 0;
  for (int code = 1; code <= 50; ++code) rounded += records::SecondTotalOf(code) == records::SecondTotal::Rounded;
  EXPECT_EQ(rounded, 16);
  EXPECT_EQ(records::SecondTotalOf(2), records::SecondTotal::RealMiles);
  EXPECT_EQ(records::SecondTotalOf(4), records::SecondTotal::None);
  EXPECT_EQ(records::SecondTotalOf(0), records::SecondTotal::None);
  EXPECT_EQ(records::SecondTotalOf(51), records::SecondTotal::None);
}

TEST(MasterRecord, RandomRecordsRoundTrip) {
  // The fixed seed repeats the same records on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> any16(-32768, 32767);
  std::uniform_real_distribution<double> any_real(-1e6, 1e6);
  for (int round = 0; round < 50; ++round) {
    MasterRecord m;
    m.UserId = static_cast<std::int16_t>(any16(random));
    // Lengths run from 0 to 24, while only 20 characters fit between the length byte at 12 and the
    // address at 33, so names that are too long take part as well.
    m.UserName = std::string(static_cast<std::size_t>(round % 25), 'x');
    for (int c = 0; c < 50; ++c) {
      for (int month = 0; month < 12; ++month) {
        m.Totals.Minutes[static_cast<std::size_t>(c)][static_cast<std::size_t>(month)] =
            static_cast<std::int16_t>(any16(random));
        // Codes count from 1 and the arrays from 0, hence c + 1. A second total is set only where
        // the record has room for it; elsewhere it would be lost in Encode and the decoded record
        // would differ.
        if (records::SecondTotalOf(c + 1) == records::SecondTotal::Rounded) {
          m.Totals.Second[static_cast<std::size_t>(c)][static_cast<std::size_t>(month)] =
              static_cast<std::int16_t>(any16(random));
        }
        if (records::SecondTotalOf(c + 1) == records::SecondTotal::RealMiles) {
          m.Totals.Miles[static_cast<std::size_t>(c)][static_cast<std::size_t>(month)] =
              Real6::FromDouble(any_real(random));
        }
      }
    }
    for (auto& p : m.AerobicPoints) p = Real6::FromDouble(any_real(random));
    m.TestFitnessLevel = static_cast<std::int16_t>(any16(random));
    EXPECT_EQ(MasterRecord::Decode(m.Encode()), m);
    // Without its totals: every other field, the totals 0.
    MasterRecord without = m;
    without.Totals = {};
    // TestFitnessLevel lies behind the totals, so leaving them out must still read the field at
    // the record's end.
    EXPECT_EQ(MasterRecord::Decode(m.Encode(), MasterRecord::Part::WithoutTotals), without);
  }
}

// The header takes the same 41 bytes as an entry and has 1 in its first two bytes, which the entry
// in the next test leaves at 0.
TEST(HistoryEntry, HeaderBytes) {
  const auto expected = ExpectedBytes(41).At(0, "01 00").Bytes();
  EXPECT_EQ(Vec(HistoryEntry::Header().Encode()), expected);
}

// Bytes 29 to 34 belong to a Real6 that is not set here and stays zero, which is why the calories
// start at 35 and not straight after EntryField3.
TEST(HistoryEntry, EntryBytes) {
  HistoryEntry e;
  e.EntryDate = "990131";
  e.ExerciseCode = 28;
  e.EntryField1 = Real6::FromDouble(30);
  e.EntryField2 = Real6::FromDouble(3.5);
  e.EntryField3 = Real6::FromDouble(10);
  e.EntryCalories = Real6::FromDouble(12.5);
  const auto expected = ExpectedBytes(41)
                            .At(2, "06 39 39 30 31 33 31")
                            .At(9, "1C 00")
                            .At(11, "85 00 00 00 00 70")
                            .At(17, "82 00 00 00 00 60")
                            .At(23, "84 00 00 00 00 20")
                            .At(35, "84 00 00 00 00 48")
                            .Bytes();
  EXPECT_EQ(Vec(e.Encode()), expected);
  EXPECT_EQ(HistoryEntry::Decode(e.Encode()), e);
  EXPECT_EQ(e.Month(), 1);
}

// Month reads the third and fourth characters of a yymmdd date. Month 13, month 00, a text too
// short to have a month and one without digits there all give 0, so a caller can test for 0 before
// using the month as an index.
TEST(HistoryEntry, MonthOutOfRangeIsNone) {
  HistoryEntry e;
  for (const char* date : {"991331", "990031", "99", "", "99xx01"}) {
    e.EntryDate = date;
    EXPECT_EQ(e.Month(), 0) << date;
  }
  e.EntryDate = "001205";
  EXPECT_EQ(e.Month(), 12);
}

}  // namespace
