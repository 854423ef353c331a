/*
 * Formats the history screen's text lines at fixed widths, so that the columns line up whatever
 * the exercise. Entries are copied out of the history as raw bytes, newest first, and decoded when
 * their line is asked for; a month's totals come straight from the master record. Both kinds of
 * line take their names and layout from the exercise table.
 */
#include "shell/history_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/line_buffer.h"
#include "exercise/exercise_table.h"
#include "records/history_file.h"

namespace shell {

namespace {

using exercise::HistoryLayout;

// A code's names and layout in the history; none for a code outside 1 to 50.
struct CodeNames {
  std::string_view list_name;    // padded to 22
  std::string_view totals_name;  // padded to 25
  HistoryLayout layout;
  std::string_view unit;  // of the second monthly total; empty: none
};

// An invalid code gets empty names and layout C, which prints neither second nor third field, so
// an entry with a stray code still makes a line.
CodeNames NamesOf(int code) {
  if (!records::ValidExerciseCode(code)) return {"", "", HistoryLayout::C, ""};
  const exercise::ExerciseRow& row = exercise::ExerciseOf(code);
  return {row.names.history, row.names.totals, row.history_layout, row.units.history};
}

}  // namespace

std::string EntryLine(const records::HistoryEntry& e) {
  const CodeNames names = NamesOf(e.ExerciseCode);
  base::LineBuffer line;
  line.Padded(e.EntryDate.View(), 6).Put(' ').Int(e.ExerciseCode, 2).Put(' ').Padded(names.list_name, 22).Put(' ');
  line.Fixed(e.EntryField1.Value(), 6, 1);
  // Every layout fills 21 columns, such as 4 + 6 + 3 + 6 + 2 for D, so points and calories stay in
  // place.
  switch (names.layout) {
    case HistoryLayout::A:
      line.Spaces(4).Fixed(e.EntryField2.Value(), 6, 1).Spaces(11);
      break;
    case HistoryLayout::B:
      // Clamped before the cast, because converting a double outside int's range is undefined.
      line.Spaces(4).Int(static_cast<int>(std::clamp(std::trunc(e.EntryField2.Value()), -1e9, 1e9)), 6).Spaces(11);
      break;
    case HistoryLayout::C:
      line.Spaces(21);
      break;
    case HistoryLayout::D:
      line.Spaces(4).Fixed(e.EntryField2.Value(), 6, 1).Spaces(3).Fixed(e.EntryField3.Value(), 6, 1).Spaces(2);
      break;
  }
  line.Fixed(e.EntryPoints.Value(), 6, 1).Put(' ').Fixed(e.EntryCalories.Value(), 7, 1);
  return std::string(line.View());
}

std::string ListedEntries::Line(int index) const {
  return EntryLine(records::HistoryEntry::Decode(entries.at(static_cast<std::size_t>(index - 1))));
}

ListedEntries NewestEntries(std::span<const std::uint8_t> history) {
  const std::size_t n = history.size() / records::HistoryEntry::kSize;
  ListedEntries listed;
  // Record 0 is not listed, so a history of one record counts as empty.
  if (n < 2) return listed;
  // The newest entries, listed from the last one back.
  const std::size_t first = n - 1 > kMaxListedEntries ? n - kMaxListedEntries : 1;
  // With 300 records, first is 45 and records 299 down to 45 make 255 entries; with 10, records 9
  // down to 1 are taken.
  for (std::size_t r = n; r-- > first;) {
    records::HistoryEntry::Bytes& bytes = listed.entries.emplace_back();
    std::copy_n(history.begin() + static_cast<std::ptrdiff_t>(r * bytes.size()), bytes.size(), bytes.begin());
  }
  return listed;
}

std::string MonthTotalsLine(const records::MasterRecord& m, int code, int month) {
  const CodeNames names = NamesOf(code);
  // Code and month become subscripts unchecked, so both must be in range here.
  const auto c = static_cast<std::size_t>(code - 1);
  const auto i = static_cast<std::size_t>(month - 1);
  base::LineBuffer line;
  line.Int(code, 9).Put(' ').Padded(names.totals_name, 25).Int(m.Totals.Minutes[c][i], 6).Put(" mins");
  switch (records::SecondTotalOf(code)) {
    case records::SecondTotal::None:
      break;
    case records::SecondTotal::RealMiles:
      line.Spaces(4).Fixed(m.Totals.Miles[c][i].Value(), 6, 1).Put(names.unit);
      break;
    case records::SecondTotal::Rounded:
      line.Spaces(4).Int(m.Totals.Second[c][i], 6).Put(names.unit);
      break;
  }
  return std::string(line.View());
}

}  // namespace shell
