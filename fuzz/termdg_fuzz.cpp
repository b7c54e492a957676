// The Data General on arbitrary host bytes, writing into the real display
// model. The first byte chooses the settings (bits 0-3 the personality,
// taken modulo 11; bit 4 ANSI mode; bit 5 seven-bit data; bit 6 a key
// press after each piece) and the second the size of the pieces the rest
// is fed in, so that sequences and the characters the hooks of RS F B,
// RS F X and RS G p 1 take arrive split across calls. After every piece
// the width must be 80 or 135, the window's left column within 0 … 162
// less the width, the cursor inside the image, and the sequence table one
// of the three.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "framework/propertydef.h"
#include "fuzzfail.h"
#include "termdg/dgem.h"
#include "termdg/dgmodule.h"
#include "termdg/dgsequences.h"
#include "termdg/dgtables.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::termdg::DGEm;
using ql::termdg::TDgProperties;

constexpr int32_t kPersonalities[] = {210, 211, 216, 217, 410, 411, 412, 460, 461, 462, 470};

void Set(ql::testing::EmulationHarness& harness, const char16_t* name, int32_t value) {
  harness.Session().PropertySets().SetValue(name, kPropInteger, &value);
}

void Choose(ql::testing::EmulationHarness& harness, uint8_t settings) {
  Set(harness, u"DGpers", kPersonalities[(settings & 0x0F) % std::size(kPersonalities)]);
  Set(harness, u"TerminaMode", (settings & 0x10) ? TDgProperties::kAnsiTerminal : TDgProperties::kDgTerminal);
  Set(harness, u"DataBits", (settings & 0x20) ? TDgProperties::kSevenBits : TDgProperties::kEightBits);
}

void Check(const DGEm& terminal, ql::testing::EmulationHarness& harness) {
  if (terminal.Columns() != DGEm::kNarrow && terminal.Columns() != DGEm::kWide) Fail("a width not 80 or 135");
  if (harness.Columns() != terminal.Columns() || harness.Rows() != DGEm::kRows) Fail("the display has another size");
  if (terminal.WindowLeft() < 0 || terminal.WindowLeft() > DGEm::kImageColumns - terminal.Columns())
    Fail("the window past the image");
  if (terminal.Row() < 0 || terminal.Row() >= DGEm::kRows || terminal.Column() < 0 ||
      terminal.Column() >= DGEm::kImageColumns)
    Fail("the cursor outside the image");
  const int32_t table = harness.Session().CurrentSequenceTable();
  if (table < 0 || table >= ql::termdg::kTableCount) Fail("a sequence table the module has not");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::termdg::Descriptor());
  ql::testing::EmulationHarness harness(module);
  Choose(harness, data[0]);
  const bool pressKeys = (data[0] & 0x40) != 0;
  const auto& terminal = static_cast<const DGEm&>(harness.Emulation());
  const size_t piece = data[1] % 64 + 1;
  for (size_t at = 2; at < size; at += piece) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    if (harness.Session().DisplayString(data + at, length, 0) != static_cast<int32_t>(length))
      Fail("a piece not taken whole");
    Check(terminal, harness);
    if (pressKeys) harness.PressKey(1 + data[at] % ql::termdg::kKeyCount);
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
