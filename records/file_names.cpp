/*
 * Builds each user's file names from one table of prefix and suffix, and reads the user ID back
 * out of such a name. Both directions share the same shapes, so what the one makes the other
 * recognises. An ID out of range is an error when a name is made, while a name that fits no shape
 * just gives 0, which is no valid ID.
 */
#include "records/file_names.h"

#include <array>

#include "platform/io_error.h"

namespace records {

namespace {

struct NameShape {
  std::string_view prefix, suffix;
};
constexpr NameShape kMaster{"vexa", ".dat"};
constexpr NameShape kHistory{"hist", ".dat"};
constexpr NameShape kTemporary{"temp", ".dat"};
constexpr NameShape kNewMaster{"vexa", ".new"};
// UserIdOfFileName knows a name only by this list: a shape left out of it could still be made, but
// would read back as 0.
constexpr std::array kShapes = {kMaster, kHistory, kTemporary, kNewMaster};

std::string UserFileName(const NameShape& shape, int user_id) {
  if (!ValidUserId(user_id)) {
    // A caller's fault: a name such as vexa-01.dat must never reach the disk.
    platform::RunTimeIoError(platform::dos_error::kFileNotFound, "user ID " + std::to_string(user_id));
  }
  // Every reader names two files a user: the digits by hand, one allocation.
  std::string name;
  name.reserve(shape.prefix.size() + 3 + shape.suffix.size());
  name.append(shape.prefix);
  // User 47 gives 47 / 100 = 0, 47 / 10 % 10 = 4 and 47 % 10 = 7, so "047"; the range check above
  // keeps the first digit within 0 to 9.
  name.push_back(static_cast<char>('0' + user_id / 100));
  name.push_back(static_cast<char>('0' + user_id / 10 % 10));
  name.push_back(static_cast<char>('0' + user_id % 10));
  name.append(shape.suffix);
  return name;
}

}  // namespace

std::string MasterFileName(int user_id) { return UserFileName(kMaster, user_id); }
std::string HistoryFileName(int user_id) { return UserFileName(kHistory, user_id); }
std::string TemporaryFileName(int user_id) { return UserFileName(kTemporary, user_id); }
std::string NewMasterFileName(int user_id) { return UserFileName(kNewMaster, user_id); }

int UserIdOfFileName(std::string_view name) {
  for (const NameShape& shape : kShapes) {
    // The exact length leaves room for three characters between the two ends, so vexa.dat is
    // turned away here.
    if (name.size() != shape.prefix.size() + 3 + shape.suffix.size()) continue;
    if (!name.starts_with(shape.prefix) || !name.ends_with(shape.suffix)) continue;
    int id = 0;
    for (char c : name.substr(shape.prefix.size(), 3)) {
      if (c < '0' || c > '9') return 0;
      id = id * 10 + (c - '0');
    }
    return ValidUserId(id) ? id : 0;
  }
  return 0;
}

}  // namespace records
