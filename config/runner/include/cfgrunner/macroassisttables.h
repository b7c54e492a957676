// The fixed tables of the macro assistant: the item kinds each mode
// offers, their names and panels, and the rows of the panels' lists.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "macros/macroitem.h"

namespace ql::cfg {

// The kinds the kind box offers in a mode, in its order: mode 1 Text and
// Character, mode 3 also Emulation key, any other mode Text to Label.
std::span<const MacroItemKind> OfferedMacroKinds(int32_t mode);
// A kind's name in the list; "invalid token" for a kind without one.
std::u16string_view MacroKindName(MacroItemKind kind);

// A panel of parameters: its prompt and its last control, the controls
// between them in template order.
struct MacroPanel {
  int prompt;
  int last;
};
// The seven panels, in the order they are collected.
std::span<const MacroPanel> MacroPanels();
// The prompt of the panel that edits the kind; 0 for a kind without one.
int MacroKindPanel(MacroItemKind kind);

// A row of the character box and its code; the last row, "Hex value",
// has 0 and stands for the code of the hex box.
struct CharacterRow {
  std::u16string_view text;
  char16_t code;
};
std::span<const CharacterRow> CharacterRows();
// The hex box's 256 rows: "\x41", and for the codes 0-32 two blanks and
// the control's name ("\x0A  LF").
inline constexpr int kHexRows = 256;
std::u16string HexRowText(int code);
// A classic function's row: a backslash, its letter, two blanks and its
// description.
std::u16string ClassicFunctionRowText(char16_t letter, std::u16string_view description);

}  // namespace ql::cfg
