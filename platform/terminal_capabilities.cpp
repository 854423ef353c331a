#include "platform/terminal_capabilities.h"

// The terminfo library of ncurses, without the curses part.  Its header
// defines many short macros, so it is included here and nowhere else.
#include <term.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

namespace {

bool Present(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<const char*>(-1);
}

}  // namespace

TerminalCapabilities ReadCapabilities(const std::string& term) {
  TerminalCapabilities caps;
  if (term.empty()) {
    caps.addressable = false;
    return caps;
  }
  int error = 0;
  if (::setupterm(term.c_str(), STDOUT_FILENO, &error) != 0) return caps;  // no entry: judged by the name
  caps.known = true;
  caps.colours = std::max(0, ::tigetnum(const_cast<char*>("colors")));
  caps.back_colour_erase = ::tigetflag(const_cast<char*>("bce")) > 0;
  caps.erase_characters = Present(::tigetstr(const_cast<char*>("ech")));
  caps.repeat = Present(::tigetstr(const_cast<char*>("rep")));
  caps.addressable = Present(::tigetstr(const_cast<char*>("cup"))) && ::tigetflag(const_cast<char*>("hc")) <= 0;
  ::del_curterm(cur_term);
  return caps;
}

}  // namespace platform
