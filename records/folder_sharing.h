#pragma once
// A data folder shared by people with accounts of their own: made so by
// the person in charge (diary-init --group), owned by root or by the
// account that installed the programs, of the diary's group, mode 2770.
// What makes a folder shared is the folder itself and the programs'
// set-group-ID, never a setting a person could change.  The files the
// diary makes in a shared folder are 0660 (the folder gives them its
// group); elsewhere they stay the owner's only, 0600.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace records {

// The account besides root that may own a shared folder: the one that
// installed the programs (DIARY_FOLDER_OWNER of the build; root by default).
uid_t SharedFolderOwner();

bool IsSharedFolder(const struct stat& folder, gid_t diary_group);

// Whether the current folder is one shared by accounts, for this run.
bool InSharedFolder();

// What is wrong with a data file found in a shared folder (it must be 0660
// and of the diary's group); empty when nothing is, or outside one.
std::string SharedFileProblem(const struct stat& file);

// The mode of a data file the diary makes in the current folder.
mode_t NewDataFileMode();

// Around the one call that makes a file in the current folder: in a shared
// folder the process's umask lets the group keep its rights, whatever the
// person's; the person's umask is back when the scope ends, for everything
// else the run makes (a printout, an export, a print command's files).
class FolderUmask {
 public:
  FolderUmask();
  ~FolderUmask();
  FolderUmask(const FolderUmask&) = delete;
  FolderUmask& operator=(const FolderUmask&) = delete;

 private:
  bool set_ = false;
  mode_t person_ = 0;
};

}  // namespace records
