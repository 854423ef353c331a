#include "records/redo_log_file.h"

#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <set>

#include "platform/io_error.h"
#include "records/crc32c.h"
#include "records/file_names.h"
#include "records/folder_calls.h"
#include "records/folder_locks.h"
#include "records/history_entry.h"
#include "records/history_file.h"
#include "records/little_endian.h"
#include "records/log_write_check.h"
#include "records/master_record.h"
#include "records/record_file.h"

namespace records {

namespace {

const std::string kLogName(kRedoLogFileName);
constexpr std::string_view kUnfitRecordHint =
    "; the diary never writes such a record, so nothing of the log was written.  diary-check reports it, and "
    "diary-check --repair sets the log aside (see the README)";

constexpr std::array<std::uint8_t, 8> kMark = {'V', 'X', 'R', 'E', 'D', 'O', 'L', 'G'};
// The header: mark, salt (u64), first sequence (u64), CRC-32C of those (u32).
constexpr std::size_t kHeaderUsed = 8 + 8 + 8 + 4;

struct Header {
  std::uint64_t salt = 0;
  std::uint64_t first = 0;
};

// Where the next record goes, the number it takes, and where the record
// before it begins (at the end too when there is none).
struct Position {
  Header header;
  std::size_t end = kRedoLogHeaderBytes;
  std::uint64_t next = 0;
  std::size_t last = kRedoLogHeaderBytes;
};

std::optional<Header> ReadHeader(const std::uint8_t* map) {
  const std::span<const std::uint8_t> b(map, kHeaderUsed);
  if (!std::equal(kMark.begin(), kMark.end(), b.begin())) return std::nullopt;
  if (GetLittleEndian(b, 24, 4) != Crc32c(b.first(24))) return std::nullopt;
  return Header{GetLittleEndian(b, 8, 8), GetLittleEndian(b, 16, 8)};
}

std::vector<std::uint8_t> EncodeHeader(const Header& h) {
  std::vector<std::uint8_t> b(kMark.begin(), kMark.end());
  PutLittleEndian(b, h.salt, 8);
  PutLittleEndian(b, h.first, 8);
  PutLittleEndian(b, Crc32c(b), 4);
  return b;
}

// The log as this process has it open: once, for the whole run, as every
// update appends to it.  Checked against the name at each update, so that
// a log that was removed or replaced is opened again.  Only the header page
// is mapped, read only, and records are read with calls: a page of the
// file that is mapped makes each flush of it slower.
struct OpenLog {
  std::optional<RecordFile> file;
  const std::uint8_t* header = nullptr;
  dev_t dev = 0;
  ino_t ino = 0;
  bool writable = false;

