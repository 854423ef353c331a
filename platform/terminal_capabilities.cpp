#include "platform/terminal_capabilities.h"

// The terminfo library of ncurses, without the curses part.  Its header
// defines many short macros, so it is included here and nowhere else.
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "platform/diary_group.h"

namespace platform {

namespace {

bool Present(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<const char*>(-1);
}

// The longest TERM looked up: real entry names are far shorter.
constexpr std::size_t kLongestName = 64;

// An entry's name, never a path: letters, digits, '.', '_', '+' and '-',
// not starting with '.'.
bool PlainEntryName(std::string_view term) {
  if (term.empty() || term.size() > kLongestName || term[0] == '.') return false;
  return std::all_of(term.begin(), term.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '+' || c == '-';
  });
}

}  // namespace

TerminalCapabilities ReadCapabilities(const std::string& term) {
  TerminalCapabilities caps;
  if (term.empty()) {
    caps.addressable = false;
    return caps;
  }
  if (!PlainEntryName(term)) return caps;  // as a name without an entry
  int error = 0;
  {
    // Set-group-ID, the library reads only the system's entries while the
    // effective group differs from the real one: never ~/.terminfo or a
    // TERMINFO a person set.
    const GroupScope group;
    if (::setupterm(term.c_str(), STDOUT_FILENO, &error) != 0) return caps;  // no entry: judged by the name
  }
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
