#include "addsharness.h"

#include "api/moduleexports.h"

namespace ql::termvpa::test {

std::string AddsHarness::Screen() const {
  std::string screen;
  for (int32_t row = 0; row < Terminal().Rows(); ++row) screen += Line(row) + "\n";
  return screen;
}

void AddsHarness::RunTransfers() {
  for (int32_t step = 0; step <= ADDS::kHostRows && Terminal().TransferRunning(); ++step) Feed("");
}

void AddsHarness::Tick() { Session().Notify(kEmNotifyPeriodic, 0, 0); }

}  // namespace ql::termvpa::test
