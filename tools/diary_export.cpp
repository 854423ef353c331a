// diary-export: the diary's data as CSV, for a spreadsheet or a readable
// backup.  It only reads, shares the folder with diaries and may run beside them.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/dates.h"
#include "console/product_name.h"
#include "exercise/catalogue.h"
#include "records/file_names.h"
#include "records/folder_locks.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "reports/award_rules.h"
#include "reports/entry_reader.h"
#include "reports/history_names.h"
#include "tools/csv.h"
#include "tools/tool_options.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: diary-export [-C FOLDER] [-o FILE] history|totals|users [RANGE]\n"
    "\n"
    "Writes the diary's data in FOLDER (default: the current directory) as CSV\n"
    "(comma-separated, quoted where needed, CR LF line ends, a header row,\n"
    "UTF-8) to standard output or FILE.\n"
    "\n"
    "  history  one row per history entry: user_id, user_name, date (YYYY-MM-DD),\n"
    "           code, exercise, minutes, second, second_unit, third, points,\n"
    "           calories\n"
    "  totals   one row per user, month and exercise code with a total in that\n"
    "           month (the month's points, calories and levels repeated on\n"
    "           each), and one row for a month without exercise totals:\n"
    "           user_id, user_name, month, points, calories, fitness_level,\n"
    "           prev_points, prev_fitness_level, code, exercise, minutes,\n"
    "           second_total, second_unit\n"
    "  users    one row per user: user_id, user_name, address, city_state, zip,\n"
    "           sex, weight, age (never the passwords)\n"
    "\n"
    "RANGE: --user N, or --from-user N --to-user M (default all, 1 to 999);\n"
    "for history also --from MMDDYY and --to MMDDYY (both days included).\n"
    "  -C FOLDER  the data folder\n"
    "  -o FILE    write to FILE (created for its owner only) instead of standard output\n"
    "  --help, --version\n";

struct Options {
  std::string kind;
  tools::CommonOptions common;
  std::optional<console::DayNumber> from_day, to_day;
};

std::string Unit(int code) {
  const std::string_view unit = reports::kDetailNames[static_cast<std::size_t>(code - 1)].unit;
  return std::string(unit.substr(0, unit.find_last_not_of(' ') + 1));
}

std::string Text(std::string_view cp437) { return tools::Utf8FromCp437(cp437); }
std::string Number(double value) { return tools::ExactNumber(value); }

void History(const Options& o, tools::Output& out) {
  out.Line({"user_id", "user_name", "date", "code", "exercise", "minutes", "second", "second_unit", "third", "points",
            "calories"});
  for (int id = o.common.from_user; id <= o.common.to_user; ++id) {
    const std::optional<records::RecordFile> master = records::OpenMasterFileForReading(id);
    const std::optional<records::RecordFile> history =
        records::RecordFile::OpenForReading(records::HistoryFileName(id), records::HistoryEntry::kSize);
    if (!master || !history) continue;
    const std::string name = Text(records::ReadMasterRecord(*master).UserName.View());
    reports::EntryReader entries(*history);
    for (std::size_t r = 1; r < entries.Count(); ++r) {
      const records::HistoryEntry e = entries.At(r);
      const std::string iso = tools::IsoDate(e.EntryDate.View());
      if (o.from_day || o.to_day) {
        const console::DayNumber day = reports::EntryDay(e);
        if (day == 0 || (o.from_day && day < *o.from_day) || (o.to_day && day > *o.to_day)) continue;
      }
      const int code = e.ExerciseCode;
      const bool known = records::ValidExerciseCode(code);
      out.Line({std::to_string(id), name, iso.empty() ? Text(e.EntryDate.View()) : iso, std::to_string(code),
                known ? std::string(reports::kSummaryNames[static_cast<std::size_t>(code - 1)].name) : "",
                Number(e.EntryField1.Value()), Number(e.EntryField2.Value()), known ? Unit(code) : "",
                Number(e.EntryField3.Value()), Number(e.EntryPoints.Value()), Number(e.EntryCalories.Value())});
    }
  }
}

