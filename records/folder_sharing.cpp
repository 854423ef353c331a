/*
 * Tells whether the current directory is a folder shared by accounts, and from that which mode and
 * umask new files get and what is wrong with a file's rights. The folder is looked at afresh on
 * each call, so the answer follows a change of directory.
 */
#include "records/folder_sharing.h"

#include <cstdio>

#include "platform/diary_group.h"
#include "records/folder_calls.h"

#ifndef DIARY_FOLDER_OWNER
#define DIARY_FOLDER_OWNER 0
#endif

namespace records {

namespace {
constexpr mode_t kSharedFolderMode = S_ISGID | 0770;
}  // namespace

uid_t SharedFolderOwner() { return static_cast<uid_t>(DIARY_FOLDER_OWNER); }

// The whole mode must match: 02770 passes, 02775 does not.
bool IsSharedFolder(const struct stat& folder, gid_t diary_group) {
  return S_ISDIR(folder.st_mode) && (folder.st_uid == 0 || folder.st_uid == SharedFolderOwner()) &&
         folder.st_gid == diary_group && (folder.st_mode & 07777) == kSharedFolderMode;
}

bool InSharedFolder() {
  if (!platform::HasDiaryGroup()) return false;
  struct stat st {};
  return LstatInFolder(".", st) == 0 && IsSharedFolder(st, platform::DiaryGroupId());
}

// An empty string means nothing to report, also outside a shared folder.
std::string SharedFileProblem(const struct stat& file) {
  if (!InSharedFolder()) return {};
  if ((file.st_mode & 07777) == 0660 && file.st_gid == platform::DiaryGroupId()) return {};
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(file.st_mode & 07777));
  return "mode " + std::string(mode) + ", group " + std::to_string(file.st_gid) +
         ": in a folder shared by accounts every file is 0660 of the diary's group (see the README)";
}

// The umask still cuts this mode: under 0022, 0660 would become 0640, which SharedFileProblem
// reports, hence FolderUmask.
mode_t NewDataFileMode() { return InSharedFolder() ? 0660 : 0600; }

FolderUmask::FolderUmask() {
  if (!InSharedFolder()) return;
  person_ = ::umask(0007);
  // Kept apart from person_, as 0 is a umask like any other.
  set_ = true;
}

FolderUmask::~FolderUmask() {
  if (set_) ::umask(person_);
}

}  // namespace records
