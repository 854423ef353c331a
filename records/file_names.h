#pragma once
// Names of the data files in the current directory.
#include <string>
#include <string_view>

namespace records {

inline constexpr std::string_view kPasswordFileName = "vexapw.dat";

// IDs 1..999 as three digits: user 7 has vexa007.dat, hist007.dat, temp007.dat.
std::string MasterFileName(int user_id);
std::string HistoryFileName(int user_id);
std::string TemporaryFileName(int user_id);

}  // namespace records
