#include "shell/history_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/number_text.h"
#include "exercise/exercise_table.h"
#include "records/history_file.h"

namespace shell {

namespace {

using base::FixedText;
using base::IntText;

using exercise::HistoryLayout;

// A code's names and layout in the history; none for a code outside 1 to 50.
struct CodeNames {
  std::string_view list_name;    // padded to 22
  std::string_view totals_name;  // padded to 25
  HistoryLayout layout;
  std::string_view unit;  // of the second monthly total; empty: none
};

CodeNames NamesOf(int code) {
  if (!records::ValidExerciseCode(code)) return {"", "", HistoryLayout::C, ""};
  const exercise::ExerciseRow& row = exercise::ExerciseOf(code);
  return {row.names.history, row.names.totals, row.history_layout, row.units.history};
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

std::string Spaces(std::size_t n) { return std::string(n, ' '); }

}  // namespace

std::string EntryLine(const records::HistoryEntry& e) {
  const CodeNames names = NamesOf(e.ExerciseCode);
  std::string line =
      Padded(e.EntryDate.View(), 6) + " " + IntText(e.ExerciseCode, 2) + " " + Padded(names.list_name, 22) + " ";
  const std::string field1 = FixedText(e.EntryField1.Value(), 6, 1);
  const std::string field2 = FixedText(e.EntryField2.Value(), 6, 1);
  switch (names.layout) {
    case HistoryLayout::A:
      line += field1 + Spaces(4) + field2 + Spaces(11);
      break;
    case HistoryLayout::B:
      line += field1 + Spaces(4) +
              IntText(static_cast<int>(std::clamp(std::trunc(e.EntryField2.Value()), -1e9, 1e9)), 6) + Spaces(11);
      break;
    case HistoryLayout::C:
      line += field1 + Spaces(21);
      break;
    case HistoryLayout::D:
      line += field1 + Spaces(4) + field2 + Spaces(3) + FixedText(e.EntryField3.Value(), 6, 1) + Spaces(2);
      break;
  }
  return line + FixedText(e.EntryPoints.Value(), 6, 1) + " " + FixedText(e.EntryCalories.Value(), 7, 1);
}

ListedEntries EntryLines(std::span<const std::uint8_t> history) {
  const std::size_t n = history.size() / records::HistoryEntry::kSize;
  ListedEntries listed;
  if (n < 2) return listed;
  // The newest entries, listed from the last one back.
  const std::size_t first = n - 1 > kMaxListedEntries ? n - kMaxListedEntries : 1;
  for (std::size_t r = n; r-- > first;) {
    records::HistoryEntry::Bytes& bytes = listed.entries.emplace_back();
    std::copy_n(history.begin() + static_cast<std::ptrdiff_t>(r * bytes.size()), bytes.size(), bytes.begin());
    listed.lines.push_back(EntryLine(records::HistoryEntry::Decode(bytes)));
  }
  return listed;
}

std::string MonthTotalsLine(const records::MasterRecord& m, int code, int month) {
  const CodeNames names = NamesOf(code);
  const auto c = static_cast<std::size_t>(code - 1);
  const auto i = static_cast<std::size_t>(month - 1);
  std::string line = IntText(code, 9) + " " + Padded(names.totals_name, 25) + IntText(m.Totals.Minutes[c][i], 6);
  switch (records::SecondTotalOf(code)) {
    case records::SecondTotal::None:
      return line + " mins";
    case records::SecondTotal::RealMiles:
      return line + " mins    " + FixedText(m.Totals.Miles[c][i].Value(), 6, 1) + std::string(names.unit);
    case records::SecondTotal::Rounded:
      return line + " mins    " + IntText(m.Totals.Second[c][i], 6) + std::string(names.unit);
  }
  return line;
}

}  // namespace shell
