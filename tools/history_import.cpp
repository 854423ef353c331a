// Importing history entries from CSV: every row checked first, then all of
// them stored as one update, as if they had been logged one by one.
#include "tools/history_import.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "exchange/csv.h"
#include "exercise/catalogue.h"
#include "exercise/data_updates.h"
#include "exercise/entry_totals.h"
#include "records/file_names.h"
#include "records/history_file.h"
#include "records/master_file.h"
#include "records/user_update.h"
#include "tools/import_spool.h"
#include "tools/tool_options.h"

namespace tools {

namespace {

constexpr std::string_view kProgram = "diary-import";
// ImportHistory refuses a header that lacks one of these, so that the column.at() lookups further
// down, which throw for an unknown name, always find theirs.
constexpr std::array<std::string_view, 6> kNeeded = {"user_id", "date", "code", "minutes", "second", "third"};
// The needed columns except the date: those where a decimal comma is turned into a point. A name
// added here must be in kNeeded too, because its column is looked up without a test.
constexpr std::array<std::string_view, 5> kNumberColumns = {"user_id", "code", "minutes", "second", "third"};

// "; the columns found: ..." for a header that lacks one the import needs.
std::string FoundColumns(const exchange::CsvRecord& header) {
  std::string found;
  for (const std::string& name : header.fields) found += (found.empty() ? "" : ", ") + std::string("'") + name + "'";
  return "; the columns found: " + (found.empty() ? std::string("none") : found);
}

struct Row {
  std::size_t line;
  int user_id;
  records::HistoryEntry entry;
};

// The file, or standard input for "-", read as a stream.
struct Input {
  std::FILE* file;
  bool own;
  // Standard input is not ours to close, and a failed fopen leaves a null pointer that fclose must
  // not get.
  ~Input() {
    if (own && file != nullptr) std::fclose(file);
  }
};

std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  const std::optional<double> v = exchange::ParseNumber(text);
  // The range first: a double beyond int does not convert.
  if (!v || !(*v >= low && *v <= high) || *v != std::trunc(*v)) return std::nullopt;
  return static_cast<int>(*v);
}

// The value of a field as the logging screen takes it; an empty text is 0.
std::optional<base::Real6> FieldValue(std::string_view text, const exercise::EntryField* field, std::string& why,
                                      std::string_view name) {
  // An empty text counts as 0 before any parsing, so a code without the field and a field left
  // blank look the same in the entry.
  if (text.empty()) return base::Real6{};
  const std::optional<double> v = exchange::ParseNumber(text);
  if (!v) {
    why = std::string(name) + " '" + std::string(text) + "' is not a number";
    return std::nullopt;
  }
  // A null field means that the code does not use this column. A written 0 still passes, since it
  // stores the same as an empty one; a 5 is refused rather than dropped unseen.
  if (field == nullptr) {
    if (*v == 0) return base::Real6{};
    why = std::string(name) + " must be empty: the code has no such field";
    return std::nullopt;
  }
  if (*v < field->low || *v > field->high) {
    why = std::string(name) + " " + std::string(text) + " is outside " + exchange::ExactNumber(field->low) + " to " +
          exchange::ExactNumber(field->high);
    return std::nullopt;
  }
  return base::Real6::FromDouble(*v);
}

// Whether each user looked at so far has both files: looked at once per
// user of an import.
using KnownUsers = std::map<int, bool>;

// The emplace adds the ID only when it is new, and fresh tells which it was. The files are opened
// for the first row of a user; each later row gets the remembered answer, a no included.
bool UserExists(int id, KnownUsers& known) {
  const auto [at, fresh] = known.emplace(id, false);
  if (fresh) at->second = records::OpenMasterFileForReading(id) && records::OpenHistoryFileForReading(id);
  return at->second;
}

// One row checked; the reason when it is bad.
std::optional<Row> Checked(const exchange::CsvRecord& r, const std::map<std::string, std::size_t>& column,
                           KnownUsers& known, std::string& why) {
  // A row with fewer fields than the header reads as if the missing ones were empty.
  const auto field = [&](std::string_view name) -> std::string_view {
    const std::size_t at = column.at(std::string(name));
    return at < r.fields.size() ? std::string_view(r.fields[at]) : std::string_view();
  };
  // Sets the reason and gives the empty result in one step. FieldValue fills in why by itself, so
  // its failures below return a plain nullopt and keep that reason.
  const auto bad = [&why](std::string reason) {
    why = std::move(reason);
    return std::optional<Row>();
  };
  Row row{r.line, 0, {}};
  const std::optional<int> id = WholeNumber(field("user_id"), records::kFirstUserId, records::kLastUserId);
  if (!id) return bad("user_id '" + std::string(field("user_id")) + "' is not an ID from 1 to 999");
  row.user_id = *id;
  if (!UserExists(*id, known)) {
    return bad("user " + std::to_string(*id) + " does not exist (no master or history file)");
  }
  const std::optional<std::string> date = exchange::StoredDate(field("date"));
  if (!date) return bad("date '" + std::string(field("date")) + "' is not a date YYYY-MM-DD of 1978 to 2077");
  row.entry.EntryDate = *date;
  const std::optional<int> code = WholeNumber(field("code"), 1, records::kExerciseCodes);
  if (!code) return bad("code '" + std::string(field("code")) + "' is not an exercise code from 1 to 50");
  row.entry.ExerciseCode = static_cast<std::int16_t>(*code);
  const exercise::EntryField& time = exercise::EntryFieldOf(exercise::FieldKind::Time);
  const std::optional<base::Real6> minutes = FieldValue(field("minutes"), &time, why, "minutes");
  if (!minutes) return std::nullopt;
  // Missing minutes are caught here: FieldValue turned the empty text into 0 without complaint.
  if (!(minutes->Value() > 0)) return bad("minutes must be more than 0");
  row.entry.EntryField1 = *minutes;
  const std::optional<exercise::EntryField> second = exercise::SecondField(*code);
  // The pointer goes into the local optional above, which therefore has to stay alive during the
  // call.
  const std::optional<base::Real6> v2 = FieldValue(field("second"), second ? &*second : nullptr, why, "second");
  if (!v2) return std::nullopt;
  row.entry.EntryField2 = *v2;
  const exercise::EntryField& elevation = exercise::EntryFieldOf(exercise::FieldKind::Elevation);
  const std::optional<base::Real6> v3 =
      FieldValue(field("third"), exercise::HasElevationField(*code) ? &elevation : nullptr, why, "third");
  if (!v3) return std::nullopt;
  row.entry.EntryField3 = *v3;
  return row;
}

// Usage prints the message, but its exit code 2 is for wrong arguments; a failed import ends with
// 1.
int Fail(const std::string& message) {
  tools::Usage(kProgram, message);
  return 1;
}

// Every refusal ends alike, so that nobody wonders whether part of it went in.
int Refuse(const std::string& message) { return Fail(message + "; nothing imported"); }

}  // namespace

