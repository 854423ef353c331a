// Every input screen, at every step it can be brought to, given each class
// of key: what the screen shows next, where the cursor is, whether the
// screen has ended and what the folder holds then.  The table in
// tests/golden/form_steps.txt was recorded from the screens as they are;
// any change of how a screen goes from step to step shows up here as the
// row that differs.  DIARY_RECORD_FORM_STEPS=FILE writes the table afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console/key_reader.h"
#include "console/screen.h"
#include "labels/labels_screen.h"
#include "records/history_entry.h"
#include "reports/award_report.h"
#include "reports/fitness_levels_report.h"
#include "reports/history_report.h"
#include "reports/rankings_report.h"
#include "shell/history_screen.h"
#include "shell/logging_screen.h"
#include "shell/login.h"
#include "shell/system_password_screen.h"
#include "shell/user_ids_screen.h"
#include "shell/users_screen.h"
#include "shell/year_end.h"
#include "support/diary_fixture.h"
#include "support/fake_printer.h"
#include "support/folder_bytes.h"

namespace {

namespace key = console::key;

// The classes of key given at each step.
struct KeyClass {
  const char* name;
  const char* keys;  // in the notation of Queue below
};
constexpr KeyClass kKeyClasses[] = {
    {"Enter", "E"},       {"Up", "U"},           {"Down", "D"},
    {"Esc", "X"},         {"mouse up", "M"},     {"right button", "R"},
    {"left button", "L"}, {"empty field", "ZE"}, {"invalid value", "99999E"},
};

// A screen of the diary, and key prefixes that bring it to each of its steps.
struct Form {
  const char* name;
  std::function<void(console::Console&, records::Session&)> run;
  std::vector<const char*> steps;
};

const std::vector<Form>& Forms() {
  static const std::vector<Form> forms = {
      {"detail/summary report",
       [](console::Console& c, records::Session& s) { reports::HistoryReport(c, s); },
       {"", "E", "EE", "EEE", "EEEE", "EEEE010526E", "RE", "REE"}},
      {"rankings report",
       [](console::Console& c, records::Session& s) {
         std::int16_t choice = 2;
         reports::RankingsReport(c, s, choice);
       },
       {"", "E", "EE", "EE010526E", "EE010526EN"}},
      {"fitness levels report",
       [](console::Console& c, records::Session& s) { reports::FitnessLevelsReport(c, s); },
       {"", "E", "E010526E"}},
      {"award report",
       [](console::Console& c, records::Session& s) { reports::AwardReport(c, s); },
       {"", "E", "EE", "EEE", "EEE010126E", "EEE010126E123126E"}},
      {"log in exercises",
       [](console::Console& c, records::Session& s) { shell::LoggingScreen(c, s); },
       {"", "7E", "7E010526E", "7E010526E4E", "7E010526E1E", "7E010526E1E30E", "7E010526E28E30E4E",
        "7E010526E28E30E4E2E", "7E010526E13E30E", "7E010526E4E30E"}},
      {"users",
       [](console::Console& c, records::Session& s) { shell::UsersScreen(c, s); },
       {"", "7E", "7EE", "7EEE", "7EEEE", "7EEEEE", "7EEEEEE", "7EEEEEEE", "7EEEEEEEE", "9E"}},
      {"year end",
       [](console::Console& c, records::Session& s) { shell::YearEndScreen(c, s); },
       {"", "010526E", "010526EN"}},
      {"user ids", [](console::Console& c, records::Session& s) { shell::UserIdsScreen(c, s); }, {"", "010526E"}},
      {"system password",
       [](console::Console& c, records::Session& s) { shell::SystemPasswordScreen(c, s); },
       {"", "E", "EE"}},
      {"labels",
       [](console::Console& c, records::Session& s) { labels::LabelsScreen(c, s.store); },
       {"", "1E", "1E9E", "1E9EN"}},
      {"history", [](console::Console& c, records::Session& s) { shell::HistoryScreen(c, s); }, {"", "7E", "7U"}},
      {"login",
       [](console::Console& c, records::Session& s) { shell::Login(c, s); },
       {"", "7E", "7EbadE", "7EbadEbadE", "0E"}},
  };
  return forms;
}

// E Enter, U Up, D Down, X Esc, M mouse up, R right button, L left button,
// Z Alt-D (the field emptied); anything else is typed.
void Queue(testing_support::ScriptedDevice& device, std::string_view keys) {
  for (const char c : keys) {
    switch (c) {
      case 'E':
        device.QueueCode(key::kEnter);
        break;
      case 'U':
        device.QueueCode(key::kUp);
        break;
      case 'D':
        device.QueueCode(key::kDown);
        break;
      case 'X':
        device.QueueCode(key::kEsc);
        break;
      case 'M':
        device.QueueCode(key::kMouseUp);
        break;
      case 'R':
        device.QueueCode(key::kRightButton);
        break;
      case 'L':
        device.QueueCode(key::kLeftButton);
        break;
      case 'Z':
        device.QueueCode(key::kAltD);
        break;
      default:
        device.QueueText(std::string(1, c));
        break;
    }
  }
}

// FNV-1a over the bytes: a short, stable mark of what the screen and the
// folder hold.
std::uint64_t Mark(std::uint64_t h, std::string_view bytes) {
  for (const char c : bytes) h = (h ^ static_cast<std::uint8_t>(c)) * 1099511628211ULL;
  return h;
}

class FormSteps : public testing_support::DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    WritePasswordFile("BOSS", "N", 0, "");
    WriteUser(Member(7, "pw", "F", 150));
    WriteUser(Member(8, "pw8", "M", 180));
  }

  // One row of the table: the screen after the keys, and the folder and
  // what was printed, from a fresh screen, console and folder.
  std::string Row(const Form& form, const std::string& keys) {
    TearDown();
    SetUp();
    testing_support::ScriptedDevice keyboard;
    keyboard.stop_at_end_of_script = true;
    console::Console run;
    console::StartConsole(keyboard, true, run);
    testing_support::FakePrinter printer;
    Queue(keyboard, keys);
    bool ended = true;
    try {
      form.run(run, SessionFromFile());
    } catch (const testing_support::ScriptExhausted&) {
      ended = false;
    }
    const platform::Frame& frame = ended || keyboard.seen.empty() ? platform::Video().frame : keyboard.seen.back();
    std::uint64_t h = 14695981039346656037ULL;
    for (const platform::Cell& cell : frame.cells) {
      const char bytes[] = {static_cast<char>(cell.ch), static_cast<char>(cell.attr)};
      h = Mark(h, {bytes, 2});
    }
    const platform::CursorState& cursor = platform::Video().cursor;
    h = Mark(h, std::to_string(cursor.column) + "," + std::to_string(cursor.row) + (ended ? " ended" : ""));
    h = Mark(h, printer.printed);
    for (const auto& [name, bytes] : testing_support::State()) {
      h = Mark(h, name);
      h = Mark(h, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
    std::ostringstream row;
    row << form.name << " | " << keys << " | " << std::hex << h;
    return row.str();
  }
};

std::vector<std::string> Golden() {
  std::ifstream in(std::string(DIARY_SOURCE_DIR) + "/tests/golden/form_steps.txt");
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') rows.push_back(line);
  }
  return rows;
}

