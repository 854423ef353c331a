#pragma once
// The start-up credits and the product bulletins: fixed text screens.
#include <string_view>

#include "console/product_name.h"

namespace shell {

using console::kProductName;
using console::kVersion;

// Rows 1 to 20: the credits and the product name in banner letters.
void StartupScreen();
// Item 5 of the maintenance menu; waits for one key.
void ProductBulletins();

}  // namespace shell
