// The built-in commands of the desktop's menus, popup menu and toolbars: a
// fixed table of 62 entries in the order of the item editor's list of
// actions. An item of the command type names an entry by its id, which
// becomes the id of its menu entry or tool. Only the two labels of an entry
// change, once at start-up, to their translations.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ql::desktop {

enum class BuiltinCommandKind : int32_t {
  Normal = 0,
  // On and off: a check entry in menus, a toggle tool on toolbars.
  Check = 1,
  // Two states, the second captioned by Label2 and pictured by Picture2.
  TwoState = 2,
};

struct BuiltinCommand {
  int32_t Id;
  // "&" marks the mnemonic letter, "&&" is one literal ampersand.
  std::u16string Label;
  // The caption of a two-state command's second state; else empty.
  std::u16string Label2;
  std::u16string ActionName;
  BuiltinCommandKind Kind;
  // XPM data of 16 by 16 pixels, or null.
  const char* const* Picture;
  const char* const* Picture2;
  // The status-bar help of the menu entry and the tooltip of the tool.
  std::u16string Help;
  // The translation keys of the two labels and their English texts.
  const char* LabelKey;
  const char* EnglishLabel;
  const char* Label2Key;
  const char* EnglishLabel2;
};

inline constexpr size_t kBuiltinCommandCount = 62;

// All entries in table order. They live as long as the process.
std::span<const BuiltinCommand> BuiltinCommandTable();

// The first entry with the id, or null.
const BuiltinCommand* FindBuiltinCommand(int32_t id);
// The index of the first entry with the id, or -1.
int32_t BuiltinCommandIndex(int32_t id);
// The entry at an index from 0 to 61, else null.
const BuiltinCommand* BuiltinCommandAt(int32_t index);

// Replace the labels of the entry with the id; an unknown id changes
// nothing.
void SetBuiltinCommandLabel(int32_t id, std::u16string_view text);
void SetBuiltinCommandLabel2(int32_t id, std::u16string_view text);

}  // namespace ql::desktop
