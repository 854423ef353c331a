#include "records/log_write_check.h"

#include <algorithm>

#include "records/file_names.h"
#include "records/history_entry.h"
#include "records/history_file.h"
#include "records/master_record.h"

namespace records {

namespace {

// A name as the report can show it: the file names the diary makes are
// letters and digits, a planted one may hold anything.
std::string Shown(const std::string& name) {
  std::string shown;
  for (const char c : name.substr(0, 40)) shown += c >= ' ' && c <= '~' ? c : '?';
  return shown;
}

}  // namespace

std::string UnfitWrite(const LoggedWrite& w) {
  const int id = UserIdOfFileName(w.file);
  const bool master = id != 0 && w.file == MasterFileName(id);
  if (!master && (id == 0 || w.file != HistoryFileName(id))) {
    return "a record writes \"" + Shown(w.file) + "\", no user's master file or history";
  }
  const std::string of = "a record's write of " + w.file;
  if (master) {
    const bool whole = w.offset == 0 && w.bytes.size() == MasterRecord::kSize && w.length == MasterRecord::kSize;
    return whole ? std::string() : of + " is not one whole master record";
  }
  constexpr std::uint64_t kEntry = HistoryEntry::kSize;
  // Each figure within the largest history first: their sum never wraps.
  if (std::max({w.offset, std::uint64_t{w.bytes.size()}, w.length}) > kLargestHistoryBytes) {
    return of + " reaches beyond the largest history there can be (offset " + std::to_string(w.offset) + ", " +
           std::to_string(w.bytes.size()) + " bytes, length " + std::to_string(w.length) + ")";
  }
  if (w.offset % kEntry != 0 || w.bytes.size() % kEntry != 0) return of + " is not of whole entries";
  if (w.length != w.offset + w.bytes.size()) return of + " does not end the history where its bytes end";
  if (w.length < kEntry) return of + " leaves the history without its header record";
  return {};
}

}  // namespace records
