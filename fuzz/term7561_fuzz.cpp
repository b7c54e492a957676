// The ICL 7561 on arbitrary host bytes, writing into the real display model
// whose display keeps its fields. The first byte chooses the settings (bit
// 0 eight-bit data, bit 1 consecutive protected fields, bits 2-4 the field
// marker type, bit 5 no keyboard lock, bit 6 a typed character and a key
// of the terminal, chosen by the piece's first byte, after each piece, bit
// 7 a type-ahead buffer of four keys) and the second the size of the pieces the rest is fed in, so that
// the controls and their characters arrive split across calls. After
// every piece the field list is in screen order, every shadow cell lies in
// the field it names, the display holds the module's fields, and the cursor
// and the SOM are on the screen. Without typing, the same bytes fed whole
// leave the same screen and form: the cells a field re-attributes wait
// within a block of host data, and where the blocks end must not show.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/propertydef.h"
#include "fuzzfail.h"
#include "term7561/term7561.h"
#include "term7561/term7561keys.h"
#include "term7561/term7561module.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::term7561::DisplayFieldImage;
using ql::term7561::ShadowCell;
using ql::term7561::Term7561;

void Choose(ql::testing::EmulationHarness& harness, uint8_t settings) {
  auto& sets = harness.Session().PropertySets();
  bool sevenBits = (settings & 0x01) == 0;
  bool consecutive = (settings & 0x02) != 0;
  int32_t markers = settings >> 2 & 0x07;
  bool lock = (settings & 0x20) == 0;
  sets.SetValue(u"BitMode7", kPropBoolean, &sevenBits);
  sets.SetValue(u"CnsctvProtFields", kPropBoolean, &consecutive);
  sets.SetValue(u"FieldMarkerType", kPropInteger, &markers);
  sets.SetValue(u"EnableKeyboardLock", kPropBoolean, &lock);
  int32_t typeAhead = (settings & 0x80) != 0 ? 4 : 0;
  sets.SetValue(u"TypeAheadBufferSize", kPropInteger, &typeAhead);
}

bool OnScreen(ql::ScreenPosition at) {
  return at.row >= 0 && at.row < Term7561::kRows && at.column >= 0 && at.column < Term7561::kColumns;
}

void Check(const Term7561& terminal, ql::testing::EmulationHarness& harness) {
  if (const std::string problem = terminal.FormProblem(); !problem.empty()) Fail(problem.c_str());
  const std::vector<DisplayFieldImage> expected = terminal.ExpectedDisplayFields();
  const auto& shown = harness.Kernel().Display().Fields().Fields();
  if (shown.size() != expected.size()) Fail("the display holds another number of fields");
  size_t i = 0;
  for (const DisplayField& field : shown) {
    const DisplayFieldImage image{field.row, field.col, field.fldAttr, field.visAttr};
    if (!(image == expected[i++])) Fail("a display field differs from the module's");
  }
  if (!OnScreen(terminal.Cursor()) || !OnScreen(terminal.Som())) Fail("the cursor or the SOM off the screen");
  if (harness.Cursor() != std::make_pair(terminal.Cursor().row, terminal.Cursor().column))
    Fail("the display's cursor is not the terminal's");
}

// Every cell's character and attribute, the cursor, the fields.
std::u16string Outcome(const Term7561& terminal, ql::testing::EmulationHarness& harness) {
  std::u16string outcome;
  for (int32_t row = 0; row < Term7561::kRows; ++row)
    for (int32_t column = 0; column < Term7561::kColumns; ++column) {
      const CellAttr attribute = harness.Attr(row, column);
      const ShadowCell& cell = terminal.Shadow(row, column);
      outcome += harness.Char(row, column);
      outcome += static_cast<char16_t>(attribute.flags & 0xFFFF);
      outcome += static_cast<char16_t>(attribute.flags >> 16);
      outcome += static_cast<char16_t>(cell.flags);
    }
  outcome += static_cast<char16_t>(Term7561::Position(terminal.Cursor()));
  for (const DisplayFieldImage& field : terminal.ExpectedDisplayFields())
    outcome += static_cast<char16_t>(field.row * Term7561::kColumns + field.column);
  return outcome;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::term7561::Descriptor());
  ql::testing::EmulationHarness harness(module);
  harness.Kernel().displayKeepsFields = true;
  Choose(harness, data[0]);
  const bool typeCharacters = (data[0] & 0x40) != 0;
  const auto& terminal = static_cast<const Term7561&>(harness.Emulation());
  const size_t piece = data[1] % 64 + 1;
  for (size_t at = 2; at < size; at += piece) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    if (harness.Session().DisplayString(data + at, length, 0) != static_cast<int32_t>(length))
      Fail("a piece not taken whole");
    Check(terminal, harness);
    if (typeCharacters) {
      const char16_t typed = static_cast<char16_t>(0x20 + data[at] % 0x5F);
      harness.Type(std::u16string_view(&typed, 1));
      Check(terminal, harness);
      harness.PressKey(ql::term7561::KeyNames()[data[at] % ql::term7561::kKeyCount].id);
      Check(terminal, harness);
    }
  }
  if (typeCharacters) return 0;
  ql::testing::EmulationHarness whole(module);
  whole.Kernel().displayKeepsFields = true;
  Choose(whole, data[0]);
  whole.Session().DisplayString(data + 2, static_cast<uint32_t>(size - 2), 0);
  const auto& wholeTerminal = static_cast<const Term7561&>(whole.Emulation());
  if (Outcome(wholeTerminal, whole) != Outcome(terminal, harness)) Fail("the pieces left another screen than the whole");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
