#include "records/history_file.h"

#include <algorithm>
#include <vector>

#include "platform/signals.h"
#include "records/file_names.h"

namespace records {

namespace {

constexpr std::size_t kSize = HistoryEntry::kSize;
constexpr std::size_t kBlockRecords = 1024;  // records moved per read and write at most

std::span<const std::uint8_t> RecordAt(const std::vector<std::uint8_t>& block, std::size_t i) {
  return std::span<const std::uint8_t>(block).subspan(i * kSize, kSize);
}

std::string_view DateAt(const std::vector<std::uint8_t>& block, std::size_t i) {
  const std::uint8_t* p = block.data() + i * kSize + history_offset::kEntryDate;
  return {reinterpret_cast<const char*>(p + 1), std::min<std::size_t>(p[0], Text<6>::kCapacity)};
}

}  // namespace

std::optional<RecordFile> OpenHistoryFile(int user_id) { return RecordFile::Open(HistoryFileName(user_id), kSize); }

RecordFile CreateHistoryFile(int user_id) {
  RecordFile file = RecordFile::Create(HistoryFileName(user_id), kSize);
  WriteEntry(file, 0, HistoryEntry::Header());
  return file;
}

void EraseHistoryFile(int user_id) { EraseFile(HistoryFileName(user_id)); }

HistoryEntry ReadEntry(const RecordFile& file, std::size_t record) {
  HistoryEntry::Bytes bytes{};
  file.Read(record, bytes);
  return HistoryEntry::Decode(bytes);
}

void WriteEntry(RecordFile& file, std::size_t record, const HistoryEntry& entry) {
  const platform::SignalHold hold;
  file.Write(record, entry.Encode());
}

// The later entries move up one record, a block at a time from the end, and
// the new entry goes into the gap: the same file as moving them one by one.
void InsertHistoryEntry(RecordFile& file, const HistoryEntry& entry) {
  const platform::SignalHold hold;
  std::size_t n = file.Count();
  if (n == 0) {
    file.Write(0, HistoryEntry::Header().Encode());
    n = 1;
  }
  const std::string_view date = entry.EntryDate.View();
  std::vector<std::uint8_t> block;
  std::size_t end = n;  // records [end, n) have moved up already
  std::size_t place = 1;
  // Blocks grow from one record, so that the common case, an entry logged
  // after all others, reads only the last record.
  for (std::size_t size = 1; end > 1; size = std::min(size * 4, kBlockRecords)) {
    const std::size_t begin = end > size + 1 ? end - size : 1;
    block.resize((end - begin) * kSize);
    file.Read(begin, block);
    std::size_t keep = end - begin;  // records of the block that stay: those dated up to the new one
    while (keep > 0 && date < DateAt(block, keep - 1)) --keep;
    const std::size_t later = end - begin - keep;
    if (later > 0) file.Write(begin + keep + 1, std::span<const std::uint8_t>(block).subspan(keep * kSize));
    if (keep > 0) {
      place = begin + keep;
      break;
    }
    end = begin;
  }
  file.Write(place, entry.Encode());
}

void WriteTemporaryCopy(int user_id, const RecordFile& history, RebuildHeader header,
                        const std::function<bool(std::size_t, const HistoryEntry&)>& keep) {
  RecordFile temporary = RecordFile::Create(TemporaryFileName(user_id), kSize);
  std::vector<std::uint8_t> out;
  const std::size_t n = history.Count();
  if (header == RebuildHeader::Copied && n > 0) {
    out.resize(kSize);
    history.Read(0, out);
  } else {
    const HistoryEntry::Bytes fresh = HistoryEntry::Header().Encode();
    out.assign(fresh.begin(), fresh.end());
  }
  std::size_t written = 0;
  std::vector<std::uint8_t> block;
  for (std::size_t begin = 1; begin < n; begin += kBlockRecords) {
    const std::size_t count = std::min(kBlockRecords, n - begin);
    block.resize(count * kSize);
    history.Read(begin, block);
    for (std::size_t i = 0; i < count; ++i) {
      const std::span<const std::uint8_t> record = RecordAt(block, i);
      HistoryEntry::Bytes bytes{};
      std::copy(record.begin(), record.end(), bytes.begin());
      if (keep(begin + i, HistoryEntry::Decode(bytes))) out.insert(out.end(), record.begin(), record.end());
    }
    if (out.size() >= kBlockRecords * kSize) {
      temporary.Write(written, out);
      written += out.size() / kSize;
      out.clear();
    }
  }
  temporary.Write(written, out);
  temporary.Flush();
  temporary.Close();
}

void ReplaceHistoryWithCopy(int user_id) { ReplaceFile(TemporaryFileName(user_id), HistoryFileName(user_id)); }

void RebuildHistory(int user_id, RecordFile&& history, RebuildHeader header,
                    const std::function<bool(std::size_t, const HistoryEntry&)>& keep) {
  const platform::SignalHold hold;
  WriteTemporaryCopy(user_id, history, header, keep);
  history.Close();
  ReplaceHistoryWithCopy(user_id);
}

}  // namespace records
