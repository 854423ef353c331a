#pragma once
namespace shell {

// While a person's update waits for another one's, row 25 says "Waiting for
// another user..." and Esc gives the update up.  Installed once at start.
void InstallUpdateWaiting();

}  // namespace shell
