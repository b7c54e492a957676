// The Prime PT250 on arbitrary host bytes, writing into the real display
// model: its one sequence table arriving in pieces, the status row the
// host may write on, the sizes CSI N and ESC P choose. The first byte
// chooses the settings (bit 0 no auto wrap, bit 1 the eighth bit stripped,
// bit 2 the line edit extent, bit 3 a custom 30 x 100 screen, bit 4 keys
// after each piece) and the second the size of the pieces the rest is fed
// in. After every piece the cursor must lie on the screen or the status
// row, where the kernel's is; the display one row taller than the screen;
// the size within the terminal's; the status text within its 160 columns
// and its fields within the template's 80; the sets among the four.
// Without keys, a second session given the same bytes in one piece must
// end with the same screen, cursor and answers.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "framework/propertydef.h"
#include "fuzzfail.h"
#include "prime250/prime250ex.h"
#include "prime250/prime250module.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::prime250::Prime250;

void Set(ql::testing::EmulationHarness& harness, const char16_t* name, int32_t value) {
  harness.Session().PropertySets().SetValue(name, kPropInteger, &value);
}

void Choose(ql::testing::EmulationHarness& harness, uint8_t settings) {
  Set(harness, u"Autowrap", (settings & 0x01) ? 0 : 1);
  Set(harness, u"Strip8thBit", (settings & 0x02) ? 0 : 1);
  Set(harness, u"EditExtent", (settings & 0x04) ? 0 : 1);
  if (settings & 0x08) {
    Set(harness, u"ScreenMode", 5);
    Set(harness, u"ScreenWidth", 100);
    Set(harness, u"ScreenHeight", 30);
  }
}

void Check(const Prime250& terminal, const ql::testing::EmulationHarness& harness) {
  if (terminal.Rows() < Prime250::kMinHeight || terminal.Rows() > Prime250::kMaxHeight ||
      terminal.Columns() < Prime250::kMinWidth || terminal.Columns() > Prime250::kMaxWidth)
    Fail("a screen size out of range");
  if (harness.Rows() != terminal.Rows() + 1 || harness.Columns() != terminal.Columns())
    Fail("the display has another size");
  if (terminal.CursorRow() < 0 || terminal.CursorRow() > terminal.Rows() || terminal.CursorColumn() < 0 ||
      terminal.CursorColumn() >= terminal.Columns())
    Fail("the cursor off the screen and the status row");
  if (harness.Cursor() != std::make_pair(terminal.CursorRow(), terminal.CursorColumn()))
    Fail("the kernel's cursor elsewhere");
  const std::u16string_view status = terminal.StatusText();
  if (status.size() != Prime250::kStatusColumns) Fail("a status text of another length");
  if (std::find(status.begin(), status.end(), u'\0') != status.end()) Fail("a NUL in the status text");
  if (status.substr(80).find_first_not_of(u' ') != std::u16string_view::npos)
    Fail("status text past the template's columns");
  if (terminal.CurrentSet() < 0 || terminal.CurrentSet() >= ql::prime250::kCharSetCount ||
      terminal.G0() > ql::prime250::kAlternateSet || terminal.G1() > ql::prime250::kAlternateSet)
    Fail("a character set the module has not");
}

void CheckSameScreen(const ql::testing::EmulationHarness& split, const ql::testing::EmulationHarness& whole) {
  if (split.Rows() != whole.Rows() || split.Columns() != whole.Columns()) Fail("split data gave another size");
  for (int32_t row = 0; row < split.Rows(); ++row)
    for (int32_t column = 0; column < split.Columns(); ++column) {
      if (split.Char(row, column) != whole.Char(row, column)) Fail("split data shows another character");
      if (!(split.Attr(row, column) == whole.Attr(row, column))) Fail("split data shows another attribute");
    }
  if (split.Cursor() != whole.Cursor()) Fail("split data left the cursor elsewhere");
  if (split.Sent() != whole.Sent()) Fail("split data answered otherwise");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::prime250::Descriptor());
  ql::testing::EmulationHarness harness(module);
  Choose(harness, data[0]);
  const bool pressKeys = (data[0] & 0x10) != 0;
  const auto& terminal = static_cast<const Prime250&>(harness.Emulation());
  const size_t piece = data[1] % 64 + 1;
  for (size_t at = 2; at < size; at += piece) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    if (harness.Session().DisplayString(data + at, length, 0) != static_cast<int32_t>(length))
      Fail("a piece not taken whole");
    if (pressKeys) {
      harness.PressKey(1 + data[at] % ql::prime250::kKeyCount);
      harness.PressPcKey(0x0041, u'a');
    }
    Check(terminal, harness);
  }
  if (pressKeys) return 0;
  ql::testing::EmulationHarness whole(module);
  Choose(whole, data[0]);
  whole.Session().DisplayString(data + 2, static_cast<uint32_t>(size - 2), 0);
  CheckSameScreen(harness, whole);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
