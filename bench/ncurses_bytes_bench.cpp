// Bytes sent to the terminal on a walk through the diary's screens, by the
// diary's presenter and by ncurses for the same screens, for a terminal
// with back-colour erase, erase in place and repeat (xterm) and one with
// none of them (tmux's entry).  Only this benchmark
// links the curses library; the programs never do.
//
// The walk: the start-up screen, the main menu, one Down, the logging
// screen, back, the history screen, a user's list, its chart (F2), the
// chart's calories page (PgDn), the list again (Esc), back.
#define NCURSES_WIDECHAR 1
#include <benchmark/benchmark.h>
#include <ncursesw/curses.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/key_reader.h"
#include "console/screen.h"
#include "platform/cp437.h"
#include "platform/presenter.h"
#include "platform/video.h"
#include "records/logon_record.h"
#include "shell/program.h"
#include "tools/demo_data.h"

namespace {

namespace fs = std::filesystem;
namespace key = console::key;

struct Step {
  std::string name;
  platform::Frame frame;
  platform::CursorState cursor;
};

// Keys from a list; the screen as it was at each key read is kept.
class WalkDevice final : public platform::Device {
 public:
  explicit WalkDevice(std::deque<std::pair<std::uint8_t, std::string>> keys) : keys_(std::move(keys)) {}
  bool KeyWaiting() override { return !keys_.empty(); }
  platform::BiosKey ReadKey() override {
    steps.push_back({keys_.front().second, platform::Video().frame, platform::Video().cursor});
    const std::uint8_t code = keys_.front().first;
    keys_.pop_front();
    if (code >= 128) return {0, static_cast<std::uint8_t>(code - 128)};
    return {code, 0};
  }
  bool MousePresent() override { return false; }
  void SetMousePosition(int, int) override {}
  platform::MouseReading ReadMouse() override { return {}; }
  int ButtonPresses(platform::MouseButton) override { return 0; }
  void WaitForInput() override {
    if (keys_.empty()) throw std::runtime_error("the walk ran out of keys");
  }
  void Delay(int) override {}
  void Beep() override {}
  void Poll() override {}
  std::vector<Step> steps;

 private:
  std::deque<std::pair<std::uint8_t, std::string>> keys_;
};

// The screens of the walk, from the real program on demonstration data.
std::vector<Step> Walk() {
  records::Store store;
  const fs::path dir = fs::temp_directory_path() / ("diary-walk-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  records::LogonRecord logon;
  logon.SystemPassword = "BOSS";
  logon.RequirePasswords = "N";
  const auto record = logon.Encode();
  std::vector<std::uint8_t> bytes(24, 0);
  bytes.insert(bytes.end(), record.begin(), record.end());
  std::FILE* f = std::fopen("vexapw.dat", "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  tools::WriteDemoUsers(store);
  // Extended keys go in as 128 + scan code: Down is scan 80, F2 60, PgDn 81.
  WalkDevice device({{key::kEnter, "start-up"},
                     {128 + 80, "main menu"},
                     {'1', "one Down"},
                     {key::kEsc, "logging screen"},
                     {'2', "back"},
                     {'4', "history screen"},
                     {key::kEnter, "user ID typed"},
                     {128 + 60, "a user's list"},
                     {128 + 81, "its chart"},
                     {key::kEsc, "chart's calories"},
                     {key::kEsc, "the list again"},
                     {key::kEsc, "back"},
                     {key::kEsc, "main menu"}});
  console::Console con;  // the run's
  console::StartConsole(device, true, con);
  shell::RunDiary(con, store);
  fs::current_path(previous);
  fs::remove_all(dir);
  return device.steps;
}

// ncurses drawing the same cells into a file, counting what it writes.
class Curses {
 public:
  explicit Curses(const char* term) {
    std::setlocale(LC_ALL, "C.UTF-8");
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
    screen_ = newterm(term, out_, in_);
    set_term(screen_);
    start_color();
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg)
        init_pair(static_cast<short>(1 + fg + 16 * bg), static_cast<short>(fg), static_cast<short>(bg));
    }
    std::fflush(out_);
    start_ = std::ftell(out_);
  }
  ~Curses() {
    endwin();
    delscreen(screen_);
    std::fclose(out_);
    std::fclose(in_);
  }
  std::size_t Draw(const Step& step) {
    for (int row = 1; row <= platform::kRows; ++row) {
      for (int column = 1; column <= platform::kColumns; ++column) {
        const platform::Cell cell = step.frame.At(column, row);
        wchar_t text[2] = {static_cast<wchar_t>(platform::Cp437ToUnicode(cell.ch)), 0};
        if (text[0] == 0) text[0] = L' ';
        cchar_t c;
        const short pair = static_cast<short>(1 + (cell.attr & 0x0F) + 16 * ((cell.attr >> 4) & 0x07));
        setcchar(&c, text, (cell.attr & 0x80) ? A_BLINK : A_NORMAL, pair, nullptr);
        mvadd_wch(row - 1, column - 1, &c);
      }
    }
    move(step.cursor.row - 1, step.cursor.column - 1);
    refresh();
    std::fflush(out_);
    const long now = std::ftell(out_);
    const std::size_t sent = static_cast<std::size_t>(now - start_);
    start_ = now;
    return sent;
  }

 private:
  std::FILE* out_;
  std::FILE* in_;
  SCREEN* screen_;
  long start_ = 0;
};

// The characters of the cells that changed, which a terminal without any
// erase or repeat must be sent whoever sends them.
std::size_t GlyphBytes(const platform::Frame* before, const platform::Frame& after) {
  std::size_t bytes = 0;
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int column = 1; column <= platform::kColumns; ++column) {
      const platform::Cell cell = after.At(column, row);
      if (before == nullptr || !(before->At(column, row) == cell)) bytes += platform::Cp437Utf8(cell.ch).size();
    }
  }
  return bytes;
}

