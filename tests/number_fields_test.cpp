/*
 * Drives the console's integer, real and one-byte number fields from scripted keys and checks the
 * value, the screen and the key that ended the field. Keys are queued before each read call,
 * because that call runs until one of them ends the field. The device keeps a picture of the
 * screen for each key, so a message already gone can still be checked. A refused entry uses up one
 * more key to dismiss its message. A range of 0 to 0 stands for a default range, not for zero
 * alone.
 */
#include "console/number_fields.h"

#include <gtest/gtest.h>

#include "console/field_look.h"
#include "console/field_options.h"
#include "console/key_reader.h"
#include "support/console_fixture.h"

namespace {

namespace key = console::key;
using testing_support::ConsoleTest;
using testing_support::Readable;

// The message row as the user saw it when pressing the key that took it away.
std::string SeenRow(const testing_support::ScriptedDevice& device, std::size_t key_index, int row) {
  // Keys count from zero: after Alt-D, '-' and Enter, the key that dismisses the message is 3.
  // at() throws if that key was never read.
  std::string s;
  for (int c = 1; c <= 80; ++c) s += static_cast<char>(device.seen.at(key_index).At(c, row).ch);
  return s;
}

std::string Centred(const std::string& text) {
  // At most 80 characters, since the subtraction is unsigned; 40 characters get 20 blanks on each
  // side.
  std::string line((80 - text.size()) / 2, ' ');
  line += text;
  line.resize(80, ' ');
  return line;
}

TEST_F(ConsoleTest, IntegerZeroShowsEmptyAndEnterKeepsItAndSetsLeftEmpty) {
  std::int16_t value = 0;
  device.QueueCode(key::kEnter);
  const console::FieldEnd end = console::ReadInteger(con, 10, 5, 3, value, 0, 999, {});
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(end.left_empty);
  EXPECT_EQ(Readable(RowText(5, 10, 12)), "...");
}

// The 0 passed in is below the low bound, so the variable itself becomes 1, and Esc does not bring
// the 0 back.
TEST_F(ConsoleTest, IntegerBelowRangeIsSetToLowBeforeTheFieldIsShown) {
  std::int16_t value = 0;
  device.QueueCode(key::kEsc);
  console::ReadInteger(con, 10, 5, 3, value, 1, 999, {});
  EXPECT_EQ(value, 1);
  std::string seen;
  for (int c = 10; c <= 12; ++c) seen += static_cast<char>(device.seen[0].At(c, 5).ch);
  EXPECT_EQ(Readable(seen), "1..");
}

TEST_F(ConsoleTest, IntegerSignAloneIsAnInvalidNumber) {
  std::int16_t value = 7;
  device.QueueCodes({key::kAltD, '-', key::kEnter, ' ', key::kAltD, '4', '2', key::kEnter});
  console::ReadInteger(con, 10, 5, 3, value, 0, 999, {console::kAcceptOrBackKeys});
  EXPECT_EQ(SeenRow(device, 3, 6), Centred("Invalid number - press any key to resume"));
  EXPECT_EQ(AttrAt(1, 6), 0x07) << "the row is put back after the message";
  EXPECT_EQ(value, 42);
  EXPECT_EQ(device.beeps, 1);
}

TEST_F(ConsoleTest, IntegerOutOfRangeMessageNamesTheRange) {
  std::int16_t value = 5;
  device.QueueCodes({key::kAltD, '2', '0', key::kEnter, key::kEsc, key::kEnter});
  console::ReadInteger(con, 10, 5, 3, value, 1, 10, {});
  EXPECT_EQ(SeenRow(device, 4, 6), Centred("Error value must be in the range 1 to 10 - press any key to resume"));
  EXPECT_EQ(device.seen[4].At(30, 6).attr, 0x0C);
  // Esc on the message brought back the value's text, which Enter accepted.
  EXPECT_EQ(value, 5);
}

// The message swallows the space: were it typed, Backspace would only remove it again. Instead
// Backspace cuts 20 to 2, which is in range.
TEST_F(ConsoleTest, IntegerMessageDismissedWithOtherKeyKeepsTheEditedText) {
  std::int16_t value = 5;
  device.QueueCodes({key::kAltD, '2', '0', key::kEnter, ' ', key::kBackspace, key::kEnter});
  console::ReadInteger(con, 10, 5, 3, value, 1, 10, {});
  EXPECT_EQ(value, 2);
}

// 40000 exceeds 32767, so it counts as no number at all rather than as out of range. The first Esc
// closes the message, the second leaves the field.
TEST_F(ConsoleTest, IntegerOutsideSixteenBitsIsInvalid) {
  std::int16_t value = 1;
  device.QueueCodes({key::kAltD, '4', '0', '0', '0', '0', key::kEnter, key::kEsc, key::kEsc});
  EXPECT_EQ(console::ReadInteger(con, 10, 5, 5, value, 0, 0, {}).key, key::kEsc);
  EXPECT_EQ(SeenRow(device, 7, 6), Centred("Invalid number - press any key to resume"));
  EXPECT_EQ(value, 1);
}

// Up gets the same check as Enter: it is refused over the lone '-', and only the second Up, over
// 9, ends the field.
TEST_F(ConsoleTest, UpValidatesBeforeGoingBack) {
  std::int16_t value = 3;
  device.QueueCodes({key::kAltD, '-', key::kUp, ' ', key::kAltD, '9', key::kUp});
  EXPECT_EQ(console::ReadInteger(con, 10, 5, 3, value, 0, 999, {console::kAcceptOrBackKeys}).key, key::kUp);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(device.beeps, 1);
}

// The message normally goes on the row below the field; below row 25 there is none, so it moves to
// the row above.
TEST_F(ConsoleTest, FieldOnRowTwentyFiveShowsMessagesOnRowTwentyFour) {
  std::int16_t value = 5;
  device.QueueCodes({key::kAltD, '0', key::kEnter, key::kEsc, key::kEsc});
  console::ReadInteger(con, 10, 25, 3, value, 1, 10, {});
  EXPECT_EQ(SeenRow(device, 3, 24), Centred("Error value must be in the range 1 to 10 - press any key to resume"));
}

// Typing changes only the field's text; Esc drops it and draws the stored value again.
TEST_F(ConsoleTest, IntegerEscLeavesValueAndShowsIt) {
  std::int16_t value = 12;
  device.QueueCodes({'3', key::kEsc});
  console::ReadInteger(con, 10, 5, 4, value, 0, 999, {});
  EXPECT_EQ(value, 12);
  EXPECT_EQ(Readable(RowText(5, 10, 13)), "12..");
}

TEST_F(ConsoleTest, RealAcceptsTheWholeDefaultRangeAndRoundsToTheStoredReal) {
  base::Real6 value;
  device.QueueCodes({'9', '9', '9', '9', '9', '9', '9', '9', key::kEnter});
  console::ReadReal(con, 10, 5, 11, value, 0, 0, {});
  EXPECT_EQ(value.Value(), 99999999.0);

  device.QueueCodes({key::kAltD, '.', '1', key::kEnter});
  console::ReadReal(con, 10, 5, 11, value, 0, 0, {});
  EXPECT_EQ(value, base::Real6::FromDouble(0.1));
  EXPECT_NE(value.Value(), 0.1) << "0.1 is not exact in six bytes";
}

TEST_F(ConsoleTest, RealShowsTwoDecimals) {
  base::Real6 value = base::Real6::FromDouble(12.5);
  device.QueueCode(key::kEnter);
  console::ReadReal(con, 10, 5, 8, value, 0, 100, {});
  EXPECT_EQ(Readable(RowText(5, 10, 17)), "12.50...");
  EXPECT_EQ(value.Value(), 12.5);
}

// A low bound below zero adds a column, so the width of 5 becomes 6, columns 10 to 15.
TEST_F(ConsoleTest, RealRangeMessageHasTwoDecimalsAndNegativeLowWidensTheField) {
  base::Real6 value = base::Real6::FromDouble(1);
  device.QueueCodes({key::kAltD, '-', '2', '0', key::kEnter, key::kEsc, key::kEsc});
  console::ReadReal(con, 10, 5, 5, value, -10, 10, {});
  EXPECT_EQ(SeenRow(device, 5, 6),
            Centred("Error value must be in the range -10.00 to 10.00 - press any key to resume"));
  EXPECT_EQ(Readable(RowText(5, 10, 15)), "1.00..");
  EXPECT_EQ(CharAt(15, 5), console::kPadCharacter) << "width 5 + 1 for the sign";
}

TEST_F(ConsoleTest, RealPointAloneIsInvalid) {
  base::Real6 value;
  device.QueueCodes({'.', key::kEnter, key::kEsc, key::kEsc});
  console::ReadReal(con, 10, 5, 5, value, 0, 0, {});
  EXPECT_EQ(SeenRow(device, 2, 6), Centred("Invalid number - press any key to resume"));
}

TEST_F(ConsoleTest, SmallNumberRange) {
  std::uint8_t value = 0;
  device.QueueCodes({'3', '0', '0', key::kEnter, ' ', key::kAltD, '1', '2', key::kEnter});
  console::ReadSmallNumber(con, 10, 5, 3, value, 0, 0, {});
  EXPECT_EQ(SeenRow(device, 4, 6), Centred("Error value must be in the range 0 to 255 - press any key to resume"));
  EXPECT_EQ(value, 12);
}

// Unlike 40000 in an integer field, a number too big for the type gets the range message here, and
// the stored 3 stays.
TEST_F(ConsoleTest, SmallNumberAboveAByteIsOutOfRangeNotWrapped) {
  std::uint8_t value = 3;
  device.QueueCodes({key::kAltD, '1', '0', '0', '0', key::kEnter, key::kEsc, key::kEsc});
  console::ReadSmallNumber(con, 10, 5, 4, value, 1, 9, {});
  EXPECT_EQ(SeenRow(device, 6, 6), Centred("Error value must be in the range 1 to 9 - press any key to resume"));
  EXPECT_EQ(value, 3);
}

}  // namespace
