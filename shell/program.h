#pragma once
#include "console/console.h"
#include "records/store.h"
// Layer shell: the diary program's screens; includes every layer but labels/ and tools/.
namespace shell {

// The diary from start-up to the end, on the console as it is set up;
// returns the exit code.
int RunDiary(console::Console& con, records::Store& store);

}  // namespace shell
