#pragma once
// Names of the data files in the current directory.
#include <string>
#include <string_view>

namespace records {

inline constexpr std::string_view kPasswordFileName = "vexapw.dat";

inline constexpr int kFirstUserId = 1;
inline constexpr int kLastUserId = 999;
constexpr bool ValidUserId(int user_id) { return user_id >= kFirstUserId && user_id <= kLastUserId; }

// IDs 1..999 as three digits: user 7 has vexa007.dat, hist007.dat, temp007.dat.
// No name is ever made of another ID: asking for one stops the program.
std::string MasterFileName(int user_id);
std::string HistoryFileName(int user_id);
std::string TemporaryFileName(int user_id);
// The diary's own files of an update under way (see user_update.h): the new
// master record, and the commit record that makes the update one step.
std::string NewMasterFileName(int user_id);
inline constexpr std::string_view kCommitFileName = "vexa.cmt";
// The redo log of the updates that change files in place (redo_log_file.h),
// and the name it is made under before it is whole.
inline constexpr std::string_view kRedoLogFileName = "vexa.log";
inline constexpr std::string_view kNewRedoLogFileName = "vexa.lgn";
// The lock every update holds while it reads, changes and commits; never removed.
inline constexpr std::string_view kUpdateLockFileName = "vexa.lck";
// The failed tries of each password in a folder shared by accounts (login_failures.h).
inline constexpr std::string_view kLoginFailuresFileName = "vexa.try";

// The user ID of one of the names above, or 0 for any other name.
int UserIdOfFileName(std::string_view name);

}  // namespace records
