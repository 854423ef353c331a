#pragma once
namespace records {

// Makes sure that only one diary works on the data files of the current
// directory: an exclusive lock on the password file, held until the program
// ends.  A second diary stops with the run-time I/O error report (5), a
// missing password file with its own report (2).
void LockDataDirectory();

}  // namespace records
