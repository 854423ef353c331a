#include "program/update_waiting.h"

#include <memory>
#include <string>
#include <string_view>

#include "console/key_reader.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "console/text_writer.h"
#include "platform/device.h"
#include "records/lock_holder.h"

namespace program {

namespace {

constexpr int kLookAgainMs = 100;
constexpr std::string_view kWaiting = "Waiting for another user...  (Esc gives up)";

}  // namespace

records::UpdateWaiting PersonWaiting(console::Console& con) {
  // Whether the line is up, shared by the two calls of one wait.
  auto shown = std::make_shared<bool>(false);
  return {[shown, &con](std::string_view lock_file) {
            if (!*shown) {
              // Whose change it is, so that a process left stopped can be found.
              std::string text(kWaiting);
              if (const std::string who = records::LockHolderText(lock_file); !who.empty()) text += "  " + who;
              console::SetStatus(con, console::StatusKind::kWaiting, std::move(text));
              *shown = true;
            }
            if (platform::CurrentDevice().WaitForInputFor(kLookAgainMs)) {
              return console::ReadKeyCode(con) != console::key::kEsc;
            }
            return true;
          },
          [shown, &con] {
            if (!*shown) return;
            console::ClearStatus(con, console::StatusKind::kWaiting);
            *shown = false;
          }};
}

}  // namespace program
