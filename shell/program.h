#pragma once
// Layer shell: the diary program's screens; includes every layer but labels/ and tools/.
namespace shell {

// The diary from start-up to the end, on the console as it is set up;
// returns the exit code.
int RunDiary();

}  // namespace shell
