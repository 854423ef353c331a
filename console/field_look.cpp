/*
 * Sets the colours of fields, messages and choices. With ByDisplay's first values a highlighted
 * choice is 1 on 7, the plain 7 on 1 swapped; with its second values, 15 on 0 against 7 on 0.
 */
#include "console/field_look.h"

#include "console/screen.h"
#include "platform/device.h"

namespace console {

int FieldForeground(Console& con) { return ByDisplay(con, 1, 0); }
int FieldBackground(Console&) { return 7; }
int MessageForeground(Console& con) { return ByDisplay(con, 12, 15); }
int MessageBackground(Console&) { return 0; }
int ChoiceHighlightForeground(Console& con) { return ByDisplay(con, 1, 15); }
int ChoiceHighlightBackground(Console& con) { return ByDisplay(con, 7, 0); }
int ChoiceForeground(Console&) { return 7; }
int ChoiceBackground(Console& con) { return ByDisplay(con, 1, 0); }

void ErrorBeep() { platform::CurrentDevice().Beep(); }

}  // namespace console
