#pragma once
// Row 25 as the line that tells what happened out of sight: the wait for
// another user's change, why the printer is not ready, where a report was
// printed, in that rank.  It has one owner: what another part of the
// program writes on row 25 (the line of a field) is never written over.  A
// line shows while a key is awaited, so that a screen drawn afresh
// meanwhile keeps it; on a terminal of 24 rows the window then includes
// row 25.
#include <string>

#include "console/console.h"

namespace console {

void SetStatus(Console& con, StatusKind kind, std::string text);
void ClearStatus(Console& con, StatusKind kind);

// Called by the key reader around every key it waits for.
void StatusBeforeKey(Console& con);
void StatusAfterKey(Console& con);

}  // namespace console
