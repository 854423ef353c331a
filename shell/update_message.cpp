#include "shell/update_message.h"

#include "console/field_message.h"

namespace shell {

void TellOutcome(console::Console& con, exercise::UpdateOutcome outcome) {
  const std::string_view text = exercise::OutcomeText(outcome);
  if (!text.empty()) console::FieldMessage(con, 25, text);
}

}  // namespace shell
