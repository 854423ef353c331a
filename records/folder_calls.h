#pragma once
// The data layer's path operations in the data folder, and the only ones
// of the programs that take the diary's group (platform/diary_group.h):
// each holds it for the one call.  What a person names (a printer file, a
// CSV, an output file) is never opened through these.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace records {

// A file made (O_CREAT) in a shared folder has the folder's umask for the
// call (records/folder_sharing.h).
int OpenInFolder(const std::string& name, int flags, mode_t mode = 0);
// A new open file of the data file open on fd (through /proc/self/fd):
// the file's rights are checked again, so it takes the group too.
int ReopenInFolder(int fd, int flags);
int LstatInFolder(const std::string& name, struct stat& st);
int UnlinkInFolder(const std::string& name);
int RenameInFolder(const std::string& from, const std::string& to);
int AccessInFolder(const std::string& name, int mode);
DIR* ListFolder(const std::string& name);
// Into the data folder itself (people outside the group cannot enter it).
int EnterFolderDirectory(const std::string& path);

}  // namespace records
