/*
 * Finds where a new entry belongs in a date-ordered history and rebuilds histories with entries
 * dropped or added. One copying routine produces the records and hands them to a callback, which
 * either batches them for a file or appends them to a vector, so both outputs hold the same bytes.
 * The history is read in blocks of bounded size, up to the record count taken when it was opened.
 */
#include "records/history_file.h"

#include <algorithm>
#include <vector>

#include "records/file_names.h"

namespace records {

namespace {

constexpr std::size_t kSize = HistoryEntry::kSize;
constexpr std::size_t kBlockRecords = 1024;  // records read or written at a time at most

// Reads the date in place, without decoding the record. Its first byte is the length, cut to the
// text's capacity so that a damaged length cannot reach into the next field. The view points into
// the block and is no longer valid once the block is resized.
std::string_view DateAt(const std::vector<std::uint8_t>& block, std::size_t i) {
  const std::uint8_t* p = block.data() + i * kSize + history_offset::kEntryDate;
  return {reinterpret_cast<const char*>(p + 1), std::min<std::size_t>(p[0], base::Text<6>::kCapacity)};
}

// Collects records and writes them to the file a block at a time.
class BlockWriter {
 public:
  explicit BlockWriter(RecordFile& out) : out_(out) {}
  void Add(std::span<const std::uint8_t> records) {
    pending_.insert(pending_.end(), records.begin(), records.end());
    if (pending_.size() >= kBlockRecords * kSize) Drain();
  }
  // Needed once more after the last Add, because a remainder smaller than a full block stays
  // pending until then. Adds must be of whole records, or the next write's record number would be
  // wrong.
  void Drain() {
    out_.Write(written_, pending_);
    written_ += pending_.size() / kSize;
    pending_.clear();
  }

 private:
  RecordFile& out_;
  std::vector<std::uint8_t> pending_;
  std::size_t written_ = 0;
};

}  // namespace

std::optional<RecordFile> OpenHistoryFile(int user_id) { return RecordFile::Open(HistoryFileName(user_id), kSize); }

std::optional<RecordFile> OpenHistoryFileForReading(int user_id) {
  return RecordFile::OpenForReading(HistoryFileName(user_id), kSize);
}

HistoryEntry ReadEntry(const RecordFile& file, std::size_t record) {
  HistoryEntry::Bytes bytes{};
  file.Read(record, bytes);
  return HistoryEntry::Decode(bytes);
}

std::size_t InsertPlace(const RecordFile& history, const HistoryEntry& entry) {
  // Counts at least the header, so an empty file also gives place 1.
  const std::size_t n = std::max<std::size_t>(history.CountWhenOpened(), 1);
  const std::string_view date = entry.EntryDate.View();
  std::vector<std::uint8_t> block;
  // Blocks grow from one record, so that the common case, an entry logged
  // after all others, reads only the last record.
  std::size_t end = n;
  for (std::size_t size = 1; end > 1; size = std::min(size * 4, kBlockRecords)) {
    // Stops at record 1, as the header has no date to compare. With 11 records the blocks read are
    // record 10, then 6 to 9, then 1 to 5.
    const std::size_t begin = end > size + 1 ? end - size : 1;
    block.resize((end - begin) * kSize);
    history.Read(begin, block);
    std::size_t keep = end - begin;  // records of the block dated up to the new one
    while (keep > 0 && date < DateAt(block, keep - 1)) --keep;
    // Relies on the ascending order: everything before this record is dated no later, so earlier
    // blocks need no look.
    if (keep > 0) return begin + keep;
    end = begin;
  }
  return 1;
}

namespace {

// The records of a history copy, handed to `add` a block or a record at a time.
void CopyHistory(const RecordFile* history, RebuildHeader header, const KeepEntry& keep,
                 std::span<const HistoryEntry> inserted, std::size_t place,
                 const std::function<void(std::span<const std::uint8_t>)>& add) {
  const std::size_t n = history ? history->CountWhenOpened() : 0;
  std::vector<std::uint8_t> block;
  // With no header to copy, a fresh one is written even when Copied was asked for.
  if (header == RebuildHeader::Copied && n > 0) {
    block.resize(kSize);
    history->Read(0, block);
    add(block);
  } else {
    add(HistoryEntry::Header().Encode());
  }
  const auto insert = [&] {
    for (const HistoryEntry& e : inserted) add(e.Encode());
  };
  bool inserted_yet = false;
  for (std::size_t begin = 1; begin < n; begin += kBlockRecords) {
    const std::size_t count = std::min(kBlockRecords, n - begin);
    block.resize(count * kSize);
    history->Read(begin, block);
    for (std::size_t i = 0; i < count; ++i) {
      // Comes before keep is asked, so the new entries go in even when the record at this place is
      // dropped.
      if (begin + i == place) {
        insert();
        inserted_yet = true;
      }
      const std::span<const std::uint8_t> record = std::span<const std::uint8_t>(block).subspan(i * kSize, kSize);
      if (keep) {
        HistoryEntry::Bytes bytes{};
        std::copy(record.begin(), record.end(), bytes.begin());
        if (!keep(begin + i, HistoryEntry::Decode(bytes))) continue;
      }
      add(record);
    }
  }
  // A place at or past the end is never met in the loop: with 5 records and place 5, the new
  // entries are appended here.
  if (!inserted_yet) insert();
}

}  // namespace

void WriteHistoryCopy(const RecordFile* history, RecordFile& out, RebuildHeader header, const KeepEntry& keep,
                      std::span<const HistoryEntry> inserted, std::size_t place) {
  BlockWriter writer(out);
  CopyHistory(history, header, keep, inserted, place, [&writer](std::span<const std::uint8_t> r) { writer.Add(r); });
  writer.Drain();
}

std::vector<std::uint8_t> HistoryCopyBytes(const RecordFile* history, RebuildHeader header, const KeepEntry& keep,
                                           std::span<const HistoryEntry> inserted, std::size_t place) {
  std::vector<std::uint8_t> out;
  CopyHistory(history, header, keep, inserted, place,
              [&out](std::span<const std::uint8_t> r) { out.insert(out.end(), r.begin(), r.end()); });
  return out;
}

}  // namespace records
