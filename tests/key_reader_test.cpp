/*
 * Checks how key presses and mouse activity are merged into one stream of single byte codes. Each
 * test queues input on a scripted device and reads it back through ReadKeyCode, which passes over
 * input that has no code and goes on to the next. A plain key queued last shows that nothing extra
 * came before it.
 */
#include "console/key_reader.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/console_fixture.h"

namespace {

namespace key = console::key;
using testing_support::ConsoleTest;

// Scan codes up to 127 that have a code get 128 added, so 72 becomes 200. From 128 to 140 only 6
// is added, 133 becoming 139, as 128 more would not fit a byte. 0 marks a key to ignore.
TEST(ExtendedKeyCode, FollowsTheScanCodeTable) {
  struct Case {
    int scan;
    int code;
  };
  const Case cases[] = {
      {1, 0},    {14, 0},   {15, 143}, {16, 144},  {25, 153},  {26, 0},    {29, 0},    {30, 158}, {32, 160}, {38, 166},
      {39, 0},   {43, 0},   {44, 172}, {50, 178},  {51, 0},    {58, 0},    {59, 187},  {68, 196}, {69, 0},   {70, 0},
      {71, 199}, {72, 200}, {73, 201}, {74, 0},    {75, 203},  {76, 0},    {77, 205},  {78, 0},   {79, 207}, {80, 208},
      {81, 209}, {82, 210}, {83, 211}, {127, 255}, {128, 134}, {133, 139}, {140, 146}, {141, 0},  {200, 0},  {255, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(console::ExtendedKeyCode(static_cast<std::uint8_t>(c.scan)), c.code) << "scan " << c.scan;
  }
}

TEST_F(ConsoleTest, CharactersAreTheirOwnCodesAndIgnoredKeysAreSkipped) {
  device.QueueKey('a', 30);
  device.QueueKey(0, 74);  // keypad minus as an extended key: ignored
  device.QueueKey(0, 1);
  device.QueueKey(0, 72);
  EXPECT_EQ(console::ReadKeyCode(con), 'a');
  // One call skips both ignored keys and returns the Up behind them.
  EXPECT_EQ(console::ReadKeyCode(con), key::kUp);
}

// The thresholds are uneven: at sensitivity 1 a move of 1 is enough to the left or up, but 3 are
// needed to the right or down. Sensitivity 2 raises left to 2 and right to 4. In a diagonal move
// the vertical direction wins.
TEST_F(ConsoleTest, MousePointerMovesGiveDirectionCodes) {
  struct Case {
    int columns, rows, sensitivity;
    int code;  // 0: no event, the next key comes through
  };
  // The pointer starts at pixel 319,103, text cell 39,12 (pixel / 8).
  const Case cases[] = {
      {0, -1, 1, 128}, {0, -3, 1, 128}, {0, 1, 1, 0},    {0, 2, 1, 0},   {0, 3, 1, 129},
      {2, 0, 1, 0},    {3, 0, 1, 131},  {3, 0, 2, 0},    {4, 0, 2, 131}, {-1, 0, 1, 130},
      {-1, 0, 2, 0},   {-2, 0, 2, 130}, {3, -3, 1, 128}, {3, 3, 1, 129},
  };
  for (const Case& c : cases) {
    con.mouse_sensitivity = c.sensitivity;
    device.QueueMouse(c.columns, c.rows);
    device.QueueCode('z');
    const std::uint8_t first = console::ReadKeyCode(con);
    if (c.code == 0) {
      EXPECT_EQ(first, 'z') << c.columns << "," << c.rows << " sensitivity " << c.sensitivity;
    } else {
      EXPECT_EQ(first, c.code) << c.columns << "," << c.rows << " sensitivity " << c.sensitivity;
      EXPECT_EQ(console::ReadKeyCode(con), 'z');
    }
  }
}

TEST_F(ConsoleTest, ClicksGiveButtonCodesAfterTheSettleWait) {
  device.QueueMouse(0, 0, true, false);
  device.QueueMouse(0, 0, false, true);
  device.QueueMouse(0, 0, true, true);    // both buttons: nothing
  device.QueueMouse(0, -3, true, false);  // a move in the same pass wins
  device.QueueCode('z');
  EXPECT_EQ(console::ReadKeyCode(con), key::kLeftButton);
  EXPECT_EQ(console::ReadKeyCode(con), key::kRightButton);
  EXPECT_EQ(console::ReadKeyCode(con), key::kMouseUp);
  EXPECT_EQ(console::ReadKeyCode(con), 'z');
  // Four mouse inputs cause only three waits.
  EXPECT_EQ(device.delays, (std::vector<int>{200, 200, 200}));
}

TEST_F(ConsoleTest, WithoutAMouseOnlyKeysAreRead) {
  device.mouse_present = false;
  device.QueueCode('q');
  EXPECT_EQ(console::ReadKeyCode(con), 'q');
}

// The fixture reports a failure and then throws; the catch ends the read, and the macro requires
// that one failure.
TEST_F(ConsoleTest, RunningOutOfScriptFailsInsteadOfHanging) {
  EXPECT_NONFATAL_FAILURE(
      {
        try {
          console::ReadKeyCode(con);
        } catch (const testing_support::ScriptExhausted&) {
        }
      },
      "waited for a key");
}

}  // namespace