  void Close() {
    if (header != nullptr) ::munmap(const_cast<std::uint8_t*>(header), kRedoLogHeaderBytes);
    header = nullptr;
    file.reset();
  }
};
OpenLog open_log;
// What a process that may not change the folder lays over what it reads.
std::vector<LoggedWrite> overlay;

bool SameFile(const struct stat& a, dev_t dev, ino_t ino) { return a.st_dev == dev && a.st_ino == ino; }

// The log open, and its header mapped: false when the folder has none of
// the full size.
bool OpenTheLog(bool writable) {
  struct stat named {};
  if (LstatInFolder(kLogName, named) != 0) {
    if (errno != ENOENT) platform::RunTimeIoError(platform::DosErrorFromErrno(errno, false), kLogName);
    open_log.Close();
    return false;
  }
  // One cut short since is let go: its view would reach past its end.
  if (static_cast<std::uint64_t>(named.st_size) != kRedoLogBytes) {
    open_log.Close();
    return false;
  }
  if (open_log.header != nullptr && SameFile(named, open_log.dev, open_log.ino) && open_log.writable >= writable) {
    return true;
  }
  open_log.Close();
  std::optional<RecordFile> file = writable ? RecordFile::Open(kLogName, 1) : RecordFile::OpenForReading(kLogName, 1);
  if (!file || file->CountWhenOpened() != kRedoLogBytes) return false;
  void* map = ::mmap(nullptr, kRedoLogHeaderBytes, PROT_READ, MAP_SHARED, file->Descriptor(), 0);
  if (map == MAP_FAILED) platform::RunTimeIoError(platform::DosErrorFromErrno(errno, false), kLogName);
  open_log = {std::move(file), static_cast<const std::uint8_t*>(map), named.st_dev, named.st_ino, writable};
  return true;
}

// The log for an update: made when the folder has none.
OpenLog& Log() {
  if (!OpenTheLog(true)) {
    MakeRedoLog();
    if (!OpenTheLog(true)) platform::RunTimeIoError(platform::dos_error::kDiskRead, kLogName);
  }
  return open_log;
}

// The whole records from `at` on, read a piece at a time (a record longer
// than a piece in one read of its own); `end` receives where they end.  The
// first piece is small: mostly there is none.
constexpr std::size_t kPiece = std::size_t{64} << 10;
constexpr std::size_t kFirstPiece = 512;
std::vector<LogRecord> RecordsFrom(const OpenLog& log, std::size_t at, const Header& h, std::uint64_t next,
                                   std::size_t* end, std::size_t limit = SIZE_MAX) {
  std::vector<LogRecord> records;
  std::vector<std::uint8_t> piece;
  while (at + 4 <= kRedoLogBytes && records.size() < limit) {
    piece.resize(std::min(records.empty() ? kFirstPiece : kPiece, kRedoLogBytes - at));
    log.file->Read(at, piece);
    std::size_t used = 0;
    std::vector<LogRecord> got = ReadLogRecords(piece, 0, h.salt, next, &used, limit - records.size());
    if (got.empty()) {
      const std::uint64_t length = GetLittleEndian(piece, 0, 4);
      if (length + 8 <= piece.size() || at + length + 8 > kRedoLogBytes) break;
      piece.resize(length + 8);
      log.file->Read(at, piece);
      got = ReadLogRecords(piece, 0, h.salt, next, &used, limit - records.size());
      if (got.empty()) break;
    }
    at += used;
    next += got.size();
    std::move(got.begin(), got.end(), std::back_inserter(records));
  }
  if (end != nullptr) *end = at;
  return records;
}

std::vector<LogRecord> RecordsOf(const OpenLog& log, const Header& h) {
  return RecordsFrom(log, kRedoLogHeaderBytes, h, h.first, nullptr);
}

// Whether the hint the last update left beside the change count says where
// the next record goes: a whole record of the log's salt and the sequence
// before the hint's ends exactly at the hint's end, and nothing whole
// follows it.  Anyone who may write the folder may write the lock file, so
// a hint is never taken on its word: a wrong one would put the next record
// behind a gap that no replay crosses.
bool HintHolds(const OpenLog& log, const Header& h, const ChangeCount::LogHint& hint) {
  if (hint.salt != h.salt || hint.next < h.first || hint.start < kRedoLogHeaderBytes || hint.start > hint.end ||
      hint.end > kRedoLogBytes) {
    return false;
  }
  const auto start = static_cast<std::size_t>(hint.start);
  std::size_t end = 0;
  if (hint.next == h.first) {
    return start == kRedoLogHeaderBytes && hint.end == start && RecordsFrom(log, start, h, h.first, &end, 1).empty();
  }
  return RecordsFrom(log, start, h, hint.next - 1, &end, 2).size() == 1 && end == hint.end;
}

// Where the next record goes: where the hint says, when it holds; else
// after every whole record read from the log's start.  Nothing for a log
// without a whole header, which holds no record.
std::optional<Position> Where(const OpenLog& log) {
  const std::optional<Header> h = ReadHeader(log.header);
  if (!h) return std::nullopt;
  if (const ChangeCount* count = HeldChangeCount()) {
    if (const std::optional<ChangeCount::LogHint> hint = count->Hint(); hint && HintHolds(log, *h, *hint)) {
      return Position{*h, static_cast<std::size_t>(hint->end), hint->next, static_cast<std::size_t>(hint->start)};
    }
  }
  Position p{*h, kRedoLogHeaderBytes, h->first, kRedoLogHeaderBytes};
  const std::vector<LogRecord> records = RecordsFrom(log, p.end, *h, p.next, &p.end);
  p.next += records.size();
  if (!records.empty()) p.last = p.end - LogRecordSize(records.back().writes);
  return p;
}

// Leaves the hint of where the next record goes for the next update.
void Know(const Position& p) {
  if (ChangeCount* count = HeldChangeCount()) count->SetHint({p.header.salt, p.next, p.last, p.end});
}

// The header of a new, empty log: a salt no record of the old one has.
Header FreshHeader(const std::optional<Header>& old, std::uint64_t first) {
  Header h{0, first};
  do {
    if (::getrandom(&h.salt, sizeof h.salt, 0) != static_cast<ssize_t>(sizeof h.salt)) {
      platform::RunTimeIoError(platform::DosErrorFromErrno(errno, true), kLogName);
    }
  } while (h.salt == 0 || (old && old->salt == h.salt));
  return h;
}

// A new, empty log.
Position Restart(OpenLog& log, std::uint64_t first, bool durable) {
  const Header h = FreshHeader(ReadHeader(log.header), first);
  log.file->Write(0, EncodeHeader(h));
  if (durable) log.file->FlushData();
  const Position p{h, kRedoLogHeaderBytes, first, kRedoLogHeaderBytes};
  Know(p);
  return p;
}

// Why the first of the records that cannot be applied cannot be; empty
// when every one can (records/log_write_check.h).
std::string UnfitRecord(const std::vector<LogRecord>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    for (const LoggedWrite& w : records[i].writes) {
      if (std::string why = UnfitWrite(w); !why.empty()) {
        return "record " + std::to_string(i + 1) + " of the log cannot be applied: " + why;
      }
    }
  }
  return {};
}

// What becomes of a record that cannot be applied: the replay and the
// overlay stop before they use any, so that they never differ; setting the
// log aside passes over it.
enum class Unfit { Stops, PassedOver };

// The whole records of the log that can be applied.
std::vector<LogRecord> ApplicableRecords(const OpenLog& log, const Header& h, Unfit unfit) {
  std::vector<LogRecord> records = RecordsOf(log, h);
  if (unfit == Unfit::PassedOver) {
    std::erase_if(records, [](const LogRecord& r) { return !UnfitRecord({r}).empty(); });
  } else if (const std::string why = UnfitRecord(records); !why.empty()) {
    platform::RunTimeIoError(platform::dos_error::kDiskRead, kLogName, why + std::string(kUnfitRecordHint));
  }
  return records;
}

// The files the records changed flushed: their writing begun on all of
// them first, so that the disk has it all at once, then each waited for:
// data and size, which is what a read needs (the times of change are not).
void FlushFilesOf(const std::vector<LogRecord>& records) {
  std::set<std::string> files;
  for (const LogRecord& r : records) {
    for (const LoggedWrite& w : r.writes) files.insert(w.file);
  }
  std::vector<RecordFile> open;
  for (const std::string& name : files) {
    if (std::optional<RecordFile> file = RecordFile::Open(name, 1)) open.push_back(std::move(*file));
  }
  for (RecordFile& file : open) file.StartWriting();
  for (RecordFile& file : open) file.FlushData();
}

// Every record written in place again: after the log is flushed, so that a
// process killed before its flush, whose record was in memory only, is
// durable first, and a power cut amid the writes finds it again, never a
// user half written and nothing to finish it with.
void Replay(OpenLog& log, const std::vector<LogRecord>& records) {
  if (!records.empty()) log.file->FlushData();
  for (const LogRecord& r : records) {
    for (const LoggedWrite& w : r.writes) {
      if (std::optional<RecordFile> file = RecordFile::Open(w.file, 1)) ApplyWrite(w, *file);
    }
  }
}

void Checkpoint(OpenLog& log, bool durable) {
  // Every process sees the new salt in the header, and reads the log anew.
  const std::optional<Header> h = ReadHeader(log.header);
  std::uint64_t next = 0;
  if (h) {
    const std::vector<LogRecord> records = ApplicableRecords(log, *h, Unfit::Stops);
    FlushFilesOf(records);
    next = h->first + records.size();
  }
  Restart(log, next, durable);
}

}  // namespace

