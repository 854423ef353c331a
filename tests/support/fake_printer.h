#pragma once
// A printer whose status the test chooses and which keeps what was printed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/printer_port.h"

namespace testing_support {

class FakePrinter final : public platform::PrinterPort {
 public:
  FakePrinter() { platform::SetPrinter(this); }
  ~FakePrinter() override { platform::SetPrinter(nullptr); }
  FakePrinter(const FakePrinter&) = delete;
  FakePrinter& operator=(const FakePrinter&) = delete;

  std::uint8_t status = platform::printer_status::kReady;
  std::string printed;
  int jobs = 0;
  std::uint8_t StatusByte() override { return status; }
  std::function<void()> on_write;  // called before each write
  void Send(std::string_view bytes) override {
    if (on_write) on_write();
    printed += bytes;
  }
  void Finish() override { ++jobs; }
  // What the printer tells of itself; empty: nothing.
  std::string where;
  bool command = false;
  std::string reason;  // while the status is not ready
  std::string Where() const override { return where; }
  bool ToCommand() const override { return command; }
  std::string NotReadyReason() const override { return status == platform::printer_status::kReady ? "" : reason; }
};

}  // namespace testing_support
