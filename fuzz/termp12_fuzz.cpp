// The P12 on arbitrary host bytes, writing into the real display model:
// the three modes' tables and the printer, handshake, status-text and
// key-load tables they lead to, the host key definitions taken on the
// next-character hook and the MF40 function-key load. The first byte
// chooses the start (its value modulo 3 the mode; bit 2 132 columns, bit 3
// a printer that refuses, bit 4 the space as the blank, bit 5 a function
// key and a typed character after each piece) and the second the size of
// the pieces the rest is fed in. After every piece the periodic
// notification comes (with the clock moved on, so the handshake's timer
// runs); then the screen must be 24 or 25 rows of 80 or 132 columns over
// the status line, whose cells the cell flags hold whole, the status
// column within the status flags, the cursor inside the screen and where
// the kernel's is, and the current table one of the module's.
#include <algorithm>
#include <cstdint>

#include "api/moduleexports.h"
#include "framework/propertydef.h"
#include "fuzzfail.h"
#include "platform/ticks.h"
#include "termp12/termp12ex.h"
#include "termp12/termp12module.h"
#include "termp12/termp12sequences.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::termp12::TermP12;

void Set(ql::testing::EmulationHarness& harness, const char16_t* name, int32_t value) {
  harness.Session().PropertySets().SetValue(name, kPropInteger, &value);
}

void Check(const TermP12& terminal, const ql::testing::EmulationHarness& harness) {
  const int32_t rows = terminal.Rows();
  const int32_t columns = terminal.Columns();
  if ((rows != 24 && rows != TermP12::kMaxRows) || (columns != TermP12::kNarrow && columns != TermP12::kWide))
    Fail("a screen size out of range");
  if (terminal.CellFlags().size() != TermP12::kCells) Fail("the cell flags resized");
  if (static_cast<size_t>(rows * columns) > terminal.CellFlags().size()) Fail("cells past the cell flags");
  if (terminal.StatusColumn() < 0 || terminal.StatusColumn() > TermP12::kMaxColumns)
    Fail("a status column past its flags");
  if (terminal.StatusWidth() != columns - 7) Fail("the status width disagrees with the columns");
  if (harness.Rows() != rows + 1 || harness.Columns() != columns) Fail("the display has another size");
  if (terminal.Row() < 0 || terminal.Row() >= rows || terminal.Column() < 0 || terminal.Column() >= columns)
    Fail("the cursor off the screen");
  if (harness.Cursor() != std::make_pair(terminal.Row(), terminal.Column())) Fail("the kernel's cursor elsewhere");
  if (terminal.RegionTop() < 0 || terminal.RegionHeight() < 1 || terminal.RegionTop() + terminal.RegionHeight() > rows)
    Fail("a region outside the screen");
  const int32_t table = harness.Session().CurrentSequenceTable();
  if (table < 0 || table >= ql::termp12::kTableCount) Fail("a sequence table the module has not");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::termp12::Descriptor());
  ql::testing::EmulationHarness harness(module);
  const uint8_t settings = data[0];
  harness.Kernel().printerRefuses = (settings & 0x08) != 0;
  if (settings & 0x04) Set(harness, u"width", TermP12::kWide);
  if (settings & 0x10) Set(harness, u"Blank character", 32);
  Set(harness, u"MCDMode", settings % 3);
  const bool pressKeys = (settings & 0x20) != 0;
  const auto& terminal = static_cast<const TermP12&>(harness.Emulation());
  const size_t piece = data[1] % 64 + 1;
  const int64_t clock = TickOffset();
  int64_t moved = 0;
  for (size_t at = 2; at < size; at += piece) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    if (harness.Session().DisplayString(data + at, length, 0) != static_cast<int32_t>(length))
      Fail("a piece not taken whole");
    if (pressKeys) {
      harness.PressKey(ql::termp12::kKeyF1 + data[at] % 55);
      harness.Type(std::u16string(1, static_cast<char16_t>(data[at])));
    }
    moved += 2500;
    SetTickOffset(clock + moved);
    harness.Session().Notify(kEmNotifyPeriodic, 0, 0);
    Check(terminal, harness);
  }
  SetTickOffset(clock);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