// One test for each screen and step, so that a difference names both.
class FormStep : public FormSteps, public ::testing::WithParamInterface<std::pair<std::size_t, std::size_t>> {};

TEST_P(FormStep, EveryKeyClassLeadsWhereItDid) {
  const auto [form_index, step_index] = GetParam();
  const Form& form = Forms()[form_index];
  const std::string prefix = form.steps[step_index];
  const std::vector<std::string> golden = Golden();
  for (const KeyClass& k : kKeyClasses) {
    const std::string row = Row(form, prefix + k.keys);
    if (const char* record = std::getenv("DIARY_RECORD_FORM_STEPS")) {
      std::ofstream(record, std::ios::app) << row << "\n";
      continue;
    }
    EXPECT_NE(std::find(golden.begin(), golden.end(), row), golden.end())
        << "after " << k.name << " at step '" << prefix << "': " << row;
  }
}

std::vector<std::pair<std::size_t, std::size_t>> AllSteps() {
  std::vector<std::pair<std::size_t, std::size_t>> all;
  for (std::size_t f = 0; f < Forms().size(); ++f) {
    for (std::size_t s = 0; s < Forms()[f].steps.size(); ++s) all.emplace_back(f, s);
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, FormStep, ::testing::ValuesIn(AllSteps()),
                         [](const ::testing::TestParamInfo<std::pair<std::size_t, std::size_t>>& step) {
                           std::string name = Forms()[step.param.first].name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name + "_step" + std::to_string(step.param.second);
                         });

}  // namespace
