#pragma once
namespace shell {

// The diary from start-up to the end, on the console as it is set up;
// returns the exit code.
int RunDiary();

}  // namespace shell
