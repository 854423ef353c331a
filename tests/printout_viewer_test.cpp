// Printing to the screen: the pages shown cell for cell as the bytes that
// would be printed, the keys of the viewer, P sending the same bytes on,
// and the screen handed back as it was.
#include "printing/printout_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/key_reader.h"
#include "console/screen.h"
#include "platform/printer_port.h"
#include "printing/printer.h"
#include "reports/rankings_pages.h"
#include "support/diary_fixture.h"
#include "support/fake_printer.h"
#include "support/folder_bytes.h"

namespace {

namespace key = console::key;
using records::MasterRecord;

// Row `row` of a frame, trailing blanks left out.
std::string RowOf(const platform::Frame& frame, int row) {
  std::string text;
  for (int column = 1; column <= platform::kColumns; ++column) text += static_cast<char>(frame.At(column, row).ch);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The printed lines of each page: a form feed ends a page, a line end after
// the last one is no page.
std::vector<std::vector<std::string>> Pages(const std::string& bytes) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\f') {
      if (!line.empty()) pages.back().push_back(line);
      line.clear();
      pages.emplace_back();
    } else if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      pages.back().push_back(line);
      line.clear();
      ++i;
    } else {
      line += bytes[i];
    }
  }
  if (!line.empty()) pages.back().push_back(line);
  if (pages.back().size() <= 1 && (pages.back().empty() || pages.back()[0].empty())) pages.pop_back();
  return pages;
}

class PrintoutViewer : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    WritePasswordFile("BOSS", "N", 0, "");
  }
  // Prints the bytes to a printer of "screen", and shows them.
  void Show(const std::string& bytes, const std::string& send_to = {}) {
    platform::ScreenPrinter screen(send_to);
    platform::SetPrinter(&screen);
    printing::PrintText(bytes);
    printing::EndPrintJob(con);
    platform::SetPrinter(nullptr);
  }
};

TEST_F(PrintoutViewer, EveryPageCellForCellAsPrinted) {
  // Rankings of 60 users: two pages and a line end after the last form feed.
  for (int id = 1; id <= 60; ++id) {
    MasterRecord m = Member(id, "pw");
    m.UserName = "RUNNER " + std::to_string(id);
    m.Totals.Miles[0][5] = base::Real6::FromDouble(100 - id);
    WriteUser(m);
  }
  std::string printed;
  {
    testing_support::FakePrinter fake;
    reports::PrintRankings(con, store, 1, 6, "06/30/26");
    printed = fake.printed;
  }
  const std::vector<std::vector<std::string>> pages = Pages(printed);
  ASSERT_EQ(pages.size(), 2u);
  platform::ScreenPrinter screen("");
  platform::SetPrinter(&screen);
  // Each page from its top, a screenful and then Down to its end; Esc.
  std::vector<std::uint8_t> keys;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (std::size_t i = 24; i < pages[p].size(); ++i) keys.push_back(key::kDown);
    keys.push_back(key::kPgDn);
  }
  keys.push_back(key::kEsc);
  for (std::uint8_t k : keys) device.QueueCode(k);
  const platform::VideoMemory before = platform::Video();
  reports::PrintRankings(con, store, 1, 6, "06/30/26");
  platform::SetPrinter(nullptr);
  EXPECT_EQ(device.Remaining(), 0u);
  // Frame n was seen at key n: the first of each page shows its top.
  std::size_t frame = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::vector<std::string>& lines = pages[p];
    for (int row = 1; row <= 24; ++row) {
      const std::string want =
          static_cast<std::size_t>(row) <= lines.size() ? lines[static_cast<std::size_t>(row - 1)] : "";
      EXPECT_EQ(RowOf(device.seen[frame], row), want) << "page " << p + 1 << " row " << row;
    }
    EXPECT_EQ(RowOf(device.seen[frame], 25).substr(0, 19), "page " + std::to_string(p + 1) + " of 2  line 1");
    frame += lines.size() > 24 ? lines.size() - 24 : 0;
    EXPECT_EQ(RowOf(device.seen[frame], static_cast<int>(std::min<std::size_t>(24, lines.size()))), lines.back())
        << "the page's last line, after Down";
    ++frame;
  }
  EXPECT_EQ(platform::Video().frame.cells, before.frame.cells) << "the screen comes back as it was";
}

TEST_F(PrintoutViewer, KeysSearchWideLinesAndPrintingOn) {
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += static_cast<char>('0' + i % 10);
  std::string bytes = "FIRST PAGE\r\n" + wide + "\r\n\f\r\nSECOND\r\nfind me here\r\n\f\r\n";
  device.QueueCodes({key::kRight, key::kLeft, key::kEnd, key::kHome, '/'});
  Type("find me");
  device.QueueCodes({'p', 'n', key::kEsc});
  const std::string out = "out.txt";
  Show(bytes, out);
  ASSERT_GE(device.seen.size(), 9u);
  EXPECT_EQ(RowOf(device.seen[0], 25).substr(0, 12), "page 1 of 2 ") << "no page after the last form feed";
  EXPECT_EQ(RowOf(device.seen[1], 2), wide.substr(8, 80)) << "Right: eight columns on";
  EXPECT_EQ(RowOf(device.seen[2], 2), wide.substr(0, 80)) << "Left: back";
  EXPECT_EQ(RowOf(device.seen[3], 1), "") << "End: the last page, its first line empty as on paper";
  EXPECT_EQ(RowOf(device.seen[3], 2), "SECOND");
  EXPECT_EQ(RowOf(device.seen[4], 1), "FIRST PAGE");
  const std::size_t after_search = device.seen.size() - 3;
  EXPECT_EQ(RowOf(device.seen[after_search], 25).substr(0, 11), "page 2 of 2");
  EXPECT_EQ(RowOf(device.seen[after_search], 3), "find me here") << "the line found, in view";
  EXPECT_EQ(RowOf(device.seen[after_search + 1], 25), "printed to " + out + ": 2 pages");
  EXPECT_EQ(testing_support::FileBytes(out), std::vector<std::uint8_t>(bytes.begin(), bytes.end())) << "the same bytes";
  EXPECT_EQ(RowOf(device.seen[after_search + 2], 25), "not found: find me") << "n: no further line holds it";
}

TEST_F(PrintoutViewer, WithoutADestinationPSaysSo) {
  device.QueueCodes({'p', key::kEsc});
  Show("ONE LINE\r\n");
  EXPECT_EQ(RowOf(device.seen[1], 25).substr(0, 19), "nowhere to print: s");
  EXPECT_EQ(platform::PrinterDestination::Parse("screen").kind, platform::PrinterDestination::Kind::Screen);
  EXPECT_EQ(platform::PrinterDestination::Parse("screen:|lp").target, "|lp");
  EXPECT_EQ(platform::PrinterDestination::Parse("screenshots.txt").kind, platform::PrinterDestination::Kind::Path);
  EXPECT_EQ(platform::PrinterDestination::Parse("screen:").Name(), "screen:") << "a setting names itself";
}

}  // namespace