void ApplyWrite(const LoggedWrite& w, RecordFile& file) {
  file.WriteBytes(w.offset, w.bytes);
  // The file ends at the write's length, as a reader's overlay makes it
  // end: also where no bytes were written beyond the file's old end.
  const std::uint64_t size = w.bytes.empty()
                                 ? file.BytesWhenOpened()
                                 : std::max<std::uint64_t>(file.BytesWhenOpened(), w.offset + w.bytes.size());
  if (w.length != size) file.TruncateBytes(w.length);
}

void MakeRedoLog() {
  if (OpenTheLog(false) && ReadHeader(open_log.header)) return;
  open_log.Close();
  // Whole under a name of its own first: a full disk or a kill leaves no
  // log, never part of one.
  const std::string made(kNewRedoLogFileName);
  const Header h = FreshHeader(std::nullopt, 0);
  std::vector<std::uint8_t> bytes(kRedoLogBytes, 0);
  const auto header = EncodeHeader(h);
  std::copy(header.begin(), header.end(), bytes.begin());
  RecordFile log = RecordFile::Create(made, 1);
  log.Write(0, bytes);
  log.Flush();
  log.Close();
  RenameFile(made, kLogName);
  SyncDirectoryOf(kLogName);
  if (!OpenTheLog(true)) platform::RunTimeIoError(platform::dos_error::kDiskRead, kLogName);
  Know(Position{h, kRedoLogHeaderBytes, 0, kRedoLogHeaderBytes});
}

