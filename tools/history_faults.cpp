#include "tools/history_faults.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/master_record.h"

namespace tools {

namespace {

using records::HistoryEntry;

bool ReadsBack(std::span<const std::uint8_t> at, HistoryEntry::Bytes& bytes) {
  std::copy_n(at.begin(), bytes.size(), bytes.begin());
  return HistoryEntry::Decode(bytes).Encode() == bytes;
}

// What is wrong with entry record r on its own; empty when nothing is.
HistoryFault EntryFault(long r, std::span<const std::uint8_t> at) {
  HistoryEntry::Bytes record{};
  const bool read_back = ReadsBack(at, record);
  const HistoryEntry e = HistoryEntry::Decode(record);
  const std::string date = e.EntryDate.Str();
  const bool digits =
      date.size() == 6 && std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int day = digits ? std::stoi(date.substr(4, 2)) : 0;
  if (!read_back) return {r, "the entry does not read back as stored", "", ""};
  if (!digits || e.Month() == 0 || day < 1 || day > 31) return {r, "the date is no date YYMMDD", "", date};
  if (!records::ValidExerciseCode(e.ExerciseCode)) {
    return {r, "no exercise code from 1 to 50", "", std::to_string(e.ExerciseCode)};
  }
  return {};
}

// Which of the dates (as stored text: a year 00 comes after 99, as the
// diary orders them) keep the file's order: the longest run that never goes
// back, so that one date written wrong is the one out of order, not every
// entry after it; of runs as long, the one of the earliest records.
std::vector<bool> InDateOrder(const std::vector<std::string>& dates) {
  // from[i]: the longest run that never goes back starting at i, found from
  // the end (tails[k]: the latest date a run of k + 1 can start with).
  std::vector<std::size_t> from(dates.size());
  std::vector<std::string> tails;
  for (std::size_t i = dates.size(); i-- > 0;) {
    const auto at = std::upper_bound(tails.begin(), tails.end(), dates[i], std::greater<>());
    from[i] = static_cast<std::size_t>(at - tails.begin()) + 1;
    if (at == tails.end()) {
      tails.push_back(dates[i]);
    } else {
      *at = dates[i];
    }
  }
  std::vector<bool> kept(dates.size(), false);
  std::size_t need = tails.size();
  std::string last;
  for (std::size_t i = 0; i < dates.size() && need > 0; ++i) {
    if (from[i] == need && !(dates[i] < last)) {
      kept[i] = true;
      last = dates[i];
      --need;
    }
  }
  return kept;
}

}  // namespace

JudgedHistory JudgeHistory(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kSize = HistoryEntry::kSize;
  JudgedHistory j;
  j.cut_short = bytes.size() % kSize;
  if (j.cut_short != 0) {
    j.faults.push_back({-1, "not a whole number of records", "a multiple of " + std::to_string(kSize) + " bytes",
                        std::to_string(bytes.size()) + " bytes"});
  }
  const std::size_t count = bytes.size() / kSize;
  if (count == 0) {
    j.faults.push_back({-1, "no header record", "", ""});
    return j;
  }
  HistoryEntry::Bytes header{};
  if (!ReadsBack(bytes.first(kSize), header) || HistoryEntry::Decode(header).HeaderMark != 1) {
    j.faults.push_back({0, "the header record is not one", "", ""});
    j.damaged.push_back(0);
  }
  // Each record judged on its own, then the sound ones by their order.
  std::vector<HistoryFault> faults(count);
  std::vector<std::size_t> sound;
  std::vector<HistoryEntry> entries;
  std::vector<std::string> dates;
  for (std::size_t r = 1; r < count; ++r) {
    const std::span<const std::uint8_t> at = bytes.subspan(r * kSize, kSize);
    faults[r] = EntryFault(static_cast<long>(r), at);
    if (!faults[r].what.empty()) continue;
    HistoryEntry::Bytes record{};
    std::copy_n(at.begin(), kSize, record.begin());
    sound.push_back(r);
    entries.push_back(HistoryEntry::Decode(record));
    dates.push_back(entries.back().EntryDate.Str());
  }
  const std::vector<bool> kept = InDateOrder(dates);
  const auto next_kept = [&](std::size_t k) {
    while (k < sound.size() && !kept[k]) ++k;
    return k < sound.size() ? dates[k] + " or earlier" : std::string();
  };
  std::string previous;
  for (std::size_t k = 0; k < sound.size(); ++k) {
    if (kept[k]) {
      previous = dates[k];
      j.entries.push_back(entries[k]);
      continue;
    }
    const std::string expected = previous.empty() ? next_kept(k) : previous + " or later";
    faults[sound[k]] = {static_cast<long>(sound[k]), "not in date order", expected, dates[k]};
  }
  for (std::size_t r = 1; r < count; ++r) {
    if (faults[r].what.empty()) continue;
    j.faults.push_back(std::move(faults[r]));
    j.damaged.push_back(r);
  }
  return j;
}

}  // namespace tools
