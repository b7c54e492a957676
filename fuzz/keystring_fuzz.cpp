// The key-string parser on arbitrary text with arbitrary option words: it
// never fails hard, and the items of a text that parses are written back as
// a text that parses, with the same options, to items of the same meaning,
// which are written back unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzzfail.h"
#include "fuzzunits.h"
#include "macros/keystringoptions.h"
#include "macros/keystringparser.h"

namespace ql::fuzz {

namespace {

std::u16string WrittenBack(std::vector<MacroItem> items) {
  std::u16string text;
  for (MacroItem& item : items) {
    item.Serialise();
    text += item.source;
  }
  return text;
}

// Equal in what the items do; how a character was written (its hex form)
// and the automatic labels may differ.
bool SameMeaning(const MacroItem& a, const MacroItem& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case MacroItemKind::Text: return a.text == b.text;
    case MacroItemKind::Character: return a.character == b.character;
    case MacroItemKind::EmulationKey:
    case MacroItemKind::Goto: return a.name == b.name;
    case MacroItemKind::Function: return a.functionId == b.functionId && a.operands == b.operands;
    case MacroItemKind::EscapeFunction:
      return a.functionId == b.functionId && a.operands == b.operands && a.delimiter == b.delimiter;
    case MacroItemKind::If:
    case MacroItemKind::While: return a.condition == b.condition;
    case MacroItemKind::Label: return a.label == b.label;
    default: return true;
  }
}

// Without escapes, a backslash in a function's string argument has no
// written form that reads back as itself.
bool HasUnwritableString(const std::vector<MacroItem>& items, uint32_t options) {
  if (options & KEYSTRING_ESCAPES) return false;
  for (const MacroItem& item : items)
    for (const MacroOperand& operand : item.operands)
      if (item.kind == MacroItemKind::Function && operand.text.find(u'\\') != std::u16string::npos) return true;
  return false;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint32_t options = data[0];
  const std::u16string text = UnitsOf(data + 1, size - 1);

  KeyStringParser first;
  if (first.Parse(text, 0, options) != 0) {
    if (first.ErrorPosition() < 0 || static_cast<size_t>(first.ErrorPosition()) > text.size())
      Fail("an error position outside the text");
    WrittenBack(first.Items());
    return 0;
  }
  if (HasUnwritableString(first.Items(), options)) return 0;

  const std::u16string written = WrittenBack(first.Items());
  KeyStringParser second;
  if (second.Parse(written, 0, options) != 0) Fail("a written-back text did not parse");
  if (second.Items().size() != first.Items().size()) Fail("a written-back text gave another number of items");
  for (size_t i = 0; i < first.Items().size(); ++i)
    if (!SameMeaning(first.Items()[i], second.Items()[i])) Fail("a written-back item changed its meaning");
  if (WrittenBack(second.Items()) != written) Fail("writing back twice gave another text");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
