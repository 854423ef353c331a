#pragma once
// The start-up credits and the product bulletins: fixed text screens.
#include <string_view>

#include "base/product_name.h"
#include "console/console.h"

namespace shell {

using base::kProductName;
using base::kVersion;

// Rows 1 to 20: the credits and the product name in banner letters.
void StartupScreen(console::Console& con);
// Item 5 of the maintenance menu; waits for one key.
void ProductBulletins(console::Console& con);

}  // namespace shell
