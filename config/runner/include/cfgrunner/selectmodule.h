// The module selection dialog (101, "Module Selection"): the user picks
// another comms, emulation or file-transfer module from the description's
// first module list, and the current module of that list.
#pragma once

#include <cstdint>
#include <string_view>

#include "cfgrunner/configrunner.h"
#include "platform/dialogtemplates.h"

namespace ql::cfg {

inline constexpr int kSelectModuleDialog = 101;
inline constexpr int kModuleListBox = 104;

// A module list names its current module by the module's file name
// ("termvt.dll") or by its entry's name ("termvt"): the two are one module
// when they are equal, or equal once a ".dll" or ".so" ending (either
// case) is taken off. The names themselves compare exactly.
bool SameModuleName(std::u16string_view name, std::u16string_view current);
// The first module list's current module (the last entry that names it),
// or null when there is no list or it names no listed module.
const TModuleListEntry* CurrentModuleOf(const TConfigRunner& runner);

// Runs dialog 101 over the parent: the chosen row of the first module list
// (sorted by description as it opened), or -1.
int32_t RunSelectModule(HWND parent, TConfigRunner& runner);
INT_PTR SelectModuleDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The list's current module becomes the one at the position; a position
// outside the list changes nothing.
void SetCurrentModule(TModuleList& list, int32_t position);

const DialogTable& SelectModuleDialogTable();

}  // namespace ql::cfg
