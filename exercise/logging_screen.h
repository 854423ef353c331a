#pragma once
#include "records/session.h"

namespace exercise {

// LOG IN EXERCISES: entries one after the other, each worked out, confirmed
// and stored in date order.
void LoggingScreen(const records::Session& session);

}  // namespace exercise
