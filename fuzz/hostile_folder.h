#pragma once
// A small sound folder, as the diary leaves it, and then made hostile by
// the fuzzer's changes: the password file, two users' files, the commit
// record, temporaries, the lock file and the redo log overwritten, cut
// short, made symbolic links or directories, together.  Shared by the
// targets that start the diary or check the folder on it.
//
// The changes: each an op byte (file and kind) and a length byte (then
// that many bytes for an overwrite), up to a 0xFF byte.  An overwrite of
// the redo log plants its bytes as one record's writes, checksummed and in
// sequence after the records the log holds, so that mutations reach what
// the replay does with a whole record.
#include <cstddef>
#include <cstdint>
#include <span>

namespace fuzzing {

// Once, before the first run: the folder made by the diary's own update.
void MakeSoundFolder();
// The folder as MakeSoundFolder left it, in the current (empty) folder,
// and a file outside it that a link may point to (kBait).
void WriteSoundFolder();
// The folder's changes; where the rest of the input begins.
std::size_t ChangeFolder(const std::uint8_t* data, std::size_t size);
// Whether the bait is as it was: nothing was written through a link.
bool BaitUntouched();
// A whole record of these bytes (the record's writes) appended to the
// folder's redo log after its whole records; nothing where the log is no
// plain file.
void PlantLogRecord(std::span<const std::uint8_t> writes);

}  // namespace fuzzing
