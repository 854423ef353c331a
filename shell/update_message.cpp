/*
 * Turns an update's outcome into a message, and shows none when the outcome's text is empty.
 */
#include "shell/update_message.h"

#include <string>

#include "console/field_message.h"
#include "records/whole_records.h"

namespace shell {

void TellOutcome(console::Console& con, exercise::UpdateOutcome outcome, int user_id) {
  const std::string text = exercise::OutcomeText(outcome, user_id);
  if (!text.empty()) console::FieldMessage(con, 25, text);
}

// True means the check of the user's records failed; a whole user gets no message.
bool TellIfDamaged(console::Console& con, records::Store& store, int user_id) {
  if (records::UserLooksWhole(store, user_id)) return false;
  TellOutcome(con, exercise::UpdateOutcome::kUserDamaged, user_id);
  return true;
}

}  // namespace shell
