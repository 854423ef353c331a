#include "shell/update_waiting.h"

#include <string>

#include "console/key_reader.h"
#include "console/screen.h"
#include "console/text_writer.h"
#include "platform/device.h"
#include "records/folder_locks.h"

namespace shell {

namespace {

constexpr int kRow = 25;
constexpr int kLookAgainMs = 100;
constexpr std::string_view kWaiting = "Waiting for another user...  (Esc gives up)";

bool shown = false;

bool WaitAMoment() {
  if (!shown) {
    console::WriteAt(1, kRow, 15, console::ByDisplay(4, 0), std::string(kWaiting));
    shown = true;
  }
  if (platform::CurrentDevice().WaitForInputFor(kLookAgainMs)) return console::ReadKeyCode() != console::key::kEsc;
  return true;
}

void WaitEnded() {
  if (!shown) return;
  console::WriteAt(1, kRow, 7, console::ByDisplay(1, 0), std::string(80, ' '));
  shown = false;
}

}  // namespace

void InstallUpdateWaiting() { records::SetUpdateWaiting({WaitAMoment, WaitEnded}); }

}  // namespace shell
