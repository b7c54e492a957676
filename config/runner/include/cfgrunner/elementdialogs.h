// The dialogs of the configuration editors that the value editors open:
// the character-set editor, the new-language dialog and the two emulation
// colour dialogs. They belong to the editors' layer above the runner, so
// the module puts them into this table as it loads; one not put there
// leaves its command without effect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cfgrunner/charmaprecord.h"
#include "framework/propertyvalue5250.h"
#include "framework/propertyvaluecolourtable.h"
#include "platform/dialogs.h"

namespace ql::cfg {

class TConfigRunner;

// Dialog 132's parameter: the languages there are, and out the new name
// and the language it copies (in: the current one; out: empty for the
// emulation's defaults).
struct NewLanguageState {
  TConfigRunner* runner = nullptr;
  bool guard = false;
  std::vector<std::u16string> languages;
  std::u16string newLanguage;
  std::u16string baseLanguage;
};

struct ElementDialogs {
  // Dialog 128 on the map, which it edits.
  void (*characterSet)(HWND parent, TConfigRunner& runner, CharMapRecord& map) = nullptr;
  // Dialog 132: IDOK with a new name accepted.
  INT_PTR (*newLanguage)(HWND parent, NewLanguageState& state) = nullptr;
  // Dialog 145 on the table and the disable flag, both written on IDOK.
  INT_PTR (*tandemColours)(HWND parent, TConfigRunner& runner, TColourTable& table, bool& disableMapping) = nullptr;
  // Dialog 146 on the map for the terminal model, written on IDOK.
  INT_PTR (*colours5250)(HWND parent, TConfigRunner& runner, T5250ColourMap& map, int32_t mode) = nullptr;
};

ElementDialogs& CurrentElementDialogs();

}  // namespace ql::cfg
