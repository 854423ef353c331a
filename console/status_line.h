#pragma once
// Row 25 as the line that tells what happened out of sight: where a report
// was printed, or why the printer is not ready.  It has one owner: what
// another part of the program writes on row 25 (the line of a field, the
// wait for another user's update) is never written over, and the reason of
// a printer error wins over where a report went.  A line shows while a key
// is awaited, so that a screen drawn afresh meanwhile keeps it; on a
// terminal of 24 rows the window then includes row 25.
#include <string>

namespace console {

enum class StatusKind {
  kPrinted,        // until the key after it was seen
  kPrinterReason,  // until cleared
};

void SetStatus(StatusKind kind, std::string text);
void ClearStatus(StatusKind kind);

// Called by the key reader around every key it waits for.
void StatusBeforeKey();
void StatusAfterKey();

}  // namespace console
