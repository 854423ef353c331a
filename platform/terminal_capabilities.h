#pragma once
// What the terminal can do, from its terminfo entry (the TERM setting):
// only what decides a choice.  Every sequence sent is one that every
// terminal able to address its cursor speaks.
#include <string>

namespace platform {

struct TerminalCapabilities {
  bool known = false;              // TERM has a terminfo entry
  int colours = 0;                 // colors
  bool back_colour_erase = false;  // bce: erasing fills with the current background
  bool erase_characters = false;   // ech: a count of cells erased in place
  bool repeat = false;             // rep: the last character repeated a count of times
  bool addressable = true;         // cup, and no hardcopy terminal
};

TerminalCapabilities ReadCapabilities(const std::string& term);

}  // namespace platform
