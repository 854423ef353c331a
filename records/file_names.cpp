#include "records/file_names.h"

#include <cstdio>

namespace records {

namespace {

std::string UserFileName(std::string_view prefix, int user_id) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", user_id % 1000);
  return std::string(prefix) + digits + ".dat";
}

}  // namespace

std::string MasterFileName(int user_id) { return UserFileName("vexa", user_id); }
std::string HistoryFileName(int user_id) { return UserFileName("hist", user_id); }
std::string TemporaryFileName(int user_id) { return UserFileName("temp", user_id); }

}  // namespace records
