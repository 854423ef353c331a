/*
 * Checks that windows, message boxes and saved screens draw in the right cells and then leave the
 * screen as they found it. The fixture paints a known pattern and takes a snapshot; the tests draw
 * over it, undo the drawing and compare with the snapshot. Refused calls are judged by the code
 * left in con.window_error and by a screen that has not changed.
 */
#include "console/windows.h"

#include <gtest/gtest.h>

#include "console/key_reader.h"
#include "console/screen.h"
#include "console/screen_slots.h"
#include "console/window_error.h"
#include "support/console_fixture.h"

namespace {

using testing_support::ConsoleTest;

class WindowsTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    // A blank screen would hide cells wrongly put back as spaces; with 176 everywhere, they differ
    // from the snapshot.
    console::FillArea(1, 1, 80, 25, 15, 0, 176);
    console::MoveCursor(7, 8);
    before = platform::Video();
  }
  // The cursor counts too, so a call that puts back the cells but leaves the cursor elsewhere
  // fails.
  static bool ScreenIs(const platform::VideoMemory& v) {
    return v.frame.cells == platform::Video().frame.cells && v.cursor == platform::Video().cursor;
  }
  platform::VideoMemory before;
};

TEST_F(WindowsTest, ShadowOnTheLeftAndBelowAndAllPutBack) {
  console::OpenWindow(con, 10, 5, 30, 10, 15, 1, 6);
  EXPECT_EQ(CharAt(10, 5), 218);
  EXPECT_EQ(CharAt(30, 10), 217);
  EXPECT_EQ(CharAt(20, 7), ' ');
  // Background 1 times 16 plus foreground 15 gives 0x1F.
  EXPECT_EQ(AttrAt(20, 7), 0x1F);
  EXPECT_EQ(CharAt(9, 5), 176) << "the shadow starts one row below the top";
  for (int row = 6; row <= 11; ++row) {
    EXPECT_EQ(CharAt(9, row), 219) << row;
    EXPECT_EQ(AttrAt(9, row), 0x08) << row;
  }
  for (int column = 10; column <= 28; ++column) EXPECT_EQ(CharAt(column, 11), 219) << column;
  // The window's right edge is column 30, and the shadow below it ends two columns short, at 28.
  EXPECT_EQ(CharAt(29, 11), 176);
  EXPECT_EQ(CharAt(31, 6), 176);
  console::CloseWindow(con);
  EXPECT_TRUE(ScreenIs(before));
}

// With the left edge in column 1 there is no column for the shadow, and the row below stays free
// of it too.
TEST_F(WindowsTest, NoShadowAtTheLeftEdge) {
  console::OpenWindow(con, 1, 5, 30, 10, 15, 1, 7);
  EXPECT_EQ(CharAt(1, 5), 201);
  EXPECT_EQ(CharAt(5, 11), 176);
  console::CloseWindow(con);
  EXPECT_TRUE(ScreenIs(before));
}

TEST_F(WindowsTest, TenWindowsAtMost) {
  for (int i = 0; i < console::kMaxWindows; ++i) {
    console::OpenWindow(con, 2 + i, 2 + i, 40 + i, 10 + i, 15, 1, 5 + i % 5);
    EXPECT_EQ(con.window_error, 0);
  }
  const platform::VideoMemory full = platform::Video();
  console::OpenWindow(con, 50, 2, 60, 5, 15, 1, 1);
  EXPECT_EQ(con.window_error, 2);
  EXPECT_TRUE(ScreenIs(full));
  // The windows overlap, so the first screen returns only if they are undone newest first.
  for (int i = 0; i < console::kMaxWindows; ++i) console::CloseWindow(con);
  EXPECT_TRUE(ScreenIs(before));
}

TEST_F(WindowsTest, WindowPassingTheScreenEdgeIsCutAndPutBack) {
  console::OpenWindow(con, 70, 20, 95, 30, 15, 1, 7);
  EXPECT_EQ(CharAt(70, 20), 201);
  console::CloseWindow(con);
  EXPECT_TRUE(ScreenIs(before));
}

TEST_F(WindowsTest, MessageWindowCoversItsRectangleUntilAKey) {
  const std::string text = "Delete this entry (Y/N) ?";  // 25 characters
  const std::string text26 = text + " ";
  device.QueueCode('y');
  EXPECT_EQ(console::MessageWindow(con, 25, 12, 15, 1, 1, text26), 'y');
  const platform::Frame& shown = device.seen.at(0);
  EXPECT_EQ(shown.At(25, 12).ch, 218);
  // The frame adds one column on each side: 25 + 26 characters + 1 = 52.
  EXPECT_EQ(shown.At(52, 12).ch, 191);
  EXPECT_EQ(shown.At(25, 14).ch, 192);
  EXPECT_EQ(shown.At(52, 14).ch, 217);
  EXPECT_EQ(shown.At(53, 13).ch, 176);
  EXPECT_EQ(shown.At(24, 13).ch, 176);
  std::string inside;
  for (int c = 26; c <= 51; ++c) inside += static_cast<char>(shown.At(c, 13).ch);
  EXPECT_EQ(inside, text26);
  EXPECT_EQ(shown.At(26, 13).attr, 0x1F);
  EXPECT_TRUE(ScreenIs(before));
}

TEST_F(WindowsTest, ScreenSlots) {
  console::RestoreScreen(con, 3);
  EXPECT_EQ(con.window_error, 7);
  EXPECT_TRUE(ScreenIs(before));
  console::DisposeScreen(con, 3);
  EXPECT_EQ(con.window_error, 6);
  console::SaveScreen(con, 11);
  EXPECT_EQ(con.window_error, 1);

  console::SaveScreen(con, 3);
  EXPECT_EQ(con.window_error, 0);
  console::ClearArea(1, 1, 80, 25, 7, 1);
  // Changing the cursor's look and place makes the restore prove that it brings back both, not
  // just the cells.
  console::CursorHidden();
  console::MoveCursor(1, 1);
  console::RestoreScreen(con, 3);
  EXPECT_TRUE(ScreenIs(before));
  console::ClearArea(1, 1, 80, 25, 7, 1);
  console::RestoreScreen(con, 3);
  EXPECT_TRUE(ScreenIs(before)) << "the slot stays after a restore";
  console::DisposeScreen(con, 3);
  EXPECT_EQ(con.window_error, 0);
  console::RestoreScreen(con, 3);
  EXPECT_EQ(con.window_error, 7);
}

}  // namespace