bool FitsTheLog(std::span<const LoggedWrite> writes) {
  return LogRecordSize(writes) <= kRedoLogBytes - kRedoLogHeaderBytes;
}

void AppendToLog(std::span<const LoggedWrite> writes, const std::function<void()>& written) {
  OpenLog& log = Log();
  std::optional<Position> p = Where(log);
  if (!p) p = Restart(log, 0, false);
  const std::size_t size = LogRecordSize(writes);
  if (p->end + size > kRedoLogBytes) {
    Checkpoint(log, false);
    p = Where(log);
  }
  const std::vector<std::uint8_t> record = EncodeLogRecord(p->next, writes, p->header.salt);
  log.file->Write(p->end, record);
  written();
  log.file->FlushData();
  p->last = p->end;
  p->end += record.size();
  ++p->next;
  Know(*p);
}

void ReplayLog() {
  if (!OpenTheLog(true)) return;
  const std::optional<Header> h = ReadHeader(open_log.header);
  if (h) Replay(open_log, ApplicableRecords(open_log, *h, Unfit::Stops));
}

void ReplayAllButUnfitRecords() {
  if (!OpenTheLog(true)) return;
  const std::optional<Header> h = ReadHeader(open_log.header);
  if (!h) return;
  const std::vector<LogRecord> records = ApplicableRecords(open_log, *h, Unfit::PassedOver);
  Replay(open_log, records);
  FlushFilesOf(records);
}

void CheckpointLog(bool durable) {
  if (!OpenTheLog(true)) return;  // no log, no records
  Checkpoint(open_log, durable);
}

bool LogHoldsRecords() {
  if (!OpenTheLog(false)) return false;
  const std::optional<Header> h = ReadHeader(open_log.header);
  if (!h) return false;
  return !RecordsFrom(open_log, kRedoLogHeaderBytes, *h, h->first, nullptr, 1).empty();
}

std::string RedoLogProblem() {
  struct stat st {};
  if (LstatInFolder(kLogName, st) != 0) return {};
  if (!OpenTheLog(false)) return "not of the log's size (" + std::to_string(kRedoLogBytes) + " bytes)";
  const std::optional<Header> h = ReadHeader(open_log.header);
  if (!h) return "its header is not whole: it holds no change";
  return UnfitRecord(RecordsOf(open_log, *h));
}

void LoadLogOverlay() {
  overlay.clear();
  if (!OpenTheLog(false)) return;
  const std::optional<Header> h = ReadHeader(open_log.header);
  if (!h) return;
  for (LogRecord& r : ApplicableRecords(open_log, *h, Unfit::Stops)) {
    for (LoggedWrite& w : r.writes) overlay.push_back(std::move(w));
  }
}

bool HasLoggedWrites(std::string_view file) {
  return std::any_of(overlay.begin(), overlay.end(), [file](const LoggedWrite& w) { return w.file == file; });
}

void OverlayLoggedWrites(std::string_view file, std::vector<std::uint8_t>& bytes) {
  for (const LoggedWrite& w : overlay) {
    if (w.file != file) continue;
    if (bytes.size() < w.offset + w.bytes.size()) bytes.resize(w.offset + w.bytes.size());
    std::copy(w.bytes.begin(), w.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(w.offset));
    bytes.resize(w.length);
  }
}

}  // namespace records
