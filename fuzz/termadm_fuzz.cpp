// The ADM 11 on arbitrary host bytes, writing into the real display model.
// The first byte chooses the settings (bits 0-2 the personality, taken
// modulo 5; bit 3 EnableCR; bit 4 a key press after each piece; bit 5 132
// columns) and the second the size of the pieces the rest is fed in, so
// that sequences and status texts arrive split across calls. After every
// piece the width and its setting must be 80 or 132, the width the
// display's, the
// cursor must lie on the page with the kernel's cursor on it, and the
// sequence table must be a personality's or monitor mode's.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "framework/propertydef.h"
#include "fuzzfail.h"
#include "termadm/admex.h"
#include "termadm/admmodule.h"
#include "termadm/admsequences.h"
#include "termadm/admtables.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::termadm::TermAdm;

void Choose(ql::testing::EmulationHarness& harness, uint8_t settings) {
  auto& terminal = static_cast<ql::termadm::TermAdmEx&>(harness.Emulation());
  terminal.EnableCR = (settings & 0x08) != 0;
  const int32_t width = (settings & 0x20) ? TermAdm::kWide : TermAdm::kNarrow;
  harness.Session().PropertySets().SetValue(u"Width", kPropInteger, &width);
  const int32_t mode = (settings & 0x07) % 5;
  harness.Session().PropertySets().SetValue(u"ADMMode", kPropInteger, &mode);
}

void Check(const TermAdm& terminal, ql::testing::EmulationHarness& harness) {
  if (terminal.Columns() != TermAdm::kNarrow && terminal.Columns() != TermAdm::kWide) Fail("a width not 80 or 132");
  if (terminal.Width != TermAdm::kNarrow && terminal.Width != TermAdm::kWide) Fail("a width setting not 80 or 132");
  if (harness.Columns() != terminal.Columns() || harness.Rows() != TermAdm::kRows + 1)
    Fail("the display has another size");
  if (terminal.Row() < 0 || terminal.Row() >= TermAdm::kRows || terminal.Column() < 0 ||
      terminal.Column() >= terminal.Columns())
    Fail("the cursor off the page");
  if (harness.Cursor() != std::make_pair(terminal.Row(), terminal.Column())) Fail("the kernel's cursor elsewhere");
  const int32_t table = harness.Session().CurrentSequenceTable();
  if (table == ql::termadm::kUnusedTable || table < 0 || table >= ql::termadm::kTableCount)
    Fail("a sequence table no personality selects");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::termadm::Descriptor());
  ql::testing::EmulationHarness harness(module);
  Choose(harness, data[0]);
  const bool pressKeys = (data[0] & 0x10) != 0;
  const auto& terminal = static_cast<const TermAdm&>(harness.Emulation());
  const size_t piece = data[1] % 64 + 1;
  for (size_t at = 2; at < size; at += piece) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    if (harness.Session().DisplayString(data + at, length, 0) != static_cast<int32_t>(length))
      Fail("a piece not taken whole");
    Check(terminal, harness);
    if (pressKeys) harness.PressKey(1 + data[at] % ql::termadm::kKeyCount);
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
