#pragma once
// The refusal screen of the screens reserved to the person in charge.
namespace console {

// "*** User Not Logged On With System Password ***" until a key is pressed.
void RefusalScreen();

}  // namespace console
