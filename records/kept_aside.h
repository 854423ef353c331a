#pragma once
// What a repair takes out of a user's file is never lost: it is kept in a
// file of its own beside it, named after it ("hist003.damaged"; when that
// is there already, "hist003-2.damaged" and so on, never written over),
// of the mode of the diary's files, written and flushed with its name
// before the repair's update is decided.
#include <cstdint>
#include <span>
#include <string>

namespace records {

// The name of the file that now holds the bytes.
std::string KeepAside(const std::string& file_name, std::span<const std::uint8_t> bytes);

}  // namespace records
