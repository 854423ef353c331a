// Whatever DIARY_PRINTER holds, reading it never crashes, a command is
// exactly a setting that starts with "|", and the destination names the
// setting it came from.  Only the reading is fuzzed: no command is run.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/printer_port.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view setting(reinterpret_cast<const char*>(data), size);
  const platform::PrinterDestination d = platform::PrinterDestination::Parse(setting);
  using Kind = platform::PrinterDestination::Kind;
  if ((d.kind == Kind::Command) != setting.starts_with('|')) std::abort();
  const std::string expected = setting.empty() ? std::string(platform::kDefaultPrinterFile) : std::string(setting);
  if (d.Name() != expected) std::abort();
  const platform::PrinterDestination again = platform::PrinterDestination::Parse(d.Name());
  if (again.kind != d.kind || again.target != d.target) std::abort();
  return 0;
}
