#pragma once
// A file of fixed-size records addressed by number from 0.  A file that does
// not exist is a result for the caller; any other failure, to open the file
// or on a file that did open, stops the program with the run-time I/O error
// report.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <sys/stat.h>

namespace records {

class RecordFile {
 public:
  // Opens an existing file for reading and writing; nothing when there is
  // no such file.  A name that is there but is no regular file with one
  // link (a FIFO, a device, a symbolic link, a second name of a file), or
  // that may not be opened, stops the program.
  static std::optional<RecordFile> Open(std::string name, std::size_t record_size);
  // The same for reading only, for the programs that never change a file.
  static std::optional<RecordFile> OpenForReading(std::string name, std::size_t record_size);
  // Creates the file afresh and empty: whatever had that name, a symbolic
  // link too, is removed first, and the new file is made exclusively.
  static RecordFile Create(std::string name, std::size_t record_size);
  // The same for a name that must not be taken: nothing when a file (or
  // anything else) of that name is there, which is left as it is.
  static std::optional<RecordFile> CreateNew(std::string name, std::size_t record_size);

  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  const std::string& Name() const { return name_; }
  // The open file, for a view of it (mmap).
  int Descriptor() const { return fd_; }
  std::size_t RecordSize() const { return record_size_; }

  // Whole records in the file; a partial record at the end is not one.
  std::size_t Count() const;
  // The same when the file was opened, known without asking the system
  // again: for a reader that takes the file as it was then.
  std::size_t CountWhenOpened() const { return opened_bytes_ / record_size_; }
  std::size_t BytesWhenOpened() const { return opened_bytes_; }
  // Reads records first.. into out (a whole number of records); a record
  // that is not all there is a read error.
  void Read(std::size_t first, std::span<std::uint8_t> out) const;
  // Writes records from first on, extending the file as needed.
  void Write(std::size_t first, std::span<const std::uint8_t> records);
  // Cuts the file to its first `records` records.
  void Truncate(std::size_t records);
  // Sets aside the disk space of records first.. without changing the
  // file's length, so that writing them later needs no new space.  False
  // when the file system cannot do that; a full disk stops the program.
  bool Reserve(std::size_t first, std::size_t count);
  // The same at byte offsets, for the redo log's writes.
  void WriteBytes(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  void TruncateBytes(std::uint64_t length);
  // Space the file had when opened counts as set aside.
  bool ReserveBytes(std::uint64_t offset, std::uint64_t length);
  // Makes what was written durable.
  void Flush();
  // The same for the data and the size (not the times of change).
  void FlushData();
  // Has the system begin writing what was written, without waiting: a
  // flush of several files after it overlaps their writing.  Makes nothing
  // durable by itself.
  void StartWriting();
  void Close();

 private:
  static std::optional<RecordFile> OpenWith(std::string name, std::size_t record_size, int flags);
  RecordFile(std::string name, std::size_t record_size, int fd, std::size_t opened_bytes,
             std::uint64_t allocated_bytes = 0)
      : name_(std::move(name)),
        record_size_(record_size),
        fd_(fd),
        opened_bytes_(opened_bytes),
        allocated_bytes_(allocated_bytes) {}
  [[noreturn]] void Fail(bool writing) const;

  std::string name_;
  std::size_t record_size_;
  int fd_ = -1;
  std::size_t opened_bytes_ = 0;
  std::uint64_t allocated_bytes_ = 0;  // the disk space the file had when opened
};

// A regular file with one name: the only kind a data file may be.
bool IsPlainFile(const struct stat& st);

// Opens a file of the folder by name, never through a link (flags: the
// access mode, O_CREAT with mode if it is to be made).  -1 when there is no
// such file; any other failure to open, or a name that is no plain file,
// stops the program with the run-time I/O error report.  bytes, if given,
// receives the file's size.
int OpenDataFile(const std::string& name, int flags, mode_t mode = 0, std::size_t* bytes = nullptr,
                 std::uint64_t* allocated = nullptr);

// Whether a directory entry of that name exists (a link is not followed).
bool FileExists(const std::string& name);
// Removes a file; one that is not there is no error.
void EraseFile(const std::string& name);
// Puts from in the place of to in one step.
void RenameFile(const std::string& from, const std::string& to);
// Makes the creations, renames and removals of files in the directory
// holding `name` durable.
void SyncDirectoryOf(const std::string& name);

}  // namespace records
