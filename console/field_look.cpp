#include "console/field_look.h"

#include "console/screen.h"
#include "platform/device.h"

namespace console {

int FieldForeground() { return ByDisplay(1, 0); }
int FieldBackground() { return 7; }
int MessageForeground() { return ByDisplay(12, 15); }
int MessageBackground() { return 0; }
int ChoiceHighlightForeground() { return ByDisplay(1, 15); }
int ChoiceHighlightBackground() { return ByDisplay(7, 0); }
int ChoiceForeground() { return 7; }
int ChoiceBackground() { return ByDisplay(1, 0); }

void ErrorBeep() { platform::CurrentDevice().Beep(); }

}  // namespace console
