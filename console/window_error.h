#pragma once
// Screen and window operations never stop the program: a failure leaves the
// screen as it was and sets the console's window_error.
namespace console {

namespace window_error {
inline constexpr int kMaxScreens = 1;     // "Max screens exceeded"
inline constexpr int kMaxWindows = 2;     // "Max Windows Exceeded"
inline constexpr int kNoMemory = 3;       // "Insufficient memory to create screen"
inline constexpr int kCannotDispose = 6;  // "Screen has not been created - cannot dispose"
inline constexpr int kCannotRestore = 7;  // "Screen has not been created - cannot restore"
}  // namespace window_error

}  // namespace console