// The terminals compared, with what their terminfo entries offer the diary.
struct TerminalCase {
  const char* term;
  platform::DisplayMode mode;
};
constexpr TerminalCase kTerminals[] = {
    {"xterm-256color", {true, true, true, true, true}},    // bce, ech, rep
    {"tmux-256color", {true, true, false, false, false}},  // none of them
};

void WalkThroughTheScreens(benchmark::State& state) {
  const TerminalCase& terminal = kTerminals[state.range(0)];
  const std::vector<Step> steps = Walk();
  std::vector<std::size_t> ours(steps.size()), theirs(steps.size());
  for (auto _ : state) {
    platform::Presenter presenter(terminal.mode);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      std::string out;
      presenter.Render(steps[i].frame, steps[i].cursor, out);
      ours[i] = out.size();
    }
  }
  {
    Curses curses(terminal.term);
    for (std::size_t i = 0; i < steps.size(); ++i) theirs[i] = curses.Draw(steps[i]);
  }
  std::size_t total_ours = 0, total_theirs = 0, total_glyphs = 0;
  std::printf("\n%s\n%-3s %-18s %10s %10s %10s\n", terminal.term, "#", "step", "diary", "ncurses", "glyphs");
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::size_t glyphs = GlyphBytes(i == 0 ? nullptr : &steps[i - 1].frame, steps[i].frame);
    std::printf("%-3zu %-18s %10zu %10zu %10zu%s\n", i + 1, steps[i].name.c_str(), ours[i], theirs[i], glyphs,
                ours[i] > theirs[i] ? "  <- above ncurses" : "");
    total_ours += ours[i];
    total_theirs += theirs[i];
    total_glyphs += glyphs;
  }
  std::printf("    %-18s %10zu %10zu %10zu\n\n", "total", total_ours, total_theirs, total_glyphs);
  state.SetLabel(terminal.term);
  state.counters["diary_bytes"] = static_cast<double>(total_ours);
  state.counters["ncurses_bytes"] = static_cast<double>(total_theirs);
  state.counters["ratio"] = static_cast<double>(total_ours) / static_cast<double>(total_theirs);
  state.counters["glyphs_vs_ncurses"] = static_cast<double>(total_glyphs) / static_cast<double>(total_theirs);
}

BENCHMARK(WalkThroughTheScreens)->DenseRange(0, 1)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
