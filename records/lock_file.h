#pragma once
// The layout of the update lock file vexa.lck.  Every program that changes
// the folder opens it; it is made by the first change and kept.
//
//   bytes 0..7    the next ticket of the queue in front of the update lock
//   bytes 8..15   the change count: odd while an update changes users'
//                 files, even otherwise (see records/change_count.h)
//   byte 16 + t   ticket t, held by its process while it waits or updates
//   bytes 16..55  also (the locks of tickets are on ranges, not on what the
//                 bytes hold): where the redo log's next record goes, as
//                 the last update left it, a hint that the next update
//                 checks against the log (records/redo_log_file.cpp): the
//                 log's salt (16), the next sequence number (24), where the
//                 record before it begins (32) and ends (40), each of 8
//                 bytes, then the CRC-32C of those 32 bytes (48, 4 bytes
//                 in 8)
//
// Numbers in the byte order of the machine: the file never leaves it.
#include <sys/types.h>
#include <cstdint>

namespace records {

inline constexpr off_t kTicketCounterAt = 0;
inline constexpr off_t kChangeCountAt = 8;
inline constexpr off_t kFirstTicketAt = 16;
// The bytes every lock file has once a change has opened it.
inline constexpr off_t kLockFileHeader = kFirstTicketAt;
inline constexpr off_t kLogHintAt = 16;
// The bytes it has once an update has taken the lock.
inline constexpr off_t kLockFileWithHint = kLogHintAt + 40;
// Tickets are counted round at this many; a counter at or beyond it is
// none the queue made, and it starts again from 0.
inline constexpr std::uint64_t kTickets = std::uint64_t{1} << 32;

}  // namespace records
