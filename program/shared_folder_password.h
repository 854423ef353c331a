#pragma once
// The system password before a program that is not the diary reads a
// folder shared by accounts: installed set-group-ID, labels and the tools
// would otherwise hand any account every name, address and history.
#include <string_view>

namespace program {

// True at once in a folder of one's own; in a shared one, when the system
// password is typed on the terminal (never given as an argument), three
// tries, each judged only when the folder's failure count lets it (the wait
// counted down on standard error).  False after a message on standard
// error: nothing may be read.
bool SystemPasswordGiven(std::string_view program);

}  // namespace program