// No entry reaches the store before the ImportEntries call, so every return above it can
// truthfully say that nothing was imported. A new check belongs above that call.
int ImportHistory(records::Store& store, const std::string& path, bool dry_run) {
  const Input input{path == "-" ? stdin : std::fopen(path.c_str(), "rb"), path != "-"};
  if (input.file == nullptr) return Refuse("cannot read " + path + ": " + std::strerror(errno));
  // The reader pulls its bytes through this callback, so input must outlive it. A short fread
  // means the end or an error alike, which is why ferror is asked after the loop.
  exchange::CsvReader reader(
      [&input](char* buffer, std::size_t size) { return std::fread(buffer, 1, size, input.file); });
  std::string error;
  exchange::CsvRecord header;
  // Next returns false both at the end and on bad CSV; only a text in error tells them apart. An
  // empty file thus gives "no header row".
  if (!reader.Next(header, error)) return Refuse(path + ": " + (error.empty() ? std::string("no header row") : error));
  // A tab-separated header arrives as one field with tabs inside. Without this test the message
  // would be a puzzling "no column user_id".
  if (header.fields.size() == 1 && header.fields[0].find('\t') != std::string::npos) {
    return Refuse(path + ": tabs are not a separator here; save the file as CSV, with commas or semicolons");
  }
  std::map<std::string, std::size_t> column;
  // Of two columns with the same name the first counts, as emplace leaves an existing key alone.
  // Columns the import does not need are simply never looked up.
  for (std::size_t i = 0; i < header.fields.size(); ++i) column.emplace(header.fields[i], i);
  for (std::string_view name : kNeeded) {
    if (!column.count(std::string(name)))
      return Refuse(path + ": no column " + std::string(name) + FoundColumns(header));
  }
  // Every row checked as it is read; only the good rows' entries are kept
  // aside, a few dozen bytes each.
  std::unique_ptr<ImportSpool> entries = ImportSpool::Open({}, error);
  if (!entries) return Refuse(error);
  int bad = 0;
  exchange::CsvRecord record;
  KnownUsers known;
  while (reader.Next(record, error)) {
    // Done before Checked, which expects a point: "7,5" becomes "7.5". The date column is left as
    // it is.
    if (reader.Dialect().decimal_comma) {
      for (std::string_view name : kNumberColumns) {
        const std::size_t at = column.at(std::string(name));
        if (at < record.fields.size()) std::replace(record.fields[at].begin(), record.fields[at].end(), ',', '.');
      }
    }
    std::string why;
    if (std::optional<Row> row = Checked(record, column, known, why)) {
      // After the first bad row no more entries are kept, since none will be stored, but checking
      // goes on so that one run reports all bad rows. A spool that fails ends the import at once.
      if (bad == 0 && !entries->Add(row->user_id, row->entry.Encode(), error)) return Refuse(error);
    } else {
      std::fprintf(stderr, "%s: %s:%zu: %s\n", std::string(kProgram).c_str(), path.c_str(), record.line, why.c_str());
      ++bad;
    }
  }
  if (!error.empty()) return Refuse(path + ": " + error);
  // A read error looks like the end of the file to the reader; without this test the rows before
  // it would be stored as if they were all.
  if (std::ferror(input.file)) return Refuse("cannot read " + path);
  if (bad > 0) {
    std::fprintf(stderr, "%s: %d bad row%s; nothing imported\n", std::string(kProgram).c_str(), bad,
                 bad == 1 ? "" : "s");
    return 1;
  }
  // Each user, month and code whose 16-bit total reached its limit: said
  // once at the end, since the entries are stored all the same.
  std::set<std::tuple<int, int, int>> full;
  const std::optional<exercise::ImportRefusal> refused = exercise::ImportEntries(
      store, *entries, !dry_run,
      [dry_run, &full](int id, const records::HistoryEntry& e, const records::MasterRecord& totals) {
        // Several entries can meet the same full total; the set keeps one line for each user,
        // month and code.
        if (exercise::TotalFull(totals, e)) full.emplace(id, e.Month(), e.ExerciseCode);
        if (!dry_run) return;
        // Checked never sets points or calories, so these are the values in the entry that
        // ImportEntries hands over.
        std::printf("user %d %s code %d: %s points, %s calories\n", id, exchange::IsoDate(e.EntryDate.View()).c_str(),
                    e.ExerciseCode, exchange::ExactNumber(e.EntryPoints.Value()).c_str(),
                    exchange::ExactNumber(e.EntryCalories.Value()).c_str());
      });
  if (refused && refused->outcome == exercise::UpdateOutcome::kUserDamaged) {
    return Refuse(exercise::OutcomeText(refused->outcome, refused->user_id));
  }
  // Any other refusal is told as a deletion: UserExists did find both files while the rows were
  // checked.
  if (refused) return Refuse("user " + std::to_string(refused->user_id) + " has just been deleted");
  const std::size_t rows = entries->Rows();
  const std::size_t users = entries->Users().size();
  std::printf("%s %zu entr%s for %zu user%s\n", dry_run ? "would import" : "imported", rows, rows == 1 ? "y" : "ies",
              users, users == 1 ? "" : "s");
  // Printed in order of user, month and code. These are notices only, and the exit code stays 0.
  for (const auto& [id, month, code] : full) {
    std::fprintf(stderr,
                 "%s: user %d, month %d, code %d: the month's total is full at %d; the history keeps every entry\n",
                 std::string(kProgram).c_str(), id, month, code, exercise::kTotalLimit);
  }
  return 0;
}

}  // namespace tools
