#pragma once
#include <string_view>

namespace base {

// The name on row 1 of every screen and in the header of every printed page.
inline constexpr std::string_view kProductName = "VANDIROX ZENTRAVOLIX";
// The version both programs and the tools report.
inline constexpr std::string_view kVersion = "1.0";

}  // namespace base
