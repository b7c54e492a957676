// The Prime25 on arbitrary host bytes, writing into the real display model:
// all three sequence tables (ESC U limited mode, ESC 3 transparent print),
// the status message taken on the next-character hook after ESC F, the
// labels and host-programmed keys of ESC z. The first byte chooses the
// settings (bit 0 no auto wrap, bits 1-2 the scroll mode, bit 3 a printer
// that refuses, bit 4 a custom 6 x 20 screen, bit 5 132 columns, bit 6
// Shift and a function key after each piece) and the second the size of
// the pieces the rest is fed in. After every piece the periodic
// notification comes; then the markers must be sorted, one a cell and
// inside the screen, the cursor inside it and where the kernel's is, and
// the display two rows taller than the text, and no cell protected past
// the terminal's bound of protected cells. Without keys, a second
// session given the same bytes in one piece must end with the same text
// and label rows, cursor, answers and printout: what the display shows
// does not depend on how the host's data was split (a marker's repaint
// waits for the end of each piece).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "api/moduleexports.h"
#include "framework/propertydef.h"
#include "fuzzfail.h"
#include "prime25/prime25ex.h"
#include "prime25/prime25module.h"
#include "prime25/prime25sequences.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::prime25::Prime25;

void Set(ql::testing::EmulationHarness& harness, const char16_t* name, int32_t value) {
  harness.Session().PropertySets().SetValue(name, kPropInteger, &value);
}

void Choose(ql::testing::EmulationHarness& harness, uint8_t settings) {
  Set(harness, u"AutoWrap", (settings & 0x01) ? 0 : 1);
  Set(harness, u"AutoScroll", (settings >> 1) & 0x03);
  harness.Kernel().printerRefuses = (settings & 0x08) != 0;
  if (settings & 0x10) {
    Set(harness, u"CustomHeight", 6);
    Set(harness, u"CustomWidth", 20);
    Set(harness, u"ScreenMode", 0);
  } else if (settings & 0x20) {
    Set(harness, u"ScreenMode", 132);
  }
}

void Check(const Prime25& terminal, const ql::testing::EmulationHarness& harness) {
  const int32_t cells = terminal.Rows() * terminal.Columns();
  if (terminal.Rows() < 6 || terminal.Rows() > Prime25::kMaxRows || terminal.Columns() < 20 ||
      terminal.Columns() > Prime25::kMaxColumns)
    Fail("a screen size out of range");
  if (harness.Rows() != terminal.Rows() + 2 || harness.Columns() != terminal.Columns())
    Fail("the display has another size");
  int32_t previous = -1;
  for (const ql::prime25::AttributeMarker& marker : terminal.Markers()) {
    if (marker.position <= previous) Fail("markers out of order or two in a cell");
    if (marker.position >= cells) Fail("a marker outside the screen");
    if (marker.code > 31) Fail("a marker code beyond 31");
    previous = marker.position;
  }
  if (static_cast<int32_t>(terminal.Markers().size()) > terminal.MarkerCapacity()) Fail("more markers than room");
  if (terminal.CursorRow() < 0 || terminal.CursorRow() >= terminal.Rows() || terminal.CursorColumn() < 0 ||
      terminal.CursorColumn() >= terminal.Columns())
    Fail("the cursor off the screen");
  if (terminal.CursorPosition() != terminal.CursorRow() * terminal.Columns() + terminal.CursorColumn())
    Fail("the cursor's position disagrees with its row and column");
  if (harness.Cursor() != std::make_pair(terminal.CursorRow(), terminal.CursorColumn()))
    Fail("the kernel's cursor elsewhere");
  const int32_t table = harness.Session().CurrentSequenceTable();
  if (table < ql::prime25::kMainTable || table > ql::prime25::kTransparentPrintTable)
    Fail("a sequence table the module has not");
  if (terminal.TransparentPrint() && terminal.PrinterOpenCount() != 1) Fail("transparent print without a printer");
  if (terminal.RepaintPending()) Fail("a marker's repaint left for after the host's data");
  for (int32_t cell = terminal.ProtectedEnd(); cell < cells; ++cell)
    if (terminal.IsProtected(cell)) Fail("a protected cell past the bound of protected cells");
}

// The text rows and the label row, cell by cell.
void CheckSameScreen(const ql::testing::EmulationHarness& split, const ql::testing::EmulationHarness& whole,
                     int32_t textRows) {
  if (split.Rows() != whole.Rows() || split.Columns() != whole.Columns()) Fail("split data gave another size");
  for (int32_t row = 0; row <= textRows; ++row)
    for (int32_t column = 0; column < split.Columns(); ++column) {
      if (split.Char(row, column) != whole.Char(row, column)) Fail("split data shows another character");
      if (!(split.Attr(row, column) == whole.Attr(row, column))) Fail("split data shows another attribute");
    }
  if (split.Cursor() != whole.Cursor()) Fail("split data left the cursor elsewhere");
  if (split.Sent() != whole.Sent()) Fail("split data answered otherwise");
  if (split.Printed() != whole.Printed()) Fail("split data printed otherwise");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::prime25::Descriptor());
  ql::testing::EmulationHarness harness(module);
  Choose(harness, data[0]);
  const bool pressKeys = (data[0] & 0x40) != 0;
  const auto& terminal = static_cast<const Prime25&>(harness.Emulation());
  const size_t piece = data[1] % 64 + 1;
  for (size_t at = 2; at < size; at += piece) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    if (harness.Session().DisplayString(data + at, length, 0) != static_cast<int32_t>(length))
      Fail("a piece not taken whole");
    if (pressKeys) {
      harness.PressPcKey(0x10, kNoCharacter, data[at] & 0x09);
      harness.PressKey(ql::prime25::kKeyF1 + data[at] % 32);
    }
    harness.Session().Notify(kEmNotifyPeriodic, 0, 0);
    Check(terminal, harness);
  }
  if (pressKeys) return 0;
  ql::testing::EmulationHarness whole(module);
  Choose(whole, data[0]);
  whole.Session().DisplayString(data + 2, static_cast<uint32_t>(size - 2), 0);
  CheckSameScreen(harness, whole, terminal.Rows());
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
