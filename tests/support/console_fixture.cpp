/*
 * Starts the console on the fixture's device for each test and lets the test read characters,
 * attributes and the cursor straight from video memory.
 */
#include "support/console_fixture.h"

#include "console/field_look.h"
#include "console/key_reader.h"
#include "console/screen.h"
#include "console/screen_slots.h"
#include "console/text_writer.h"
#include "console/window_error.h"
#include "console/windows.h"
#include "platform/video.h"

namespace testing_support {

void ConsoleTest::SetUp() {
  console::StartConsole(device, true, con);
  // Comes after StartConsole, so that nothing drawn by the start or by an earlier test is left on
  // the screen.
  platform::Video() = platform::VideoMemory{};
}

void ConsoleTest::TearDown() { platform::SetDevice(nullptr); }

// Both end columns are included, so first 1 and last 80 give 80 characters.
std::string ConsoleTest::RowText(int row, int first, int last) {
  std::string s;
  for (int column = first; column <= last; ++column) s += static_cast<char>(platform::Video().frame.At(column, row).ch);
  return s;
}

std::uint8_t ConsoleTest::CharAt(int column, int row) { return platform::Video().frame.At(column, row).ch; }
std::uint8_t ConsoleTest::AttrAt(int column, int row) { return platform::Video().frame.At(column, row).attr; }
int ConsoleTest::CursorColumn() { return platform::Video().cursor.column; }
int ConsoleTest::CursorRow() { return platform::Video().cursor.row; }

std::string Readable(const std::string& cp437) {
  std::string s;
  for (const char c : cp437) {
    const auto ch = static_cast<std::uint8_t>(c);
    // Compared as an unsigned byte, since a plain char may be negative for codes above 127.
    s += ch == console::kPadCharacter ? '.' : ch == console::kMaskCharacter ? '*' : c;
  }
  return s;
}

}  // namespace testing_support
