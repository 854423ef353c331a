// diary-import end to end into a small folder, whatever the CSV holds: a
// refused import changes nothing; an accepted one leaves no temporary file,
// every history in date order, and every month's points and calories equal
// to the sums of that month's entries.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "exercise/entry_totals.h"
#include "fuzz/fuzz_folder.h"
#include "records/history_entry.h"
#include "records/master_record.h"
#include "tools/history_import.h"

namespace {

// Outside the folder, so the input neither counts as a leftover nor goes with EmptyFolder.
constexpr const char* kInput = "../input.csv";

// Users 1 and 2 with a few entries, their totals as the logging screen made them.
void WriteUsers() {
  for (int id = 1; id <= 2; ++id) {
    records::MasterRecord m;
    m.UserId = static_cast<std::int16_t>(id);
    m.Weight = static_cast<std::int16_t>(120 + 40 * id);
    std::vector<std::uint8_t> history;
    const auto header = records::HistoryEntry::Header().Encode();
    history.insert(history.end(), header.begin(), header.end());
    for (int day = 1; day <= 3; ++day) {
      records::HistoryEntry e;
      e.EntryDate = "26030" + std::to_string(day);
      e.ExerciseCode = static_cast<std::int16_t>(day);
      e.EntryField1 = base::Real6::FromDouble(30);
      e.EntryField2 = base::Real6::FromDouble(day == 3 ? 1000 : 3);
      // WorkOut must come before AddToTotals and Encode, which take the entry with its results;
      // the master record is encoded after the loop, once all three entries are in its totals.
      exercise::WorkOut(e, m.Weight);
      exercise::AddToTotals(m, e);
      const auto b = e.Encode();
      history.insert(history.end(), b.begin(), b.end());
    }
    const auto master = m.Encode();
    testing_support::WriteFileBytes("vexa00" + std::to_string(id) + ".dat", {master.begin(), master.end()});
    testing_support::WriteFileBytes("hist00" + std::to_string(id) + ".dat", history);
  }
}

// The tolerance is relative, with a floor for small sums: two totals near 500 may differ by about
// 0.001, two near zero by 0.000001. NaN on either side is never close.
bool Close(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a) + std::fabs(b)); }

void CheckUser(const std::vector<std::uint8_t>& master_bytes, const std::vector<std::uint8_t>& history) {
  records::MasterRecord::Bytes mb{};
  if (master_bytes.size() != mb.size() || history.size() % records::HistoryEntry::kSize != 0) std::abort();
  std::copy(master_bytes.begin(), master_bytes.end(), mb.begin());
  const records::MasterRecord m = records::MasterRecord::Decode(mb);
  double points[12] = {}, calories[12] = {};
  std::string last;
  // Starts one record in, past the header.
  for (std::size_t at = records::HistoryEntry::kSize; at < history.size(); at += records::HistoryEntry::kSize) {
    records::HistoryEntry::Bytes eb{};
    std::copy_n(history.begin() + static_cast<std::ptrdiff_t>(at), eb.size(), eb.begin());
    const records::HistoryEntry e = records::HistoryEntry::Decode(eb);
    // The dates compare as text, equal ones pass, and the empty start value lets the first entry
    // through.
    if (e.EntryDate.Str() < last) std::abort();  // out of date order
    last = e.EntryDate.Str();
    const int month = e.Month();
    // Checked before it serves as an index: March adds to place 2. The year plays no part, so the
    // same month of two years shares one sum.
    if (month < 1 || month > 12) std::abort();
    points[month - 1] += e.EntryPoints.Value();
    calories[month - 1] += e.EntryCalories.Value();
  }
  // All twelve months are compared, so a month without entries must have totals of about zero.
  for (std::size_t i = 0; i < 12; ++i) {
    if (!Close(points[i], m.AerobicPoints[i].Value()) || !Close(calories[i], m.CaloriesBurned[i].Value())) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterFuzzFolder("import-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  records::Store store;
  fuzzing::EmptyFolder();
  WriteUsers();
  testing_support::WriteFileBytes(kInput, {data, data + size});
  const testing_support::FolderState before = testing_support::State();
  int result = 1;
  try {
    result = tools::ImportHistory(store, kInput, false);
  } catch (const fuzzing::Stopped&) {
    // A stop counts as a refusal, and the folder must be unchanged after it as well.
    result = -1;
  }
  const testing_support::FolderState after = testing_support::State();
  if (result != 0) {
    if (after != before) std::abort();  // refused, yet changed
    return 0;
  }
  // With as many files as before, at() below still throws if a user's file gave way to one of
  // another name, and that uncaught exception ends the run as a failure too.
  if (after.size() != before.size()) std::abort();  // something left beside the users' files
  for (int id = 1; id <= 2; ++id) {
    const std::string n = "00" + std::to_string(id) + ".dat";
    CheckUser(after.at("vexa" + n), after.at("hist" + n));
  }
  return 0;
}
