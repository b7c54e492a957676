// A transfer that runs a step a deferred hook, on a small emulation: "ESC
// s" starts three steps to the host (each sends its number), "ESC p"
// three to the printer (each counted), "ESC r" asks for host input back, a
// reset cancels. The session's polls are EmDisplayStr calls without data.
#include "emulbase/steppedtransfer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "api/eventflags.h"
#include "api/moduleexports.h"
#include "emulbase/moduledescriptor.h"
#include "framework/kernelerrors.h"
#include "testing/emulationharness.h"
#include "textloademulation.h"

namespace ql::emulbase::test {
namespace {

// The text-load emulation's empty life cycle and shown text, with the
// transfers.
class StepsEmulation : public TextLoadEmulation {
 public:
  explicit StepsEmulation(EmulSession& session) : TextLoadEmulation(session) {}

  void Reset(uint64_t, uint64_t, uint64_t) override { transfer.Cancel(); }

  void OnSend() { refused += transfer.Start<&StepsEmulation::HostStep>(SteppedTransfer::Destination::kHost) ? 0 : 1; }
  void OnPrint() {
    refused += transfer.Start<&StepsEmulation::PrinterStep>(SteppedTransfer::Destination::kPrinter) ? 0 : 1;
  }
  void OnResume() { transfer.ResumeHostInput(); }

  void HostStep() {
    const char16_t digit = static_cast<char16_t>(u'1' + steps++);
    Session().SendRaw(&digit, 1, EmulSession::kSourceAnswer);
    Continue();
  }
  void PrinterStep() {
    ++steps;
    Continue();
  }
  void Continue() {
    if (steps % 3 != 0)
      transfer.Next();
    else
      transfer.End();
  }

  SteppedTransfer transfer{Session()};
  int32_t steps = 0;
  int32_t refused = 0;
};

enum : uint16_t { kSend, kPrint, kResume };

constexpr SequencePattern kPatterns[] = {{"ESC s", kSend}, {"ESC p", kPrint}, {"ESC r", kResume}};
constexpr SequenceTableSource kTables[] = {{kPatterns, PrintableRange(0x20, 0x7E)}};
constexpr DispatchEntry kDispatch[] = {{kSend, Control<&StepsEmulation::OnSend>},
                                       {kPrint, Control<&StepsEmulation::OnPrint>},
                                       {kResume, Control<&StepsEmulation::OnResume>}};

const EmModuleDescriptor& StepsDescriptor() {
  static const EmModuleDescriptor descriptor{
      .ShortName = u"steps",
      .ModuleName = u"STEPS",
      .EmSwitchWriteText = true,
      .EmSequenceTables = kTables,
      .EmDispatchTable = kDispatch,
      .Description = {.name = u"Stepped transfers", .defaultTabs = {}},
      .CreateEmulation = &CreateEmulationOf<StepsEmulation>,
  };
  return descriptor;
}

class SteppedTransferTest : public ::testing::Test {
 protected:
  StepsEmulation& Steps() { return static_cast<StepsEmulation&>(harness_.Emulation()); }
  void Poll() { harness_.Feed(""); }
  bool HostInput() { return harness_.Kernel().eventFlags[kEventFlagHostInput] != 0; }

  ql::testing::EmulationHarness harness_{StepsDescriptor()};
};

// The start pauses host input at once: the bytes after "ESC s" wait for
// the transfer's end.
TEST_F(SteppedTransferTest, ThreeHostStepsOnThreePolls) {
  EXPECT_EQ(harness_.Session().DisplayString(reinterpret_cast<const uint8_t*>("\x1bsabc"), 5, 0), 2);
  EXPECT_FALSE(HostInput());
  EXPECT_EQ(harness_.Sent(), "");
  const char* sent[] = {"1", "12", "123"};
  for (const char* expected : sent) {
    Poll();
    EXPECT_EQ(harness_.Sent(), expected);
  }
  EXPECT_TRUE(HostInput());
  EXPECT_FALSE(Steps().transfer.Running());
  Poll();
  EXPECT_EQ(harness_.Sent(), "123");
  harness_.Feed("abc");
  EXPECT_EQ(Steps().shown, u"abc");
}

// Host steps wait while the host's output is held (a send the kernel
// queued, until it reports the output sent); printer steps do not.
struct HoldCase {
  const char* name;
  const char* start;
  // The steps made by the polls while the output is held.
  int32_t heldSteps;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class SteppedTransferHoldTest : public SteppedTransferTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(SteppedTransferHoldTest, HostStepsWaitForHeldOutput) {
  harness_.Kernel().sendResult = TE_QUEUED;
  harness_.Session().SendRaw(u"x", 1, EmulSession::kSourceAnswer);
  ASSERT_TRUE(harness_.Session().OutputPending());
  harness_.Feed(GetParam().start);
  Poll();
  Poll();
  EXPECT_EQ(Steps().steps, GetParam().heldSteps);
  harness_.Session().Notify(kEmNotifyOutputSent, 0, 0);
  harness_.Kernel().sendResult = TE_OK;
  for (int32_t poll = 0; poll < 10 && Steps().transfer.Running(); ++poll) Poll();
  EXPECT_EQ(Steps().steps, 3);
  EXPECT_TRUE(HostInput());
}

INSTANTIATE_TEST_SUITE_P(Destinations, SteppedTransferHoldTest,
                         ::testing::Values(HoldCase{"ToTheHost", "\x1bs", 0}, HoldCase{"ToThePrinter", "\x1bp", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SteppedTransferTest, OnlyOneRunsAtATime) {
  harness_.Feed("\x1bs");
  // Host input is paused: the second start is the emulation's own call.
  Steps().OnPrint();
  EXPECT_EQ(Steps().refused, 1);
  EXPECT_EQ(Steps().transfer.Target(), SteppedTransfer::Destination::kHost);
  Poll();
  Poll();
  Poll();
  EXPECT_EQ(harness_.Sent(), "123");
  Steps().OnPrint();
  EXPECT_EQ(Steps().refused, 1);
  EXPECT_EQ(Steps().transfer.Target(), SteppedTransfer::Destination::kPrinter);
}

// Host input stays paused while the transfer runs, whoever asks for it.
TEST_F(SteppedTransferTest, HostInputStaysPausedWhileItRuns) {
  harness_.Feed("\x1bs");
  Steps().OnResume();
  EXPECT_FALSE(HostInput());
  Steps().transfer.End();
  harness_.Session().EventEnable(kEventFlagHostInput, 0);
  Steps().OnResume();
  EXPECT_TRUE(HostInput());
}

// A reset ends the transfer where it stands: no step waits, host input is
// back, and a new transfer may start.
TEST_F(SteppedTransferTest, AResetCancels) {
  harness_.Feed("\x1bs");
  Poll();
  EXPECT_EQ(harness_.Sent(), "1");
  harness_.Session().Reset(0, 0, 0);
  EXPECT_FALSE(Steps().transfer.Running());
  EXPECT_TRUE(HostInput());
  Poll();
  EXPECT_EQ(harness_.Sent(), "1");
  EXPECT_EQ(harness_.Kernel().eventFlags[kEventFlagEmptyDelivery], 0) << "no poll is asked for";
  harness_.Feed("\x1bs");
  EXPECT_TRUE(Steps().transfer.Running());
}

}  // namespace
}  // namespace ql::emulbase::test
