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
#include "records/change_count.h"
#include "records/crc32c.h"
#include "records/file_names.h"
#include "records/folder_calls.h"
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

std::vector<std::uint8_t> EncodeHeader(std::uint64_t salt, std::uint64_t first) {
  std::vector<std::uint8_t> b(kMark.begin(), kMark.end());
  PutLittleEndian(b, salt, 8);
  PutLittleEndian(b, first, 8);
  PutLittleEndian(b, Crc32c(b), 4);
  return b;
}

bool SameFile(const struct stat& a, dev_t dev, ino_t ino) { return a.st_dev == dev && a.st_ino == ino; }

}  // namespace

RedoLog::~RedoLog() { Close(); }

void RedoLog::Close() {
  if (header_ != nullptr) ::munmap(const_cast<std::uint8_t*>(header_), kRedoLogHeaderBytes);
  header_ = nullptr;
  file_.reset();
}

// The log open, and its header mapped: false when the folder has none of
// the full size.
bool RedoLog::Open(bool writable) {
  struct stat named {};
  if (LstatInFolder(kLogName, named) != 0) {
    if (errno != ENOENT) platform::RunTimeIoError(platform::DosErrorFromErrno(errno, false), kLogName);
    Close();
    return false;
  }
  // One cut short since is let go: its view would reach past its end.
  if (static_cast<std::uint64_t>(named.st_size) != kRedoLogBytes) {
    Close();
    return false;
  }
  if (header_ != nullptr && SameFile(named, dev_, ino_) && writable_ >= writable) return true;
  Close();
  std::optional<RecordFile> file = writable ? RecordFile::Open(kLogName, 1) : RecordFile::OpenForReading(kLogName, 1);
  if (!file || file->CountWhenOpened() != kRedoLogBytes) return false;
  void* map = ::mmap(nullptr, kRedoLogHeaderBytes, PROT_READ, MAP_SHARED, file->Descriptor(), 0);
  if (map == MAP_FAILED) platform::RunTimeIoError(platform::DosErrorFromErrno(errno, false), kLogName);
  file_ = std::move(file);
  header_ = static_cast<const std::uint8_t*>(map);
  dev_ = named.st_dev;
  ino_ = named.st_ino;
  writable_ = writable;
  return true;
}

void RedoLog::ForUpdate(ChangeCount& count) {
  if (Open(true)) return;
  Make(&count);
  if (!Open(true)) platform::RunTimeIoError(platform::dos_error::kDiskRead, kLogName);
}

std::optional<RedoLog::Header> RedoLog::ReadHeader() const {
  if (header_ == nullptr) return std::nullopt;
  const std::span<const std::uint8_t> b(header_, kHeaderUsed);
  if (!std::equal(kMark.begin(), kMark.end(), b.begin())) return std::nullopt;
  if (GetLittleEndian(b, 24, 4) != Crc32c(b.first(24))) return std::nullopt;
  return Header{GetLittleEndian(b, 8, 8), GetLittleEndian(b, 16, 8)};
}

namespace {

// The whole records from `at` on are read a piece at a time (a record
// longer than a piece in one read of its own).  The first piece is small:
// mostly there is none.
constexpr std::size_t kPiece = std::size_t{64} << 10;
constexpr std::size_t kFirstPiece = 512;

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

}  // namespace

