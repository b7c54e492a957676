// The one-second timer of each printer session, on the real message queue.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/messages.h"
#include "prt3287session.h"

namespace ql::ibm3270::test {
namespace {

// Dispatches the thread's messages until the condition holds or a minute
// passes.
template <typename Condition>
bool PumpUntil(Condition done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    PumpMessages(10);
  }
  return true;
}

TEST(PrinterTimer, TwoSessionsTickOnTheirOwnAndClosingTheFirstKeepsTheSecond) {
  auto first = std::make_unique<PrinterSession>();
  PrinterSession second;
  for (PrinterSession* s : {first.get(), &second}) {
    s->Printer().PrinterSettings().timeOut = 600;
    s->Packet("F5 C3", 1);
  }
  ASSERT_TRUE(PumpUntil([&] { return first->Printer().FlushCountdown() < 600 && second.Printer().FlushCountdown() < 600; }));
  first.reset();
  const int32_t before = second.Printer().FlushCountdown();
  EXPECT_TRUE(PumpUntil([&] { return second.Printer().FlushCountdown() < before; }));
}

}  // namespace
}  // namespace ql::ibm3270::test
