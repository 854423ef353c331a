#pragma once
// The start-up credits and the product bulletins: fixed text screens.
#include <string_view>

#include "console/product_name.h"

namespace shell {

using console::kProductName;
inline constexpr std::string_view kVersion = "1.0";

// Rows 1 to 20: the credits and the product name in banner letters.
void StartupScreen();
// Item 5 of the maintenance menu; waits for one key.
void ProductBulletins();

}  // namespace shell
