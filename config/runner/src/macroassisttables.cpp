#include "cfgrunner/macroassisttables.h"

#include <algorithm>
#include <iterator>

#include "cfgrunner/macroassist.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

using K = MacroItemKind;
using namespace macroassist;

constexpr K kAllKinds[] = {K::Text,  K::Character, K::EmulationKey, K::Function, K::EscapeFunction,
                           K::If,    K::EndIf,     K::While,        K::Wend,     K::Goto,
                           K::Break, K::Exit,      K::Label};
constexpr size_t kTextAndCharacters = 2;
constexpr size_t kWithKeys = 3;

struct KindRow {
  K kind;
  std::u16string_view name;
  int panel;
};
constexpr KindRow kKinds[] = {
    {K::Text, u"Text", kTextPrompt},
    {K::Character, u"Character", kCharacterPrompt},
    {K::EmulationKey, u"Emulation key", kKeyPrompt},
    {K::Function, u"Function", kFunctionPrompt},
    {K::EscapeFunction, u"Function (classic)", kClassicPrompt},
    {K::If, u"If statement", kIdentifierPrompt},
    {K::EndIf, u"EndIf statement", 0},
    {K::While, u"While statement", kIdentifierPrompt},
    {K::Wend, u"Wend statement", 0},
    {K::Goto, u"Goto statement", kLabelPrompt},
    {K::Break, u"Break statement", 0},
    {K::Exit, u"Exit statement", 0},
    {K::Label, u"Label", kLabelPrompt},
};

const KindRow* FindKind(K kind) {
  const auto* found =
      std::find_if(std::begin(kKinds), std::end(kKinds), [kind](const KindRow& row) { return row.kind == kind; });
  return found == std::end(kKinds) ? nullptr : found;
}

constexpr MacroPanel kPanels[] = {
    {kTextPrompt, kText},          {kCharacterPrompt, kHex},  {kKeyPrompt, kKeyWarning},
    {kFunctionPrompt, kParameterEdits[2]}, {kClassicPrompt, kDelimiter}, {kIdentifierPrompt, kValue},
    {kLabelPrompt, kLabel},
};

constexpr CharacterRow kCharacters[] = {
    {u"\\n  (LF)", 10},           {u"\\r  (CR)", 13},          {u"\\t  (TAB)", 9},
    {u"\\b  (BS)", 8},            {u"\\f  (FF)", 12},          {u"\\\\  Backslash", 92},
    {u"\\{  Left brace", 123},    {u"\\}  Right brace", 125},  {u"Hex value", 0},
};

constexpr std::u16string_view kControlNames[] = {
    u"NUL", u"SOH", u"STX", u"ETX", u"EOT", u"ENQ", u"ACK", u"BEL", u"BS",  u"HT",  u"LF",
    u"VT",  u"FF",  u"CR",  u"SO",  u"SI",  u"DLE", u"DC1", u"DC2", u"DC3", u"DC4", u"NAK",
    u"SYN", u"ETB", u"CAN", u"EM",  u"SUB", u"ESC", u"FS",  u"GS",  u"RS",  u"US",  u"Space",
};

}  // namespace

std::span<const MacroItemKind> OfferedMacroKinds(int32_t mode) {
  const std::span<const K> all(kAllKinds);
  if (mode == 1) return all.first(kTextAndCharacters);
  if (mode == 3) return all.first(kWithKeys);
  return all;
}

std::u16string_view MacroKindName(MacroItemKind kind) {
  const KindRow* row = FindKind(kind);
  return row ? row->name : u"invalid token";
}

std::span<const MacroPanel> MacroPanels() { return kPanels; }

int MacroKindPanel(MacroItemKind kind) {
  const KindRow* row = FindKind(kind);
  return row ? row->panel : 0;
}

std::span<const CharacterRow> CharacterRows() { return kCharacters; }

std::u16string HexRowText(int code) {
  std::u16string text = u"\\x" + ToHexString(static_cast<uint32_t>(code), true, 2);
  if (code >= 0 && static_cast<size_t>(code) < std::size(kControlNames))
    text += u"  " + std::u16string(kControlNames[code]);
  return text;
}

std::u16string ClassicFunctionRowText(char16_t letter, std::u16string_view description) {
  return std::u16string{u'\\', letter} + u"  " + std::u16string(description);
}

}  // namespace ql::cfg
