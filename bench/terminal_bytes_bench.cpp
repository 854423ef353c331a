// Bytes sent to the terminal for typical changes of the screen, against the
// least that must be sent: the changed cells, one cursor move per run of
// them, and one colour change where the colour changes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>

#include "console/console.h"
#include "console/line_editor.h"
#include "console/screen.h"
#include "platform/cp437.h"
#include "platform/presenter.h"
#include "platform/video.h"

namespace {

using platform::Frame;

std::size_t MoveCost(int column, int row) {
  return std::string("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H").size();
}

std::size_t ColourCost(std::uint8_t from, std::uint8_t to) {
  const bool fg = (from & 0x0F) != (to & 0x0F);
  const bool bg = (from & 0x70) != (to & 0x70);
  const bool blink = (from & 0x80) != (to & 0x80);
  const int parts = fg + bg + blink;
  if (parts == 0) return 0;
  return 3 + static_cast<std::size_t>(parts) * 2 + static_cast<std::size_t>(parts - 1);
}

std::size_t Least(const Frame* before, const Frame& after) {
  std::size_t bytes = 0;
  int last_attr = -1;
  for (int row = 1; row <= platform::kRows; ++row) {
    bool in_run = false;
    for (int column = 1; column <= platform::kColumns; ++column) {
      const platform::Cell cell = after.At(column, row);
      if (before != nullptr && before->At(column, row) == cell) {
        in_run = false;
        continue;
      }
      if (!in_run) bytes += MoveCost(column, row);
      in_run = true;
      if (last_attr != cell.attr)
        bytes += last_attr < 0 ? 8 : ColourCost(static_cast<std::uint8_t>(last_attr), cell.attr);
      last_attr = cell.attr;
      bytes += platform::Cp437Utf8(cell.ch).size();
    }
  }
  return bytes;
}

// The main menu's kind of screen: shaded background, a framed window with a
// shadow, a title, a column of items, a prompt with a field.
void TypicalScreen(console::Console& con, int highlighted) {
  platform::Video() = platform::VideoMemory{};
  console::FillArea(1, 1, 80, 25, 15, 0, 176);
  console::WriteAt(30, 1, 15, 0, "VANDIROX ZENTRAVOLIX");
  console::DrawFrame(25, 5, 56, 17, 15, 1, 2);
  console::ClearArea(26, 6, 55, 16, 15, 1);
  console::FillArea(24, 6, 24, 18, 8, 0, 219);
  console::FillArea(25, 18, 54, 18, 8, 0, 219);
  const char* items[] = {"LOG IN EXERCISES",     "VIEW AEROBIC HISTORY", "PRINT REPORTS", "CODE LIST",
                         "QUALIFYING STANDARDS", "MAINTENANCE",          "EXIT TO DOS"};
  for (int i = 0; i < 7; ++i) {
    std::string text = std::string(" ") + items[i];
    text.resize(28, ' ');
    if (i == highlighted) {
      console::WriteAt(27, 7 + i, 1, 7, text);
    } else {
      console::WriteAt(27, 7 + i, 15, 1, text);
    }
  }
  console::WriteAt(3, 24, 7, 1, "OK (Y) ?");
  console::ShowField(con, console::FieldGeometry{12, 24, 9}, "", false);
  console::MoveCursor(12, 24);
}

void Report(benchmark::State& state, std::size_t sent, std::size_t least) {
  state.counters["bytes"] = static_cast<double>(sent);
  state.counters["least"] = static_cast<double>(least);
  state.counters["ratio"] = static_cast<double>(sent) / static_cast<double>(least);
}

void FirstPaint(benchmark::State& state) {
  console::Console con;  // the run's
  TypicalScreen(con, 0);
  const Frame after = platform::Video().frame;
  std::string out;
  for (auto _ : state) {
    platform::Presenter presenter(platform::DisplayMode{true, true});
    out.clear();
    presenter.Render(after, platform::Video().cursor, out);
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, out.size(), Least(nullptr, after));
}

// Bytes for going from the screen `before` draws to the one `after` draws.
void MeasureChange(benchmark::State& state, const std::function<void()>& before, const std::function<void()>& after) {
  std::string out;
  std::size_t least = 0;
  for (auto _ : state) {
    state.PauseTiming();
    before();
    platform::Presenter presenter(platform::DisplayMode{true, true});
    presenter.Render(platform::Video().frame, platform::Video().cursor, out);
    const Frame shown = platform::Video().frame;
    after();
    least = Least(&shown, platform::Video().frame);
    out.clear();
    state.ResumeTiming();
    presenter.Render(platform::Video().frame, platform::Video().cursor, out);
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, out.size(), least);
}

void MoveHighlight(benchmark::State& state) {
  console::Console con;  // the run's
  MeasureChange(
      state, [&] { TypicalScreen(con, 2); }, [&] { TypicalScreen(con, 3); });
}

void TypeOneCharacter(benchmark::State& state) {
  console::Console con;  // the run's
  MeasureChange(
      state,
      [&] {
        TypicalScreen(con, 0);
        console::ShowField(con, console::FieldGeometry{12, 24, 9}, "12", false);
        console::MoveCursor(14, 24);
      },
      [&] {
        console::ShowField(con, console::FieldGeometry{12, 24, 9}, "123", false);
        console::MoveCursor(15, 24);
      });
}

// A list of history lines over most of a blank screen and away again, on a
// terminal with back-colour erase, erase in place and repeat.
void ShowAList(benchmark::State& state) {
  platform::Video() = platform::VideoMemory{};
  const Frame before = platform::Video().frame;
  console::DrawFrame(1, 5, 80, 23, 14, 1, 1);
  for (int row = 6; row <= 22; ++row) {
    char line[80];
    std::snprintf(line, sizeof line,
                  " %c 2612%02d 13 golf                    107.0        18              3.0   987.1 ",
                  row == 6 ? 16 : ' ', row);
    console::WriteAt(2, row, 7, row == 6 ? 4 : 1, line);
  }
  const Frame after = platform::Video().frame;
  platform::Presenter presenter(platform::DisplayMode{true, true, true, true, true});
  std::string out, back;
  presenter.Render(before, platform::Video().cursor, back);
  // The list shown and taken away again: both go into the time.
  for (auto _ : state) {
    out.clear();
    back.clear();
    presenter.Render(after, platform::Video().cursor, out);
    presenter.Render(before, platform::Video().cursor, back);
    benchmark::DoNotOptimize(out.data());
    benchmark::DoNotOptimize(back.data());
  }
  Report(state, out.size(), Least(&before, after));
}

BENCHMARK(FirstPaint);
BENCHMARK(ShowAList);
BENCHMARK(MoveHighlight);
BENCHMARK(TypeOneCharacter);

}  // namespace

BENCHMARK_MAIN();
