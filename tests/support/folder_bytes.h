#pragma once
// The bytes of files and of the whole current folder, for tests and fuzz
// targets that compare a folder before and after an update.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

std::vector<std::uint8_t> FileBytes(const std::string& name);
void WriteFileBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
// Every file of the current directory with its bytes (a link as no bytes),
// but the update lock vexa.lck and the redo log vexa.log: the data as the
// folder holds it, once no update is under way.
using FolderState = std::map<std::string, std::vector<std::uint8_t>>;
FolderState State();
// The same with the redo log: what the disk holds.
FolderState WholeFolder();

}  // namespace testing_support
