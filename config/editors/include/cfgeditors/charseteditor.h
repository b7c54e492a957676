// The character-set editor: one character map of the emulation, a row per
// code with what it translates to, each row edited as a hexadecimal value
// or a character (dialogs 128 and 129); and the dialog that names a new
// character-set language (132).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cfgrunner/charmaprecord.h"
#include "cfgrunner/elementdialogs.h"
#include "platform/dialogtemplates.h"

namespace ql::cfg {

class TConfigRunner;

inline constexpr WORD kCharSetDialogId = 128;
inline constexpr WORD kCharSetItemDialogId = 129;
inline constexpr WORD kNewLanguageDialogId = 132;

namespace charset {
// Dialog 128.
inline constexpr int kTitle = 1108;
inline constexpr int kRows = 1015;
inline constexpr int kEdit = 1343;
// Dialog 129.
inline constexpr int kItemTitle = 1110;
inline constexpr int kCode = 1076;
inline constexpr int kValueLabel = 1116;
inline constexpr int kValue = 1089;
inline constexpr int kCharacterLabel = 1117;
inline constexpr int kCharacter = 1112;
inline constexpr int kError = 1115;
// Dialog 132.
inline constexpr int kNewName = 1077;
inline constexpr int kBasedOn = 1118;
}  // namespace charset

// The parameter of dialogs 128 and 129.
struct CharacterSetEditState {
  TConfigRunner* runner = nullptr;
  CharMapRecord* map = nullptr;
  // The row being edited; -1 before the first.
  int selected = -1;
  uint16_t value = 0;
  // Of a wide map: for each byte, the code that gives it.
  std::array<uint16_t, 256> inverse{};
  // The value is a Unicode code with a character; else a byte.
  bool valueIsUnicode = true;
  bool errorShown = false;
  bool guard = false;
};

// A code as the editor names it: "%2.2X" (a byte) or "%4.4X" (Unicode), a
// blank, then "<LF>"-style names for 0 to 32 and 127, the character when it
// is printable, else nothing.
std::u16string CharacterDescription(uint16_t code, bool unicodeForm);
// The text of row r of dialog 128's list, as its rules build it.
std::u16string CharacterSetRowText(const CharacterSetEditState& state, int row);

std::span<const DialogTable> CharacterSetDialogTables();

// Dialog 128 on the map, which it changes (Modified set by each edit).
void RunCharacterSetEditor(HWND parent, TConfigRunner& runner, CharMapRecord& map);
// Dialog 132: IDOK with a valid new name.
INT_PTR RunNewLanguageDialog(HWND parent, NewLanguageState& state);

}  // namespace ql::cfg
