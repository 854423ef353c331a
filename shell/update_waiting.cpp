/*
 * Gives the records layer two callbacks for an update held up by another user: one shows a status
 * line and lets Esc end the wait, the other removes that line, and the shown flag keeps both in
 * step.
 */
#include "shell/update_waiting.h"

#include <string>

#include "console/key_reader.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "console/text_writer.h"
#include "platform/device.h"
#include "records/folder_locks.h"

namespace shell {

namespace {

constexpr int kLookAgainMs = 100;
constexpr std::string_view kWaiting = "Waiting for another user...  (Esc gives up)";

bool shown = false;

bool WaitAMoment() {
  if (!shown) {
    console::SetStatus(console::StatusKind::kWaiting, std::string(kWaiting));
    shown = true;
  }
  // Keys other than Esc are swallowed and waiting goes on.
  if (platform::CurrentDevice().WaitForInputFor(kLookAgainMs)) return console::ReadKeyCode() != console::key::kEsc;
  return true;
}

void WaitEnded() {
  if (!shown) return;
  console::ClearStatus(console::StatusKind::kWaiting);
  shown = false;
}

}  // namespace

void InstallUpdateWaiting() { records::SetUpdateWaiting({WaitAMoment, WaitEnded}); }

}  // namespace shell
