#include "shell/history_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/number_text.h"
#include "records/history_file.h"

namespace shell {

namespace {

using base::FixedText;
using base::IntText;

enum class Layout : std::uint8_t { kA, kB, kC, kD };

struct CodeNames {
  std::string_view list_name;    // padded to 22
  std::string_view totals_name;  // padded to 25
  Layout layout;
  std::string_view unit;  // of the second monthly total; empty: none
};

constexpr std::array<CodeNames, 50> kNames = {{
    {"walk/jog/run", "walking/jogging/running", Layout::kA, " miles"},
    {"cycling- outdoors", "cycling- outdoors", Layout::kA, " miles"},
    {"swimming", "swimming", Layout::kB, " yards"},
    {"hockey/lacrosse", "hockey/lacrosse", Layout::kC, ""},
    {"soccer", "soccer", Layout::kC, ""},
    {"hndball/squash/rcqtbll", "hndball/squash/racqtball", Layout::kB, " games"},
    {"basketball", "basketball", Layout::kC, ""},
    {"stationary running", "stationary running", Layout::kB, ""},
    {"stat cycling-screw dwn", "stat cycling- screw down", Layout::kA, ""},
    {"stat cycling-calibratd", "stat cycling- calibrated", Layout::kA, ""},
    {"stair climbing", "stair climbing", Layout::kB, ""},
    {"rope skipping", "rope skipping", Layout::kB, ""},
    {"golf", "golf", Layout::kB, " holes"},
    {"rowing", "rowing", Layout::kA, " miles"},
    {"tennis- singles", "tennis- singles", Layout::kB, " sets "},
    {"tennis- doubles", "tennis- doubles", Layout::kB, " sets "},
    {"badminton- singles", "badminton- singles", Layout::kB, " matches"},
    {"badminton- doubles", "badminton- doubles", Layout::kB, " matches"},
    {"snow skiing- downhill", "snow skiing downhill", Layout::kC, ""},
    {"water skiing", "water skiing", Layout::kC, ""},
    {"cross country skiing", "cross country skiing", Layout::kA, " miles"},
    {"skating- ice/roller", "skating- ice/roller", Layout::kA, " miles"},
    {"volleyball", "volleyball", Layout::kC, ""},
    {"fencing", "fencing", Layout::kC, ""},
    {"football/rugby", "football/rugby", Layout::kC, ""},
    {"wrestling", "wrestling", Layout::kC, ""},
    {"calisthenics", "calisthenics", Layout::kC, ""},
    {"treadmill", "treadmill", Layout::kD, ""},
    {"circuit wgt training", "circuit wgt training", Layout::kC, ""},
    {"circuit wgt- super", "circuit wgt- super", Layout::kC, ""},
    {"minitrampoline", "minitrampoline", Layout::kC, ""},
    {"aerobics/dance/water", "aerobics/dance/water exer", Layout::kC, ""},
    {"airdyne egometer arms", "airdyne ergometer arms", Layout::kA, ""},
    {"airdyne ergm arms/legs", "airdyne ergomet arms/legs", Layout::kA, ""},
    {"archery", "archery", Layout::kB, " arrows"},
    {"back pckng/climb/orien", "back pckng/climb/orientee", Layout::kC, ""},
    {"baseball/softball", "baseball/softball", Layout::kC, ""},
    {"bowling", "bowling", Layout::kB, " games"},
    {"canoe-kayak", "canoe-kayak", Layout::kA, " miles"},
    {"snowshoeing", "snowshoeing", Layout::kC, ""},
    {"horseback riding", "horseback riding", Layout::kC, ""},
    {"gymnastic/cheerld/batn", "gymnastics/cheerld/baton", Layout::kC, ""},
    {"martial arts", "martial arts", Layout::kC, ""},
    {"track & fld/disc sport", "track & field/disc sports", Layout::kC, ""},
    {"pistol/rifle", "pistol/rifle", Layout::kB, " rounds"},
    {"sailing", "sailing", Layout::kC, ""},
    {"scuba-skin diving", "scuba-skin diving", Layout::kC, ""},
    {"skeet-trap shooting", "skeet-trap shooting", Layout::kB, " targets"},
    {"table tennis", "table tennis", Layout::kC, ""},
    {"horseshoe pitching", "horseshoe pitching", Layout::kB, " games"},
}};

constexpr CodeNames kUnknownCode{"", "", Layout::kC, ""};

const CodeNames& NamesOf(int code) {
  return records::ValidExerciseCode(code) ? kNames[static_cast<std::size_t>(code - 1)] : kUnknownCode;
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

std::string Spaces(std::size_t n) { return std::string(n, ' '); }

}  // namespace

std::string EntryLine(const records::HistoryEntry& e) {
  const CodeNames& names = NamesOf(e.ExerciseCode);
  std::string line =
      Padded(e.EntryDate.View(), 6) + " " + IntText(e.ExerciseCode, 2) + " " + Padded(names.list_name, 22) + " ";
  const std::string field1 = FixedText(e.EntryField1.Value(), 6, 1);
  const std::string field2 = FixedText(e.EntryField2.Value(), 6, 1);
  switch (names.layout) {
    case Layout::kA:
      line += field1 + Spaces(4) + field2 + Spaces(11);
      break;
    case Layout::kB:
      line += field1 + Spaces(4) +
              IntText(static_cast<int>(std::clamp(std::trunc(e.EntryField2.Value()), -1e9, 1e9)), 6) + Spaces(11);
      break;
    case Layout::kC:
      line += field1 + Spaces(21);
      break;
    case Layout::kD:
      line += field1 + Spaces(4) + field2 + Spaces(3) + FixedText(e.EntryField3.Value(), 6, 1) + Spaces(2);
      break;
  }
  return line + FixedText(e.EntryPoints.Value(), 6, 1) + " " + FixedText(e.EntryCalories.Value(), 7, 1);
}

ListedEntries EntryLines(const records::RecordFile& history) {
  const std::size_t n = history.CountWhenOpened();
  ListedEntries listed;
  if (n < 2) return listed;
  // The newest entries in one read, listed from the last one back.
  const std::size_t first = n - 1 > kMaxListedEntries ? n - kMaxListedEntries : 1;
  std::vector<std::uint8_t> block((n - first) * records::HistoryEntry::kSize);
  history.Read(first, block);
  for (std::size_t r = n; r-- > first;) {
    records::HistoryEntry::Bytes& bytes = listed.entries.emplace_back();
    std::copy_n(block.begin() + static_cast<std::ptrdiff_t>((r - first) * bytes.size()), bytes.size(), bytes.begin());
    listed.lines.push_back(EntryLine(records::HistoryEntry::Decode(bytes)));
  }
  return listed;
}

std::string MonthTotalsLine(const records::MasterRecord& m, int code, int month) {
  const CodeNames& names = NamesOf(code);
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
