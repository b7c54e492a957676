// The list dialogs as the branch runs them, and what they share.
#pragma once

#include <cstdint>
#include <vector>

#include "cfgrunner/keydata.h"
#include "platform/dialogs.h"

namespace ql::cfg {

struct KeyMapEditState;

// Dialog 106: 1 OK, 2 Cancel, 1035 to dialog 107.
INT_PTR RunKeyMapByPhysical(HWND parent, KeyMapEditState& state);
// Dialog 107: 1 OK, 2 Cancel, 1019 to dialog 106.
INT_PTR RunKeyMapByEmulation(HWND parent, KeyMapEditState& state);
// A list dialog of the module on the state.
INT_PTR RunKeyMapDialog(WORD templateId, HWND parent, DLGPROC procedure, KeyMapEditState& state);
// The position of the first key of the id, -1 when none has it.
int KeyPosition(const std::vector<KeyDef>& keys, int32_t id);

}  // namespace ql::cfg
