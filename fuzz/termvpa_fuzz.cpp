// The ADDS Viewpoint on arbitrary host bytes, writing into the real display
// model: all three sequence tables (ESC U monitor mode, ESC 3 transparent
// print), the status line's user message collected after ESC F, key
// programming with ESC % and the chains it makes. The first byte chooses
// settings (bit 0 no end-of-line wrap, bit 1 LOOP, bit 2 the Wyse
// personality, bit 3 a printer that refuses) and the second the size of the
// pieces the rest is fed in. After every piece a key of a programmed entry
// is pressed and the periodic notification comes; sends and prints started
// by the host run to their end. Then the terminal's geometry must be sound
// and agree with the display's, and the kernel's cursor must be where the
// terminal's is.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "api/moduleexports.h"
#include "fuzzfail.h"
#include "termvpa/addsex.h"
#include "termvpa/addsmodule.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::termvpa::ADDS;
using ql::termvpa::TADDSProperties;

void Choose(ql::testing::EmulationHarness& harness, uint8_t settings) {
  auto& terminal = static_cast<ql::termvpa::ADDSEx&>(harness.Emulation());
  terminal.EOLWrap = (settings & 0x01) ? TADDSProperties::kStop : TADDSProperties::kWrap;
  terminal.AutoScroll = (settings & 0x02) ? TADDSProperties::kLoop : TADDSProperties::kScroll;
  terminal.Personality = (settings & 0x04) ? TADDSProperties::kWyse : TADDSProperties::kNative;
  harness.Kernel().printerRefuses = (settings & 0x08) != 0;
}

// Sends and prints step on the base's deferred hooks, a row each.
void RunTransfers(ql::testing::EmulationHarness& harness, const ADDS& terminal) {
  for (int32_t step = 0; step <= ADDS::kHostRows && terminal.TransferRunning(); ++step)
    harness.Session().DisplayString(nullptr, 0, 0);
  if (terminal.TransferRunning()) Fail("a transfer that does not end");
  if (!harness.Session().HostInputEnabled()) Fail("host input left paused");
}

void Check(const ADDS& terminal, const ql::testing::EmulationHarness& harness) {
  if (terminal.Rows() != ADDS::kHostRows) Fail("not 24 rows");
  if (terminal.Columns() != ADDS::kNarrowColumns && terminal.Columns() != ADDS::kWideColumns)
    Fail("neither 80 nor 132 columns");
  if (harness.Rows() != terminal.Rows() + 2 || harness.Columns() != terminal.Columns())
    Fail("the display has another size");
  if (terminal.Row() < 0 || terminal.Row() >= terminal.Rows() || terminal.Column() < 0 ||
      terminal.Column() >= terminal.Columns())
    Fail("the cursor off the screen");
  if (harness.Cursor() != std::make_pair(terminal.Row(), terminal.Column())) Fail("the kernel's cursor elsewhere");
  if (terminal.StatusText().size() != ADDS::kStatusWidth) Fail("the status text lost its width");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::termvpa::Descriptor());
  ql::testing::EmulationHarness harness(module);
  Choose(harness, data[0]);
  const auto& terminal = static_cast<const ADDS&>(harness.Emulation());
  const size_t piece = data[1] % 64 + 1;
  for (size_t at = 2; at < size;) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    const int32_t taken = harness.Session().DisplayString(data + at, length, 0);
    if (taken < 0 || taken > static_cast<int32_t>(length)) Fail("more taken than given");
    // Only a transfer pauses the host's data.
    if (taken < static_cast<int32_t>(length) && !terminal.TransferRunning()) Fail("a piece not taken whole");
    RunTransfers(harness, terminal);
    harness.PressKey(terminal.ProgrammedKey(data[at] % ql::termvpa::kProgrammedKeyCount).key);
    RunTransfers(harness, terminal);
    harness.Session().Notify(kEmNotifyPeriodic, 0, 0);
    Check(terminal, harness);
    at += static_cast<size_t>(taken);
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
