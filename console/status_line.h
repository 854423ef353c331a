#pragma once
// Row 25 as the line that tells what happened out of sight: the wait for
// another user's change, why the printer is not ready, where a report was
// printed, in that rank.  It has one owner: what another part of the
// program writes on row 25 (the line of a field) is never written over.  A
// line shows while a key is awaited, so that a screen drawn afresh
// meanwhile keeps it; on a terminal of 24 rows the window then includes
// row 25.
#include <string>

namespace console {

// By rank: a line of a higher kind hides one of a lower kind until it is cleared.
enum class StatusKind {
  kPrinted,        // until the key after it was seen
  kPrinterReason,  // until cleared
  kWaiting,        // shown at once, until cleared: the wait for another user's change
};

void SetStatus(StatusKind kind, std::string text);
void ClearStatus(StatusKind kind);

// Called by the key reader around every key it waits for.
void StatusBeforeKey();
void StatusAfterKey();

}  // namespace console