std::vector<LogRecord> RedoLog::RecordsFrom(std::size_t at, const Header& h, std::uint64_t next, std::size_t* end,
                                            std::size_t limit) const {
  std::vector<LogRecord> records;
  std::vector<std::uint8_t> piece;
  while (at + 4 <= kRedoLogBytes && records.size() < limit) {
    piece.resize(std::min(records.empty() ? kFirstPiece : kPiece, kRedoLogBytes - at));
    file_->Read(at, piece);
    std::size_t used = 0;
    std::vector<LogRecord> got = ReadLogRecords(piece, 0, h.salt, next, &used, limit - records.size());
    if (got.empty()) {
      const std::uint64_t length = GetLittleEndian(piece, 0, 4);
      if (length + 8 <= piece.size() || at + length + 8 > kRedoLogBytes) break;
      piece.resize(length + 8);
      file_->Read(at, piece);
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

RedoLog::Chain RedoLog::ChainOf(const Header& h) const {
  Chain chain{{}, {}, kRedoLogHeaderBytes, h.first, kRedoLogHeaderBytes};
  std::size_t& at = chain.end;
  std::uint64_t& next = chain.next;
  for (;;) {
    std::vector<LogRecord> run = RecordsFrom(at, h, next, &at);
    next += run.size();
    if (!run.empty()) chain.last = at - LogRecordSize(run.back().writes);
    std::move(run.begin(), run.end(), std::back_inserter(chain.records));
    // Where the records stop, one whose length is still whole may have
    // been spoiled since it was written: a whole record after it, the one
    // that came next, tells so.
    if (at + 4 > kRedoLogBytes) return chain;
    std::vector<std::uint8_t> length(4);
    file_->Read(at, length);
    const std::uint64_t bytes = GetLittleEndian(length, 0, 4) + 8;
    if (bytes <= 8 || at + bytes > kRedoLogBytes || RecordsFrom(at + bytes, h, next + 1, nullptr, 1).empty()) {
      return chain;
    }
    if (chain.gap.empty()) {
      chain.gap = "record " + std::to_string(next - h.first + 1) +
                  " of the log is damaged (its checksum is not right) and whole records follow it";
    }
    at += bytes;
    ++next;
  }
}

std::vector<LogRecord> RedoLog::ApplicableRecords(const Header& h, Unfit unfit) const {
  Chain chain = ChainOf(h);
  std::vector<LogRecord>& records = chain.records;
  if (unfit == Unfit::PassedOver) {
    std::erase_if(records, [](const LogRecord& r) { return !UnfitRecord({r}).empty(); });
    return records;
  }
  std::string why = chain.gap.empty() ? UnfitRecord(records) : chain.gap;
  if (!why.empty()) {
    platform::RunTimeIoError(platform::dos_error::kDiskRead, kLogName, why + std::string(kUnfitRecordHint));
  }
  return records;
}

// Whether the hint the last update left beside the change count says where
// the next record goes: a whole record of the log's salt and the sequence
// before the hint's ends exactly at the hint's end, and nothing whole
// follows it.  Anyone who may write the folder may write the lock file, so
// a hint is never taken on its word: a wrong one would put the next record
// behind a gap that no replay crosses.
bool RedoLog::HintHolds(const Header& h, const ChangeCount::LogHint& hint) const {
  if (hint.salt != h.salt || hint.next < h.first || hint.start < kRedoLogHeaderBytes || hint.start > hint.end ||
      hint.end > kRedoLogBytes) {
    return false;
  }
  const auto start = static_cast<std::size_t>(hint.start);
  const auto end = static_cast<std::size_t>(hint.end);
  if (hint.next == h.first) {
    return start == kRedoLogHeaderBytes && end == start && RecordsFrom(start, h, h.first, nullptr, 1).empty();
  }
  // The record before and the first bytes after it in one read, as the
  // hint gives its size.
  std::vector<std::uint8_t> piece(std::min(end - start + kFirstPiece, kRedoLogBytes - start));
  file_->Read(start, piece);
  std::size_t used = 0;
  if (ReadLogRecords(piece, 0, h.salt, hint.next - 1, &used, 2).size() != 1 || start + used != end) return false;
  // What follows is no whole record; one longer than the piece is read whole to see.
  if (used + 4 > piece.size()) return true;
  const std::uint64_t length = GetLittleEndian(piece, used, 4);
  return used + length + 8 <= piece.size() || RecordsFrom(end, h, hint.next, nullptr, 1).empty();
}

// Where the next record goes: where the hint says, when it holds; else
// after every whole record read from the log's start.  Nothing for a log
// without a whole header, which holds no record.
std::optional<RedoLog::Position> RedoLog::Where(const ChangeCount& count) const {
  const std::optional<Header> h = ReadHeader();
  if (!h) return std::nullopt;
  const std::optional<ChangeCount::LogHint> hint = count.Hint();
  // The hint this store left, with no update by anyone since (each moves
  // the count), is as true as when it was left: the log need not be read.
  const bool own = hint && hint == left_ && (count.Load() & ~std::uint64_t{1}) == left_at_ && hint->salt == h->salt;
  if (hint && (own || HintHolds(*h, *hint))) {
    return Position{*h, static_cast<std::size_t>(hint->end), hint->next, static_cast<std::size_t>(hint->start)};
  }
  // After every whole record, also past one spoiled since it was written:
  // a record put there would be written over the ones after it.
  const Chain chain = ChainOf(*h);
  return Position{*h, chain.end, chain.next, chain.last};
}

// Leaves the hint of where the next record goes for the next update, and
// the count it holds for once this update is done.
void RedoLog::Know(ChangeCount* count, const Position& p) {
  if (count == nullptr) return;
  left_ = ChangeCount::LogHint{p.header.salt, p.next, p.last, p.end};
  count->SetHint(*left_);
  const std::uint64_t now = count->Load();
  left_at_ = now % 2 != 0 ? now + 1 : now;
}

namespace {

// A salt for a new, empty log that no record of the old one has.
std::uint64_t FreshSalt(std::optional<std::uint64_t> old) {
  std::uint64_t salt = 0;
  do {
    if (::getrandom(&salt, sizeof salt, 0) != static_cast<ssize_t>(sizeof salt)) {
      platform::RunTimeIoError(platform::DosErrorFromErrno(errno, true), kLogName);
    }
  } while (salt == 0 || (old && *old == salt));
  return salt;
}

}  // namespace

// A new, empty log.
RedoLog::Position RedoLog::Restart(std::uint64_t first, bool durable, ChangeCount* count) {
  const std::optional<Header> old = ReadHeader();
  const Header h{FreshSalt(old ? std::optional(old->salt) : std::nullopt), first};
  file_->Write(0, EncodeHeader(h.salt, h.first));
  if (durable) file_->FlushData();
  const Position p{h, kRedoLogHeaderBytes, first, kRedoLogHeaderBytes};
  Know(count, p);
  return p;
}

void RedoLog::CheckpointOpen(bool durable, ChangeCount& count) {
  // Every process sees the new salt in the header, and reads the log anew.
  const std::optional<Header> h = ReadHeader();
  std::uint64_t next = 0;
  if (h) {
    const std::vector<LogRecord> records = ApplicableRecords(*h, Unfit::Stops);
    FlushFilesOf(records);
    next = h->first + records.size();
  }
  Restart(next, durable, &count);
}

void ApplyWrite(const LoggedWrite& w, RecordFile& file) {
  file.WriteBytes(w.offset, w.bytes);
  // The file ends at the write's length, as a reader's overlay makes it
  // end: also where no bytes were written beyond the file's old end.
  const std::uint64_t size = w.bytes.empty()
                                 ? file.BytesWhenOpened()
                                 : std::max<std::uint64_t>(file.BytesWhenOpened(), w.offset + w.bytes.size());
  if (w.length != size) file.TruncateBytes(w.length);
}

void RedoLog::Make(ChangeCount* count) {
  if (Open(false) && ReadHeader()) return;
  Close();
  // Whole under a name of its own first: a full disk or a kill leaves no
  // log, never part of one.
  const std::string made(kNewRedoLogFileName);
  const std::uint64_t salt = FreshSalt(std::nullopt);
  std::vector<std::uint8_t> bytes(kRedoLogBytes, 0);
  const auto header = EncodeHeader(salt, 0);
  std::copy(header.begin(), header.end(), bytes.begin());
  RecordFile log = RecordFile::Create(made, 1);
  log.Write(0, bytes);
  log.Flush();
  log.Close();
  RenameFile(made, kLogName);
  SyncDirectoryOf(kLogName);
  if (!Open(true)) platform::RunTimeIoError(platform::dos_error::kDiskRead, kLogName);
  Know(count, Position{Header{salt, 0}, kRedoLogHeaderBytes, 0, kRedoLogHeaderBytes});
}

bool FitsTheLog(std::span<const LoggedWrite> writes) {
  return LogRecordSize(writes) <= kRedoLogBytes - kRedoLogHeaderBytes;
}

void RedoLog::Append(std::span<const LoggedWrite> writes, ChangeCount& count, const std::function<void()>& written) {
  ForUpdate(count);
  std::optional<Position> p = Where(count);
  if (!p) p = Restart(0, false, &count);
  const std::size_t size = LogRecordSize(writes);
  if (p->end + size > kRedoLogBytes) {
    CheckpointOpen(false, count);
    p = Where(count);
  }
  const std::vector<std::uint8_t> record = EncodeLogRecord(p->next, writes, p->header.salt);
  file_->Write(p->end, record);
  written();
  file_->FlushData();
  p->last = p->end;
  p->end += record.size();
  ++p->next;
  Know(&count, *p);
}

// Every record written in place again: after the log is flushed, so that a
// process killed before its flush, whose record was in memory only, is
// durable first, and a power cut amid the writes finds it again, never a
// user half written and nothing to finish it with.
void RedoLog::Apply(const std::vector<LogRecord>& records) {
  if (!records.empty()) file_->FlushData();
  for (const LogRecord& r : records) {
    for (const LoggedWrite& w : r.writes) {
      if (std::optional<RecordFile> file = RecordFile::Open(w.file, 1)) ApplyWrite(w, *file);
    }
  }
}

void RedoLog::Replay() {
  if (!Open(true)) return;
  if (const std::optional<Header> h = ReadHeader()) Apply(ApplicableRecords(*h, Unfit::Stops));
}

void RedoLog::ReplayAllButUnfitRecords() {
  if (!Open(true)) return;
  const std::optional<Header> h = ReadHeader();
  if (!h) return;
  const std::vector<LogRecord> records = ApplicableRecords(*h, Unfit::PassedOver);
  Apply(records);
  FlushFilesOf(records);
}

void RedoLog::Checkpoint(bool durable, ChangeCount& count) {
  if (!Open(true)) return;  // no log, no records
  CheckpointOpen(durable, count);
}

bool RedoLog::HoldsRecords() {
  if (!Open(false)) return false;
  const std::optional<Header> h = ReadHeader();
  if (!h) return false;
  return !RecordsFrom(kRedoLogHeaderBytes, *h, h->first, nullptr, 1).empty();
}

std::string RedoLog::Problem() {
  struct stat st {};
  if (LstatInFolder(kLogName, st) != 0) return {};
  if (!Open(false)) return "not of the log's size (" + std::to_string(kRedoLogBytes) + " bytes)";
  const std::optional<Header> h = ReadHeader();
  if (!h) return "its header is not whole: it holds no change";
  const Chain chain = ChainOf(*h);
  return chain.gap.empty() ? UnfitRecord(chain.records) : chain.gap;
}

std::optional<RedoLog::Generation> RedoLog::Now() {
  if (!Open(false)) return std::nullopt;
  const std::optional<Header> h = ReadHeader();
  if (!h) return std::nullopt;
  return Generation{h->salt, h->first};
}

std::vector<LoggedWrite> RedoLog::Writes() {
  std::vector<LoggedWrite> writes;
  if (!Open(false)) return writes;
  const std::optional<Header> h = ReadHeader();
  if (!h) return writes;
  for (LogRecord& r : ApplicableRecords(*h, Unfit::Stops)) {
    for (LoggedWrite& w : r.writes) writes.push_back(std::move(w));
  }
  return writes;
}

void LogOverlay::Follow(RedoLog& log, std::optional<std::uint64_t> count) {
  const std::optional<RedoLog::Generation> now = log.Now();
  if (read_ && now == generation_ && count == count_) return;
  writes_ = log.Writes();
  read_ = true;
  generation_ = now;
  count_ = count;
}

bool LogOverlay::Holds(std::string_view file) const {
  return std::any_of(writes_.begin(), writes_.end(), [file](const LoggedWrite& w) { return w.file == file; });
}

void LogOverlay::Lay(std::string_view file, std::vector<std::uint8_t>& bytes) const {
  for (const LoggedWrite& w : writes_) {
    if (w.file != file) continue;
    if (bytes.size() < w.offset + w.bytes.size()) bytes.resize(w.offset + w.bytes.size());
    std::copy(w.bytes.begin(), w.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(w.offset));
    bytes.resize(w.length);
  }
}

}  // namespace records
