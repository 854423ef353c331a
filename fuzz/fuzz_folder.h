#pragma once
// What the fuzz targets that work on a diary folder share: a folder of
// their own on a RAM disk where there is one (every run writes and flushes
// files), the error stop ended by an exception, and the folder's bytes
// (the tests' helpers).
#include "support/folder_bytes.h"

namespace fuzzing {

// The error stop of a run: the report was written, the run goes on.
struct Stopped {
  int code;
};

// Makes a fresh folder the current directory and installs the stop; its
// parent folder ("..") is the target's own too, for files beside it.
void EnterFuzzFolder(const char* name);
// Removes every file of the current folder.
void EmptyFolder();

}  // namespace fuzzing
