#pragma once
// A printout shown on the screen exactly as it would be printed, page by
// page: the text on the rows above the last, code page 437 drawn as on the
// screen, and on the last row where the view stands and its keys.  Up and
// Down move a line, PgDn and PgUp a printed page, Home and End to the first
// and last page, Left and Right along lines wider than the screen, the
// mouse wheel as Up and Down; "/" searches forward for a text typed on the
// last row and n searches again; P sends the printout, as one job, to the
// destination the setting names (screen:DEST).  Esc or the right button
// goes back, with the screen as it was.
#include <string>

#include "console/console.h"
#include "platform/printer_port.h"

namespace printing {

void ViewPrintout(console::Console& con, const platform::Printout& printout, const std::string& send_to);

}  // namespace printing
