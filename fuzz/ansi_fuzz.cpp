// The ANSI console on arbitrary host bytes, writing into the real display
// model. The first byte chooses settings (bit 0 MapSingle, bit 1 insert
// mode, bit 2 gaps in underlines, bit 3 a small custom screen, bit 4 a
// printer that refuses, bit 5 no autowrap) and the second the size of the
// pieces the rest is fed in. After every piece the terminal's geometry must
// be sound and agree with the display's, and the kernel's cursor must be
// where the terminal's is.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ansi/ansiex.h"
#include "ansi/ansimodule.h"
#include "framework/propertydef.h"
#include "fuzzfail.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

void Choose(ql::testing::EmulationHarness& harness, uint8_t settings) {
  auto& terminal = static_cast<ql::ansi::AnsiEx&>(harness.Emulation());
  terminal.MapSingle = (settings & 0x01) != 0;
  terminal.InsertOverstrike =
      (settings & 0x02) ? ql::ansi::TAnsiProperties::kInsert : ql::ansi::TAnsiProperties::kOvertype;
  terminal.NoGapsInUnderlines = (settings & 0x04) == 0;
  terminal.CustomHeight = 7;
  terminal.CustomWidth = 21;
  terminal.AutoWrap = (settings & 0x20) == 0;
  harness.Kernel().printerRefuses = (settings & 0x10) != 0;
  // The write of the group applies them.
  const bool custom = (settings & 0x08) != 0;
  harness.Session().PropertySets().SetValue(u"CustomMode", kPropBoolean, &custom);
}

void Check(const ql::ansi::Ansi& terminal, const ql::testing::EmulationHarness& harness) {
  if (terminal.Rows() < ql::ansi::TAnsiProperties::kMinCustomHeight ||
      terminal.Rows() > ql::ansi::TAnsiProperties::kMaxCustomHeight)
    Fail("rows outside the limits");
  if (terminal.Columns() < ql::ansi::TAnsiProperties::kMinCustomWidth ||
      terminal.Columns() > ql::ansi::TAnsiProperties::kMaxCustomWidth)
    Fail("columns outside the limits");
  if (harness.Rows() != terminal.Rows() || harness.Columns() != terminal.Columns())
    Fail("the display has another size");
  if (terminal.Row() < 0 || terminal.Row() >= terminal.Rows() || terminal.Column() < 0 ||
      terminal.Column() >= terminal.Columns())
    Fail("the cursor off the screen");
  if (harness.Cursor() != std::make_pair(terminal.Row(), terminal.Column())) Fail("the kernel's cursor elsewhere");
  if (terminal.WrapPending() && terminal.Column() != terminal.Columns() - 1) Fail("a wrap pending off the last column");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::ansi::Descriptor());
  ql::testing::EmulationHarness harness(module);
  Choose(harness, data[0]);
  const auto& terminal = static_cast<const ql::ansi::Ansi&>(harness.Emulation());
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
