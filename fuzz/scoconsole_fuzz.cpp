// The SCO console on arbitrary host bytes, writing into the real display
// model, both sequence tables reached through transparent printing and the
// key definitions' next-character hook carried across calls. The first
// byte chooses settings (bit 0 no autowrap, bit 1 a small screen, bit 2 a
// printer that refuses, bit 3 control codes shown, bit 4 no ESC a
// printing, bit 5 no ESC z, bit 6 CR/LF line ends) and the second the size
// of the pieces the rest is fed in. After every piece the terminal's
// geometry must be sound and agree with the display's, the kernel's cursor
// must be where the terminal's is, the active table must be the one of the
// printing state, and print jobs must stay balanced.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "framework/propertydef.h"
#include "fuzzfail.h"
#include "scoconsole/scoconsoleex.h"
#include "scoconsole/scoconsolemodule.h"
#include "scoconsole/scoconsolesequences.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::scoconsole::ScoConsoleEmEx;
using ql::scoconsole::TScoConsoleProperties;

void Choose(ql::testing::EmulationHarness& harness, uint8_t settings) {
  auto& terminal = static_cast<ScoConsoleEmEx&>(harness.Emulation());
  if (settings & 0x02) {
    terminal.ScreenHeight = 7;
    terminal.ScreenWidth = 21;
  }
  harness.Kernel().printerRefuses = (settings & 0x04) != 0;
  terminal.DisableNonPrintChars = (settings & 0x08) == 0;
  terminal.TransPrintOn = (settings & 0x10) == 0;
  terminal.SpecialPrinting = (settings & 0x20) == 0;
  terminal.PrintLineTerm = (settings & 0x40) ? TScoConsoleProperties::kTermCrLf : TScoConsoleProperties::kTermNone;
  terminal.SendAnswerback = true;
  terminal.Answerback = u"ab";
  // The write of the group applies them, as a load does.
  const bool wrap = (settings & 0x01) == 0;
  harness.Session().PropertySets().SetValue(u"AutoWrap", kPropBoolean, &wrap);
}

void Check(const ScoConsoleEmEx& terminal, ql::testing::EmulationHarness& harness) {
  if (terminal.Rows() < TScoConsoleProperties::kMinHeight || terminal.Rows() > TScoConsoleProperties::kMaxHeight)
    Fail("rows outside the limits");
  if (terminal.Columns() < TScoConsoleProperties::kMinWidth || terminal.Columns() > TScoConsoleProperties::kMaxWidth)
    Fail("columns outside the limits");
  if (harness.Rows() != terminal.Rows() || harness.Columns() != terminal.Columns())
    Fail("the display has another size");
  if (terminal.Row() < 0 || terminal.Row() >= terminal.Rows() || terminal.Column() < 0 ||
      terminal.Column() >= terminal.Columns())
    Fail("the cursor off the screen");
  if (harness.Cursor() != std::make_pair(terminal.Row(), terminal.Column())) Fail("the kernel's cursor elsewhere");
  const int32_t table = terminal.TransparentPrinting() ? ql::scoconsole::kTransparentTable : ql::scoconsole::kNormalTable;
  if (harness.Session().CurrentSequenceTable() != table) Fail("the table of another printing state");
  if (terminal.TransparentPrinting() && !terminal.PrintJobOpen()) Fail("transparent printing without a job");
  const auto opens = static_cast<int32_t>(harness.Kernel().printOpens.size());
  const int32_t open = opens - harness.Kernel().printCloses;
  if (open != (terminal.PrintJobOpen() ? 1 : 0)) Fail("print jobs opened and closed out of balance");
  if (terminal.keyDefinition.Text().size() > ScoConsoleEmEx::kKeyDefinitionUnits) Fail("a key definition too long");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::scoconsole::Descriptor());
  ql::testing::EmulationHarness harness(module);
  Choose(harness, data[0]);
  const auto& terminal = static_cast<const ScoConsoleEmEx&>(harness.Emulation());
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