void Totals(const Options& o, tools::Output& out) {
  out.Line({"user_id", "user_name", "month", "points", "calories", "fitness_level", "prev_points",
            "prev_fitness_level", "code", "exercise", "minutes", "second_total", "second_unit"});
  for (int id = o.common.from_user; id <= o.common.to_user; ++id) {
    const std::optional<records::RecordFile> file = records::OpenMasterFileForReading(id);
    if (!file) continue;
    const records::MasterRecord m = records::ReadMasterRecord(*file);
    for (std::size_t month = 0; month < 12; ++month) {
      const std::vector<std::string> figures = {std::to_string(id), Text(m.UserName.View()),
                                                std::to_string(month + 1), Number(m.AerobicPoints[month].Value()),
                                                Number(m.CaloriesBurned[month].Value()),
                                                std::to_string(m.FitnessLevel[month]),
                                                Number(m.PrevAerobicPoints[month].Value()),
                                                std::to_string(m.PrevFitnessLevel[month])};
      bool any = false;
      for (int code = 1; code <= records::kExerciseCodes; ++code) {
        const auto c = static_cast<std::size_t>(code - 1);
        const double second = records::SecondTotalOf(code) == records::SecondTotal::RealMiles
                                  ? m.Totals.Miles[c][month].Value()
                                  : m.Totals.Second[c][month];
        if (m.Totals.Minutes[c][month] == 0 && second == 0) continue;
        any = true;
        std::vector<std::string> row = figures;
        const bool has_second = records::SecondTotalOf(code) != records::SecondTotal::None;
        for (const std::string& f : {std::to_string(code), std::string(reports::kSummaryNames[c].name),
                                     std::to_string(m.Totals.Minutes[c][month]), has_second ? Number(second) : "",
                                     has_second ? std::string(reports::kSummaryNames[c].unit) : ""}) {
          row.push_back(f);
        }
        out.Line(row);
      }
      if (!any) {
        std::vector<std::string> row = figures;
        row.resize(row.size() + 5);
        out.Line(row);
      }
    }
  }
}

void Users(const Options& o, tools::Output& out) {
  out.Line({"user_id", "user_name", "address", "city_state", "zip", "sex", "weight", "age"});
  for (int id = o.common.from_user; id <= o.common.to_user; ++id) {
    const std::optional<records::RecordFile> file = records::OpenMasterFileForReading(id);
    if (!file) continue;
    const records::MasterRecord m = records::ReadMasterRecord(*file);
    out.Line({std::to_string(id), Text(m.UserName.View()), Text(m.Address.View()), Text(m.CityState.View()),
              Text(m.ZipLine.View()), Text(m.Sex.View()), std::to_string(m.Weight), std::to_string(m.Age)});
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    const auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (tools::TakeCommonOption(args, i, o.common, kHelp, "diary-export")) {
      if (o.common.done) return o.common.exit_code;
      continue;
    }
    if (a == "--from" || a == "--to") {
      const std::optional<std::string_view> v = value();
      if (!v || !console::TypedDateValid(*v)) return tools::Usage("diary-export", std::string(a) + " takes a date MMDDYY");
      (a == "--from" ? o.from_day : o.to_day) = console::DateToDayNumber(console::ShownDate(*v), console::kMonthDayYear);
    } else if (o.kind.empty() && (a == "history" || a == "totals" || a == "users")) {
      o.kind = std::string(a);
    } else {
      return tools::Usage("diary-export", "'" + std::string(a) + "' is not known (see diary-export --help)");
    }
  }
  if (o.common.done) return o.common.exit_code;
  if (o.kind.empty()) return tools::Usage("diary-export", "say what to export: history, totals or users");
  if ((o.from_day || o.to_day) && o.kind != "history") return tools::Usage("diary-export", "--from and --to are for history");
  if (!tools::EnterFolder(o.common, "diary-export")) return 2;
  records::LockDataDirectory();  // shared: beside diaries, never beside a year-end
  tools::Output out(o.common.output, "diary-export");
  if (o.kind == "history") History(o, out);
  if (o.kind == "totals") Totals(o, out);
  if (o.kind == "users") Users(o, out);
  return out.Finish();
}
