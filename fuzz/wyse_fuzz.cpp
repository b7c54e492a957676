// The Wyse module on arbitrary host bytes, writing into the real display
// model. The first byte chooses settings (personality by its value modulo 3,
// bit 2 InputMode DBCS, bits 3-4 the status position, bit 5 a tall screen of
// 43 rows, bit 6 132 columns, bit 7 LocalEchoControl) and the second the
// size of the pieces the rest is fed in (its low six bits), so that
// sequences, key definitions and double-byte pairs arrive split across
// calls; its bit 6 presses the key a piece's first byte names after the
// piece, and its bit 7 starts in the transparent-print set (with a
// refusing printer when the first byte is odd). After every piece the poll
// notification paints the status row, and with key presses the Shift state
// follows the piece's second byte, repainting the label row. After every
// piece the geometry must agree with the display's, the
// cursor must lie on the page and the screen, the view on the page, each
// window on the screen, and the kernel's cursor must be where the
// terminal's is.
#include <algorithm>
#include <cstdint>

#include "api/moduleexports.h"
#include "emulbase/emulmodule.h"
#include "framework/propertydef.h"
#include "fuzzfail.h"
#include "testing/emulationharness.h"
#include "wyse/wyseex.h"
#include "wyse/wysemodule.h"
#include "wyse/wysesequences.h"

namespace ql::fuzz {

namespace {

using ql::wyse::Wyse;

void Set(ql::testing::EmulationHarness& harness, const char16_t* name, int32_t value) {
  harness.Session().PropertySets().SetValue(name, kPropInteger, &value);
}

void Choose(ql::testing::EmulationHarness& harness, uint8_t settings) {
  Set(harness, u"personality", settings % 3);
  Set(harness, u"InputMode", (settings & 0x04) ? 1 : 0);
  Set(harness, u"StatusPosition", (settings >> 3) & 3);
  if (settings & 0x20) Set(harness, u"ScreenHeight", 43);
  if (settings & 0x40) Set(harness, u"ScreenWidth", 132);
  if (settings & 0x80) Set(harness, u"LocalEchoControl", 1);
}

void Check(const Wyse& terminal, ql::testing::EmulationHarness& harness) {
  if (harness.Rows() != terminal.KernelRows() || harness.Columns() != terminal.ScreenCols())
    Fail("the display has another size");
  if (terminal.KernelRows() < terminal.ScreenRows() + 1 || terminal.KernelRows() > terminal.ScreenRows() + 2)
    Fail("kernel rows that do not fit the screen rows");
  if (terminal.CursorRow() < 0 || terminal.CursorRow() >= terminal.ScreenRows() || terminal.CursorCol() < 0 ||
      terminal.CursorCol() >= terminal.ScreenCols())
    Fail("the cursor off the screen");
  if (terminal.CursorLine() < 0 || terminal.CursorLine() >= terminal.PageLines(terminal.CurrentPage()))
    Fail("the cursor off the page");
  if (harness.Cursor() != std::make_pair(terminal.CursorRow() + terminal.DataRowOffset(), terminal.CursorCol()))
    Fail("the kernel's cursor elsewhere");
  if (terminal.PageCount() < 1 || terminal.PageCount() > Wyse::kMaxPages) Fail("a page count out of range");
  if (terminal.TopRow() < 0 || terminal.TopRow() + terminal.WindowRows() > std::max(terminal.PageLinesInUse(), terminal.WindowRows()))
    Fail("the view off the page");
  if (terminal.WindowTop() < 0 || terminal.WindowTop() + terminal.WindowRows() > terminal.ScreenRows())
    Fail("a window off the screen");
  if (terminal.CurrentPage() != terminal.WindowPage(terminal.ActiveWindow())) Fail("the window on another page");
  if (terminal.MonitorMode() != (harness.Session().CurrentSequenceTable() == ql::wyse::kMonitorSet))
    Fail("monitor mode without its sequence set");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::wyse::Descriptor());
  ql::testing::EmulationHarness harness(module);
  Choose(harness, data[0]);
  const auto& terminal = static_cast<const Wyse&>(harness.Emulation());
  const size_t piece = data[1] % 64 + 1;
  const bool pressKeys = (data[1] & 0x40) != 0;
  if (data[1] & 0x80) {
    harness.Kernel().printerRefuses = (data[0] & 1) != 0;
    harness.Session().SelectSequenceTable(ql::wyse::kTransparentPrintSet);
  }
  auto& emulation = static_cast<ql::wyse::WyseEx&>(harness.Emulation());
  uint32_t shiftState = 0;
  for (size_t at = 2; at < size; at += piece) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    if (harness.Session().DisplayString(data + at, length, 0) != static_cast<int32_t>(length))
      Fail("a piece not taken whole");
    Check(terminal, harness);
    emulation.PeriodicNotify(kEmNotifyPeriodic, 0, 0);
    if (pressKeys) {
      harness.PressKey(data[at] % 153);
      Check(terminal, harness);
      if (length > 1) {
        const uint32_t next = data[at + 1] & 1;
        emulation.ShiftStateChanged(shiftState, next, shiftState ^ next);
        shiftState = next;
      }
    }
    if (terminal.KernelRows() > 0 && emulation.StatusText().size() < static_cast<size_t>(terminal.ScreenCols()))
      Fail("a status text shorter than the row");
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
