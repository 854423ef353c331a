#include "console/console_state.h"

namespace console {

namespace {
ConsoleState stand_in;
ConsoleState* current = &stand_in;
}  // namespace

ConsoleState& RunState() { return *current; }

void UseRunState(ConsoleState* state) { current = state != nullptr ? state : &stand_in; }

}  // namespace console
