/*
 * Feeds queued keys to EditLine and checks the text it returns, the key that ended it, the beeps
 * and the screen. The keys must be queued before the call, because the editor reads until a key
 * ends the field. Plain key sequences are rows of one table run by a single parameterized test;
 * cases that need other end keys, code page characters or a look at the screen have tests of their
 * own. Those looks use the device's record of the screen at each key read, so entry 0 is the field
 * before the first key takes effect. FitField is tested without a console, on numbers alone.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/field_look.h"
#include "console/field_options.h"
#include "console/key_reader.h"
#include "console/screen.h"
#include "console/text_writer.h"
#include "support/console_fixture.h"

namespace {

using console::FieldKind;
namespace key = console::key;
using testing_support::ConsoleTest;
using testing_support::Readable;

// One row is one call of EditLine: the field and its keys first, then what must come back.
struct EditCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* initial;
  int width;
  FieldKind kind;
  // Must end with a key that ends the field, and nothing may follow that key, since leftover keys
  // fail the test.
  std::vector<std::uint8_t> keys;
  bool cursor_at_start;
  const char* expected;
  // For a Yes/No field this is the upper-case letter, even when the lower-case one was typed.
  std::uint8_t last_key;
  // The exact count; 0 also proves that a key was ignored or refused in silence.
  int beeps;
};

// Turns the text into one code per character and appends the tail, so "5-" becomes '5', '-',
// Enter. A field that ends with another key passes its own tail.
std::vector<std::uint8_t> Typed(const char* text, std::vector<std::uint8_t> tail = {key::kEnter}) {
  std::vector<std::uint8_t> keys;
  for (const char* p = text; *p != '\0'; ++p) keys.push_back(static_cast<std::uint8_t>(*p));
  keys.insert(keys.end(), tail.begin(), tail.end());
  return keys;
}

// The cursor starts just after the text unless the row asks for the start, but a full field keeps
// it on the last position: in "abcde" of width 5, X replaces e and Y then replaces X, giving
// "abcdY". Typing overwrites until Ins is pressed, so the left move in "abc" followed by X gives
// "abX". A full field refuses an insert silently, while a character the kind does not take beeps
// once, as does any character at width 0.
const EditCase kEditCases[] = {
    {"TypingAppends", "", 5, FieldKind::Text, Typed("abc"), false, "abc", key::kEnter, 0},
    {"OvertypeOnLastPositionOfFullField", "abcde", 5, FieldKind::Text, Typed("XY"), false, "abcdY", key::kEnter, 0},
    {"InsertIntoFullFieldRefusedWithoutBeep",
     "abcde",
     5,
     FieldKind::Text,
     {key::kHome, key::kIns, 'X', key::kEnter},
     false,
     "abcde",
     key::kEnter,
     0},
    {"InsertInTheMiddle",
     "abc",
     5,
     FieldKind::Text,
     {key::kHome, key::kRight, key::kIns, 'X', key::kEnter},
     false,
     "aXbc",
     key::kEnter,
     0},
    {"EscKeepsTheOriginal", "abc", 5, FieldKind::Text, {'X', key::kEsc}, false, "abc", key::kEsc, 0},
    {"TextLongerThanWidthIsCut", "abcdefgh", 4, FieldKind::Text, {key::kEnter}, false, "abcd", key::kEnter, 0},
    {"DelRemovesUnderCursor",
     "abc",
     5,
     FieldKind::Text,
     {key::kHome, key::kDel, key::kEnter},
     false,
     "bc",
     key::kEnter,
     0},
    {"BackspaceRemovesBefore", "abc", 5, FieldKind::Text, {key::kBackspace, key::kEnter}, false, "ab", key::kEnter, 0},
    {"BackspaceAtStartDoesNothing",
     "abc",
     5,
     FieldKind::Text,
     {key::kHome, key::kBackspace, key::kEnter},
     false,
     "abc",
     key::kEnter,
     0},
    {"AltDEmpties", "abc", 5, FieldKind::Text, {key::kAltD, 'x', key::kEnter}, false, "x", key::kEnter, 0},
    {"EndGoesAfterText",
     "abc",
     5,
     FieldKind::Text,
     {key::kHome, key::kEnd, 'd', key::kEnter},
     false,
     "abcd",
     key::kEnter,
     0},
    {"RightStopsAfterText",
     "ab",
     5,
     FieldKind::Text,
     {key::kHome, key::kRight, key::kRight, key::kRight, 'x', key::kEnter},
     false,
     "abx",
     key::kEnter,
     0},
    {"MouseLeftMovesCursor",
     "abc",
     5,
     FieldKind::Text,
     {key::kMouseLeft, 'X', key::kEnter},
     false,
     "abX",
     key::kEnter,
     0},
    {"UpAccepts", "a", 5, FieldKind::Text, {'b', key::kUp}, false, "ab", key::kUp, 0},
    {"DownAccepts", "a", 5, FieldKind::Text, {'b', key::kDown}, false, "ab", key::kDown, 0},
    {"ClickNotAnEndKeyBeeps", "", 5, FieldKind::Text, {key::kLeftButton, 'a', key::kEnter}, false, "a", key::kEnter, 1},
    {"MouseUpDownIgnoredSilently",
     "",
     5,
     FieldKind::Text,
     {key::kMouseUp, key::kMouseDown, key::kEnter},
     false,
     "",
     key::kEnter,
     0},
    {"ControlAndForeignCharactersBeep", "", 5, FieldKind::Text, {3, 255, 'a', key::kEnter}, false, "a", key::kEnter, 2},
    {"CursorAtStartOvertypesFirst", "abc", 5, FieldKind::Text, {'X', key::kEnter}, true, "Xbc", key::kEnter, 0},
    {"YesNoLowerCaseYEndsAtOnce", "N", 1, FieldKind::YesNo, {'y'}, false, "Y", 'Y', 0},
    {"YesNoNEndsAtOnce", "Y", 1, FieldKind::YesNo, {'n'}, false, "N", 'N', 0},
    {"YesNoInsIgnoredOtherLettersBeep",
     "Y",
     1,
     FieldKind::YesNo,
     {key::kIns, 'x', key::kEnter},
     false,
     "Y",
     key::kEnter,
     1},
    {"YesNoDelThenEnterIsEmpty",
     "Y",
     1,
     FieldKind::YesNo,
     {key::kHome, key::kDel, key::kEnter},
     false,
     "",
     key::kEnter,
     0},
    {"IntegerSignAtFirstPosition", "", 4, FieldKind::Integer, Typed("-5"), false, "-5", key::kEnter, 0},
    {"IntegerSignElsewhereBeeps", "", 4, FieldKind::Integer, Typed("5-"), false, "5", key::kEnter, 1},
    {"IntegerLettersBeep", "", 4, FieldKind::Integer, Typed("1a2"), false, "12", key::kEnter, 1},
    {"RealSecondPointBeeps", "", 6, FieldKind::Real, Typed("1.5."), false, "1.5", key::kEnter, 1},
    {"RealSignAtFirstPosition", "", 6, FieldKind::Real, Typed("-.5"), false, "-.5", key::kEnter, 0},
    {"DigitsRefuseSigns", "", 3, FieldKind::Digits, Typed("-7"), false, "7", key::kEnter, 1},
    {"WidthZeroTakesNoCharacter", "", 0, FieldKind::Digits, Typed("7"), false, "", key::kEnter, 1},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// Joins the console fixture, which brings the console and the key queue, with the parameter
// interface that makes GetParam available.
class EditLineCases : public ConsoleTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditLineCases, GivesTextKeyAndBeeps) {
  const EditCase& c = GetParam();
  for (const std::uint8_t k : c.keys) device.QueueCode(k);
  con.cursor_at_start = c.cursor_at_start;
  // The left button is not among these end keys, which is why the row with the click expects a
  // beep and goes on editing.
  const console::Edited result = console::EditLine(con, 10, 5, c.width, c.kind, c.initial, {console::kEnterKeys});
  EXPECT_EQ(result.text, c.expected);
  EXPECT_EQ(result.key, c.last_key);
  EXPECT_EQ(device.beeps, c.beeps);
  // Catches a field that ended too early, such as a Yes/No field whose remaining keys were never
  // read.
  EXPECT_EQ(device.Remaining(), 0u);
}

// The generator replaces the numeric suffix with the row's name, so a failing case can be picked
// out by name.
INSTANTIATE_TEST_SUITE_P(Keys, EditLineCases, ::testing::ValuesIn(kEditCases),
                         [](const auto& test) { return std::string(test.param.name); });

// An end key the caller asked for accepts the edit just as Enter does: the typed b is in the
// result when the button is reported.
TEST_F(ConsoleTest, EndKeyOtherThanEscAcceptsBeforeCallerSeesIt) {
  device.QueueCodes({'b', key::kRightButton});
  const console::Edited edited = console::EditLine(con, 10, 5, 5, FieldKind::Text, "a", {console::kAcceptKeys});
  EXPECT_EQ(edited.text, "ab");
  EXPECT_EQ(edited.key, key::kRightButton);
}

TEST_F(ConsoleTest, CodePageCharactersAreTypedIntoTextFieldsOnly) {
  // Ç, ä and à share their codes with mouse up and the two buttons, which end these fields.
  const console::FieldOptions options{console::kAcceptOrBackKeys};
  // Queued as text and not as codes, since the same bytes as codes would be the mouse keys and end
  // the field. The eight characters fit the width of 10.
  device.QueueText("Jos\x82 \x80\x84\x85");
  device.QueueCode(key::kEnter);
  const console::Edited edited = console::EditLine(con, 10, 5, 10, FieldKind::Text, "", options);
  EXPECT_EQ(edited.text, "Jos\x82 \x80\x84\x85");
  EXPECT_EQ(edited.key, key::kEnter);
  EXPECT_EQ(device.beeps, 0);
  // Each of the three is refused with one beep; the count was still 0 before them.
  device.QueueText("\x82\x81\xff");
  device.QueueCode(key::kEnter);
  EXPECT_EQ(console::EditLine(con, 10, 5, 4, FieldKind::Integer, "", options).text, "");
  EXPECT_EQ(device.beeps, 3) << "a number takes none, and 255 stands for a character the code page lacks";
}

// Naming Esc among the end keys does not turn it into an accepting key.
TEST_F(ConsoleTest, EscAsEndKeyStillKeepsOriginal) {
  device.QueueCodes({'b', key::kEsc});
  const console::Edited edited =
      console::EditLine(con, 10, 5, 5, FieldKind::Text, "a", {console::Keys({key::kEnter, key::kEsc})});
  EXPECT_EQ(edited.text, "a");
  EXPECT_EQ(edited.key, key::kEsc);
}

TEST_F(ConsoleTest, FieldShowsPadsInFieldColoursAndCursorAfterText) {
  device.QueueCodes({'c', key::kEsc});
  // A position outside the field, so that the check at the end can tell a restored cursor from one
  // left in the field.
  console::MoveCursor(1, 1);
  console::EditLine(con, 10, 5, 6, FieldKind::Text, "ab", {});
  // While editing: text, pads, field colours, cursor just after the text.
  const auto& first = device.seen.at(0);
  // The field covers columns 10 to 15: two letters and four pads, which Readable shows as dots.
  std::string shown;
  for (int c = 10; c <= 15; ++c) shown += static_cast<char>(first.At(c, 5).ch);
  EXPECT_EQ(Readable(shown), "ab....");
  EXPECT_EQ(first.At(10, 5).attr, 0x71);
  EXPECT_EQ(first.At(15, 5).attr, 0x71);
  // The first column after the field must stay untouched.
  EXPECT_EQ(first.At(16, 5).ch, ' ');
  // After Esc the old value is shown again, pads stay, the cursor is back.
  EXPECT_EQ(Readable(RowText(5, 10, 15)), "ab....");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
}

TEST_F(ConsoleTest, WidthZeroFieldShowsNothing) {
  // Marks the cell where the field would begin; it must survive both while editing and after it.
  console::WriteTextAt(con, 1, 24, "\xC8");
  device.QueueCodes({'5', key::kEnter});
  console::EditLine(con, 1, 24, 0, FieldKind::Digits, "", {});
  EXPECT_EQ(device.seen.at(0).At(1, 24).ch, 0xC8);
  EXPECT_EQ(CharAt(1, 24), 0xC8);
}

// The attribute is 0x70 here against 0x71 on a colour display: the same background with another
// foreground.
TEST_F(ConsoleTest, MonochromeFieldIsBlackOnGrey) {
  con.colour_display = false;
  device.QueueCode(key::kEnter);
  console::EditLine(con, 10, 5, 3, FieldKind::Text, "", {});
  EXPECT_EQ(AttrAt(10, 5), 0x70);
}

TEST_F(ConsoleTest, HiddenFieldShowsOneMaskPerCharacter) {
  device.QueueCodes({'x', 'y', key::kEnter});
  // The last argument hides the field. Only the display is masked; the text returned is what was
  // typed.
  EXPECT_EQ(console::EditLine(con, 10, 5, 5, FieldKind::Text, "", {}, true).text, "xy");
  EXPECT_EQ(Readable(RowText(5, 10, 14)), "**...");
}

TEST_F(ConsoleTest, CursorShapeFollowsInsertAndIsRestored) {
  device.QueueCodes({key::kIns, 'a', key::kEnter});
  // Hidden beforehand, so that a shape left over from editing or insert mode would show up in the
  // final check.
  console::CursorHidden();
  console::EditLine(con, 10, 5, 5, FieldKind::Text, "", {});
  EXPECT_EQ(device.seen[0].At(10, 5).ch, console::kPadCharacter);
  const auto& cursor = platform::Video().cursor;
  EXPECT_EQ(platform::LookOf(cursor.start, cursor.end), platform::CursorLook::Hidden);
}

// The position and width asked for, then those FitField must give back.
struct GeometryCase {
  int column, row, width;
  int fitted_column, fitted_row, fitted_width;
};

TEST(FitField, MovesOrNarrowsSoTheFieldStaysOnItsRow) {
  // A field that reaches past column 79 moves left: width 10 at column 75 goes to 80 - 10 = 70,
  // while width 9 at 71 ends on 79 and stays. Width 90 is cut to 80 at column 1. Column 0 becomes
  // 2 but -5 becomes 1, and rows 0 and 26 both become 2. A width of 0 is kept.
  const GeometryCase cases[] = {
      {0, 5, 10, 2, 5, 10}, {1, 0, 10, 1, 2, 10}, {1, 26, 10, 1, 2, 10}, {75, 3, 10, 70, 3, 10}, {80, 1, 1, 79, 1, 1},
      {1, 1, 90, 1, 1, 80}, {-5, 1, 3, 1, 1, 3},  {71, 9, 9, 71, 9, 9},  {1, 24, 0, 1, 24, 0},
  };
  for (const GeometryCase& c : cases) {
    const console::FieldGeometry g = console::FitField(c.column, c.row, c.width);
    EXPECT_EQ(g.column, c.fitted_column) << c.column << "," << c.row << " width " << c.width;
    EXPECT_EQ(g.row, c.fitted_row) << c.column << "," << c.row << " width " << c.width;
    EXPECT_EQ(g.width, c.fitted_width) << c.column << "," << c.row << " width " << c.width;
    // Holds for every row, including the full width of 80, which ends exactly on column 80.
    EXPECT_LE(g.column + g.width - 1, 80);
  }
}

}  // namespace
