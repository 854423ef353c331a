// The labels program's screen and its printed labels.
#include "labels/labels_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_reader.h"
#include "printing/printer.h"
#include "support/diary_fixture.h"
#include "support/fake_printer.h"

namespace {

namespace key = console::key;
using records::MasterRecord;
using testing_support::FakePrinter;

// Each test writes master records, queues every key the screen will ask for, runs LabelsScreen
// once per queued set, and then compares the bytes the fake printer took and the rows shown.
class LabelsTest : public testing_support::DiaryTest {
 protected:
  // Starts from the stock member record and replaces just the four printed fields. Only the master
  // file is written.
  static void Addressed(int id, const char* name, const char* address, const char* city, const char* zip) {
    MasterRecord m = Member(id, "pw");
    m.UserName = name;
    m.Address = address;
    m.CityState = city;
    m.ZipLine = zip;
    WriteMasterFile(id, m);
  }
  // Never handed to LabelsScreen: tests set its status and destination before the call and read
  // what was printed after it.
  FakePrinter printer;
};

// Four address lines and two blank ones, so six line ends, the same height as a member's label.
const std::string kTestLabel = "JANE Q. SAMPLE\r\n123 ANY STREET\r\nANYTOWN, ST\r\n00000-0000\r\n\r\n\r\n";

TEST_F(LabelsTest, SixLinesALabelInIdOrderWithoutAFormFeed) {
  Addressed(2, "ANN LEE", "1 MAIN ST", "TOWN, ST", "12345");
  Addressed(4, "BO", "", "CITY", "99999");  // an empty address line keeps its place
  Addressed(7, "OUT OF RANGE", "x", "y", "z");
  // FROM 2 and TO 5 take in IDs 2 and 4 and leave out 7.
  Type("2");
  Type("5");
  device.QueueCode('N');  // no test label
  device.QueueCode('Y');
  labels::LabelsScreen(con, store);
  // BO's empty address still prints its line end, so both labels are six lines high and the next
  // one starts at the right place.
  EXPECT_EQ(printer.printed,
            "ANN LEE\r\n1 MAIN ST\r\nTOWN, ST\r\n12345\r\n\r\n\r\n"
            "BO\r\n\r\nCITY\r\n99999\r\n\r\n\r\n");
  // No key left over means the screen asked exactly the questions the keys were queued for.
  EXPECT_EQ(device.Remaining(), 0u);
  EXPECT_TRUE(Saw(24, "OK (Y) ?"));
  EXPECT_EQ(RowText(1), std::string(80, ' ')) << "the screen is cleared at the end";
}

// A test label is told on row 25; the run, which ends the program, after
// the program has ended.
TEST_F(LabelsTest, WhereTheLabelsWentIsTold) {
  Addressed(2, "ANN LEE", "1 MAIN ST", "TOWN, ST", "12345");
  Addressed(4, "BO", "", "CITY", "99999");
  printer.where = "printer.txt";
  // An empty FROM skips the TO question, so the next key already answers the test label question.
  Type("");
  device.QueueCodes({'Y', 'N', 'Y'});  // a test label, then no more, then the run
  labels::LabelsScreen(con, store);
  EXPECT_TRUE(Saw(25, "printed to printer.txt: a test label"));
  // The count covers the run alone: two members, without the test label printed before it.
  EXPECT_EQ(printing::TakeNotesAfterTheRun(con), std::vector<std::string>{"printed to printer.txt: 2 labels"});
  EXPECT_TRUE(printing::TakeNotesAfterTheRun(con).empty()) << "taken once";
}

TEST_F(LabelsTest, RangesAndTestLabels) {
  for (int id : {1, 5, 999}) Addressed(id, ("USER " + std::to_string(id)).c_str(), "A", "B", "C");
  struct Case {
    const char* name;
    // The answers to FROM and TO in order; a refused TO is followed by its replacement, as in 5,
    // 3, 6, which ends as the range 5 to 6.
    std::vector<std::string> typed;
    int test_labels;
    std::string users;
  };
  const Case cases[] = {
      {"Enter on an empty FROM: every ID", {""}, 0, "USER 1 USER 5 USER 999 "},
      {"TO 0 is 999", {"5", "0"}, 2, "USER 5 USER 999 "},
      {"TO below FROM asked again", {"5", "3", "6"}, 1, "USER 5 "},
  };
  for (const Case& c : cases) {
    // The printer is shared by the cases, so the text of the one before must go first.
    printer.printed.clear();
    for (const std::string& t : c.typed) Type(t);
    for (int i = 0; i < c.test_labels; ++i) device.QueueCode('Y');
    // Each Y prints one test label and brings the question back; this N ends it, and the Y after
    // it starts the run.
    device.QueueCode('N');
    device.QueueCode('Y');
    labels::LabelsScreen(con, store);
    std::string expected;
    for (int i = 0; i < c.test_labels; ++i) expected += kTestLabel;
    EXPECT_EQ(printer.printed.substr(0, expected.size()), expected) << c.name;
    std::string users;
    // The test label does not contain "USER ", so this search finds the members' labels only, in
    // the order printed.
    for (std::size_t at = printer.printed.find("USER "); at != std::string::npos;
         at = printer.printed.find("USER ", at + 1)) {
      users += printer.printed.substr(at, printer.printed.find('\r', at) - at) + " ";
    }
    EXPECT_EQ(users, c.users) << c.name;
    EXPECT_EQ(device.Remaining(), 0u) << c.name;
  }
}

TEST_F(LabelsTest, EscAtEachQuestionAndThePrinterOffLine) {
  Addressed(1, "A", "B", "C", "D");
  // Esc at FROM, at TO, at the test label and at the confirmation; the last set declines the run
  // with N instead.
  for (const std::vector<std::uint8_t>& keys : std::vector<std::vector<std::uint8_t>>{{key::kEsc},
                                                                                      {'1', key::kEnter, key::kEsc},
                                                                                      {key::kEnter, key::kEsc},
                                                                                      {key::kEnter, 'N', key::kEsc},
                                                                                      {key::kEnter, 'N', 'N'}}) {
    for (std::uint8_t k : keys) device.QueueCode(k);
    labels::LabelsScreen(con, store);
    EXPECT_EQ(device.Remaining(), 0u);
  }
  printer.status = platform::printer_status::kOffLine;
  // After an error the same question is asked again: Y fails, N goes on to the confirmation, Y
  // fails there and Esc leaves.
  device.QueueCodes({key::kEnter, 'Y', 'N', 'Y', key::kEsc});  // the error at both questions
  labels::LabelsScreen(con, store);
  EXPECT_EQ(printer.printed, "");
  EXPECT_TRUE(Saw(24, "Print Test Label (Y/N) ? Y   printer error..."));
  EXPECT_TRUE(Saw(24, "OK (Y) ? Y   printer error..."));
  printer.status = platform::printer_status::kReady;
  device.QueueCodes({key::kRightButton, '3', key::kEnter, key::kEsc});  // the right button does not end FROM
  labels::LabelsScreen(con, store);
  EXPECT_EQ(device.Remaining(), 0u);
  EXPECT_TRUE(Saw(12, "USER IDS FROM   3"));
  EXPECT_EQ(printer.printed, "");
}

}  // namespace
