// The Console386 console on arbitrary host bytes, writing into the real
// display model. The first byte chooses settings (bit 0 NULs dropped, bit 1
// no autowrap, bit 2 no autoscroll, bit 3 a small custom screen, bit 4 a
// printer that refuses, bit 5 the erase at cursor home) and the second the
// size of the pieces the rest is fed in. After every piece the terminal's
// geometry must be sound and agree with the display's, the kernel's cursor
// must be where the terminal's is, and the printer must be open only while
// glyph mode counts it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console386/console386ex.h"
#include "console386/console386module.h"
#include "framework/propertydef.h"
#include "fuzzfail.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::console386::Console386;
using ql::console386::TEmuConsole386Properties;

void Choose(ql::testing::EmulationHarness& harness, uint8_t settings) {
  auto& terminal = static_cast<ql::console386::Console386Ex&>(harness.Emulation());
  terminal.EnableNulls = (settings & 0x01) == 0;
  terminal.AutoWrap = (settings & 0x02) == 0;
  terminal.AutoScroll = (settings & 0x04) == 0;
  terminal.ClearScreenOnCursorHome = (settings & 0x20) != 0;
  terminal.CustomHeight = 5;
  terminal.CustomWidth = 21;
  harness.Kernel().printerRefuses = (settings & 0x10) != 0;
  // The write of the group applies them.
  const bool custom = (settings & 0x08) != 0;
  harness.Session().PropertySets().SetValue(u"CustomMode", kPropBoolean, &custom);
}

void Check(const Console386& terminal, const ql::testing::EmulationHarness& harness) {
  if (terminal.Rows() < TEmuConsole386Properties::kMinCustomHeight + 1 ||
      terminal.Rows() > TEmuConsole386Properties::kMaxCustomHeight + 1)
    Fail("rows outside the limits");
  if (terminal.Columns() < TEmuConsole386Properties::kMinCustomWidth ||
      terminal.Columns() > TEmuConsole386Properties::kMaxCustomWidth)
    Fail("columns outside the limits");
  if (harness.Rows() != std::max(terminal.Rows(), Console386::kStandardRows) ||
      harness.Columns() != terminal.Columns())
    Fail("the display has another size");
  if (terminal.Row() < 0 || terminal.Row() >= terminal.Rows() || terminal.Column() < 0 ||
      terminal.Column() >= terminal.Columns())
    Fail("the cursor off the screen");
  if (harness.Cursor() != std::make_pair(terminal.Row(), terminal.Column())) Fail("the kernel's cursor elsewhere");
  if (terminal.PrinterCount() < 0) Fail("a negative printer count");
  if (terminal.PrinterOpen() && terminal.PrinterCount() == 0) Fail("the printer open without glyph mode's count");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::console386::Descriptor());
  ql::testing::EmulationHarness harness(module);
  Choose(harness, data[0]);
  const auto& terminal = static_cast<const Console386&>(harness.Emulation());
  const size_t piece = data[1] % 64 + 1;
  for (size_t at = 2; at < size; at += piece) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    if (harness.Session().DisplayString(data + at, length, 0) != static_cast<int32_t>(length))
      Fail("a piece not taken whole");
    Check(terminal, harness);
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
