// diary-export: the diary's data as CSV, for a spreadsheet or a readable
// backup.  It only reads, shares the folder with diaries and may run beside them.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/dates.h"
#include "base/product_name.h"
#include "exchange/csv.h"
#include "exercise/catalogue.h"
#include "platform/diary_group.h"
#include "records/file_names.h"
#include "records/folder_locks.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/user_snapshot.h"
#include "records/user_update.h"
#include "reports/award_rules.h"
#include "reports/entry_reader.h"
#include "reports/history_names.h"
#include "tools/tool_options.h"

namespace {

// Writes a diary's data as CSV in one of three tables. main reads the arguments into Options,
// enters the folder, takes the shared lock and finishes a cut update, and only then opens the
// output and hands it to History, Totals or Users. Each of these writes its header row first, even
// when no user follows, then walks the user range through a SnapshotReader and passes over IDs
// that cannot be read. The fields of a row are written in the order of the header, so a change to
// one needs the same change in the other.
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
    "for history also --from and --to, each MMDDYY or YYYY-MM-DD (both days included).\n"
    "  -C FOLDER  the data folder\n"
    "  -o FILE    write to FILE (created for its owner only) instead of standard output\n"
    "  --help, --version\n";

struct Options {
  // Empty until one of the three table names is met; main goes no further than the arguments while
  // it is empty.
  std::string kind;
  tools::CommonOptions common;
  // Both days are included, and an empty one leaves that side open. Only the history table accepts
  // them.
  std::optional<base::DayNumber> from_day, to_day;
};

// The code must already be known to be valid, since code - 1 indexes the table and 0 would wrap
// round to a huge index. Padding is cut off the end: for "mi  " the last non-blank is at 1, so 2
// characters are kept. An all-blank unit gives npos + 1, which is 0, and so an empty text.
std::string_view Unit(int code) {
  const std::string_view unit = reports::kDetailNames[static_cast<std::size_t>(code - 1)].unit;
  return unit.substr(0, unit.find_last_not_of(' ') + 1);
}

void History(records::Store& store, const Options& o, tools::Output& out) {
  out.Line({"user_id", "user_name", "date", "code", "exercise", "minutes", "second", "second_unit", "third", "points",
            "calories"});
  std::string name;  // as it stands in every row of the user: once a user
  records::SnapshotReader reader(store);
  for (int id = o.common.from_user; id <= o.common.to_user; ++id) {
    const records::UserSnapshot files = reader.Open(id);
    // A user needs both files to appear here; Totals and Users read the master record alone.
    if (!files.master || !files.history) continue;
    // AppendCsvField adds to the end, so without this the previous users' names would stay in
    // front.
    name.clear();
    exchange::AppendCsvField(name, exchange::Utf8FromCp437(files.master->UserName.View()));
    const reports::EntryReader entries(*files.history);
    // Record 0 is passed over, so a history with a count of 0 or 1 gives no rows.
    for (std::size_t r = 1; r < entries.Count(); ++r) {
      const records::HistoryEntry e = entries.At(r);
      if (o.from_day || o.to_day) {
        const base::DayNumber day = reports::EntryDay(e);
        // Once either limit is set, an entry whose day comes out as 0 is left out, as it cannot be
        // placed; without limits it is exported. The same day for --from and --to gives that one
        // day.
        if (day == 0 || (o.from_day && day < *o.from_day) || (o.to_day && day > *o.to_day)) continue;
      }
      const int code = e.ExerciseCode;
      // An entry with an unknown code is still exported with its number. Its name and unit are
      // left empty, which keeps the row at eleven columns and the tables from being indexed out of
      // range.
      const bool known = records::ValidExerciseCode(code);
      // The name was converted and quoted once above; passing it through an ordinary field would
      // quote it a second time.
      out.WholeField(id).FieldAsItStands(name).DateField(e.EntryDate.View()).WholeField(code);
      out.Field(known ? reports::kSummaryNames[static_cast<std::size_t>(code - 1)].name : "");
      out.NumberField(e.EntryField1.Value()).NumberField(e.EntryField2.Value()).Field(known ? Unit(code) : "");
      out.NumberField(e.EntryField3.Value()).NumberField(e.EntryPoints.Value()).NumberField(e.EntryCalories.Value());
      out.EndLine();
    }
  }
}

// Three exercises in March give three rows with the same monthly points, and an April without any
// gives one. Whoever adds up the points column must therefore take each month once.
void Totals(records::Store& store, const Options& o, tools::Output& out) {
  out.Line({"user_id", "user_name", "month", "points", "calories", "fitness_level", "prev_points", "prev_fitness_level",
            "code", "exercise", "minutes", "second_total", "second_unit"});
  records::SnapshotReader reader(store);
  for (int id = o.common.from_user; id <= o.common.to_user; ++id) {
    const std::optional<records::MasterRecord> read = reader.Master(id);
    if (!read) continue;
    const records::MasterRecord& m = *read;
    for (std::size_t month = 0; month < 12; ++month) {
      // The month's figures begin each of its rows.
      const auto figures = [&] {
        // These are the first eight of the thirteen columns; the months are indexed 0 to 11 but
        // written 1 to 12.
        out.WholeField(id).Cp437Field(m.UserName.View()).WholeField(static_cast<long>(month) + 1);
        out.NumberField(m.AerobicPoints[month].Value()).NumberField(m.CaloriesBurned[month].Value());
        out.WholeField(m.FitnessLevel[month]).NumberField(m.PrevAerobicPoints[month].Value());
        out.WholeField(m.PrevFitnessLevel[month]);
      };
      bool any = false;
      for (int code = 1; code <= records::kExerciseCodes; ++code) {
        const auto c = static_cast<std::size_t>(code - 1);
        // Codes counted in real miles keep their second total in a table of their own; for the
        // others it is read from Second.
        const double second = records::SecondTotalOf(code) == records::SecondTotal::RealMiles
                                  ? m.Totals.Miles[c][month].Value()
                                  : m.Totals.Second[c][month];
        // Either total is enough for a row: 0 minutes with 3 miles is still written.
        if (m.Totals.Minutes[c][month] == 0 && second == 0) continue;
        any = true;
        figures();
        out.WholeField(code).Field(reports::kSummaryNames[c].name).WholeField(m.Totals.Minutes[c][month]);
        if (records::SecondTotalOf(code) != records::SecondTotal::None) {
          out.NumberField(second).Field(reports::kSummaryNames[c].unit);
        } else {
          // Two empty fields stand in for the total and its unit, so the row keeps its width.
          out.Field("").Field("");
        }
        out.EndLine();
      }
      if (!any) {
        figures();
        // Eight figures and five empty fields make up the thirteen columns, and the month's points
        // and levels are not lost for want of an exercise.
        for (int empty = 0; empty < 5; ++empty) out.Field("");
        out.EndLine();
      }
    }
  }
}

void Users(records::Store& store, const Options& o, tools::Output& out) {
  out.Line({"user_id", "user_name", "address", "city_state", "zip", "sex", "weight", "age"});
  records::SnapshotReader reader(store);
  for (int id = o.common.from_user; id <= o.common.to_user; ++id) {
    const std::optional<records::MasterRecord> read = reader.Master(id);
    if (!read) continue;
    const records::MasterRecord& m = *read;
    // Text is stored in code page 437 and the CSV is UTF-8, so each text field goes through the
    // converting call.
    out.WholeField(id).Cp437Field(m.UserName.View()).Cp437Field(m.Address.View()).Cp437Field(m.CityState.View());
    out.Cp437Field(m.ZipLine.View()).Cp437Field(m.Sex.View()).WholeField(m.Weight).WholeField(m.Age);
    out.EndLine();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: the diary's group, when installed with one, is set aside.
  if (!platform::SetDiaryGroupAside("diary-export")) return 2;
  Options o;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Takes the next argument and moves i onto it, so that the loop does not read the value as an
    // option. At the end of the line i stays and nothing is returned.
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
      // MMDDYY as the diary takes dates, or YYYY-MM-DD as the CSV writes them.
      std::string typed(v.value_or(""));
      if (const std::optional<std::string> stored = exchange::StoredDate(typed)) {
        // The stored form is YYMMDD and the check below wants MMDDYY: 2024-03-15 is stored as
        // 240315, and "0315" + "24" makes 031524.
        typed = stored->substr(2, 4) + stored->substr(0, 2);
      }
      // A missing value and an invalid date end in the same message.
      if (!v || !base::TypedDateValid(typed)) {
        return tools::Usage("diary-export", std::string(a) + " takes a date MMDDYY or YYYY-MM-DD");
      }
      (a == "--from" ? o.from_day : o.to_day) = base::DateToDayNumber(base::ShownDate(typed), base::kMonthDayYear);
    } else if (o.kind.empty() && (a == "history" || a == "totals" || a == "users")) {
      o.kind = std::string(a);
    } else {
      return tools::NotKnown("diary-export", a);
    }
  }
  if (o.common.done) return o.common.exit_code;
  if (o.kind.empty()) return tools::Usage("diary-export", "say what to export: history, totals or users");
  // Tested after the loop because the table name may come after the dates, as in "--from
  // 2024-01-01 history".
  if ((o.from_day || o.to_day) && o.kind != "history")
    return tools::Usage("diary-export", "--from and --to are for history");
  if (!tools::EnterFolder(o.common, "diary-export")) return 2;
  records::Store store;
  store.LockFolder();  // shared: beside diaries, never beside a year-end
  store.Recover();     // the first in the folder after a cut finishes what it left
  // Opened only when the arguments are accepted and the folder entered, so a mistyped command does
  // not touch FILE.
  tools::Output out(o.common.output, "diary-export");
  if (out.Failed()) return out.Finish();
  if (o.kind == "history") History(store, o, out);
  if (o.kind == "totals") Totals(store, o, out);
  if (o.kind == "users") Users(store, o, out);
  // Finish gives the exit code here as it does when the output could not be opened.
  return out.Finish();
}
