// The kernel's exports as the automation interfaces bind them by name: one
// entry per export, empty until bound. A library binds the names of its bind
// list in the list's order, each under its own name and, when the kernel
// lacks that, with a leading "_".
#pragma once

#include <string_view>
#include <type_traits>

#include "api/exports.h"

namespace ql::automation {

// Every export the table holds, in the order the terminal control binds
// them.
#define QL_AUTOMATION_KERNEL_ENTRIES(X)                                                                          \
  X(QuillonInitialiseW) X(QuillonFinalise) X(SessionCreate) X(SessionDestroy) X(SessionStartW) X(SessionShutdown) \
  X(SessionGetState) X(SessionGetCount) X(ConfigNew) X(ConfigLoadW) X(ConfigSave) X(ConfigSaveAsW)              \
  X(ConfigGetXMLW) X(ConfigSetXMLW) X(PropGetValueW) X(PropSetValueW) X(PropGetInfoW) X(PropReadDirectW)        \
  X(PropWriteDirectW) X(PropGetNamesW) X(PropGetStringsW) X(PropSetStringsW) X(CommConnect) X(CommDisconnect)   \
  X(CommGetConnectState) X(CommBreak) X(CommUnlockFlow) X(CommSelectHostW) X(CommSendData) X(DispClear)         \
  X(DispSelect) X(DispSelectRegion) X(DispGetSelect) X(DispReadLineAttrs) X(DispFind) X(DispGetImageInfo)       \
  X(DispReadDataW) X(DispGetCursorPos) X(DispSetCursorPos) X(DispSetCursorStyle) X(DispGetCursorStyle)          \
  X(EmReset) X(EmGetCursorPos) X(EmSetCursorPos) X(EmReadData) X(EmWriteData) X(EmGetFieldList) X(EmGetField)   \
  X(EmGetFieldAt) X(EmReadFieldData) X(EmWriteFieldData) X(EmSelectLightPenField) X(EmGetKeyboardState)         \
  X(EmGetStatusMsg) X(EmSetStatusMsg) X(EmPasteUndo) X(KbdTextW) X(KbdEmKey) X(KbdMacroW) X(SetPause)           \
  X(GetPause) X(CustomMessage) X(GetLastErrorInfoW) X(GetErrorStringW) X(InsertCommsInput) X(InsertCommsOutput) \
  X(InsertKeyPress) X(InsertKeyText) X(RegisterFilter) X(UnregisterFilter) X(GetFilterChain) X(MoveFilter)      \
  X(RegisterEvent) X(UnregisterEvent) X(SetRemoteWindow) X(ProcessWindowsMessage) X(DispGetDisplayInfo)         \
  X(ClipboardCopy) X(ClipboardCut) X(ClipboardPaste) X(CancelClipboardPaste) X(AddWatchString)                  \
  X(CancelWatchString) X(ClearAllWatchStrings) X(AddWatchScreenString) X(CancelWatchScreenString)               \
  X(ClearAllWatchScreenStrings) X(SetWindowOffset) X(PrintScreen)

struct KernelEntryTable {
#define QL_AUTOMATION_KERNEL_ENTRY(name) decltype(&::name) name = nullptr;
  QL_AUTOMATION_KERNEL_ENTRIES(QL_AUTOMATION_KERNEL_ENTRY)
#undef QL_AUTOMATION_KERNEL_ENTRY
};

// One name of a bind list and the entry it fills.
struct KernelExport {
  std::string_view name;
  void (*store)(KernelEntryTable& table, FARPROC entry);
};

template <auto Entry>
void StoreKernelEntry(KernelEntryTable& table, FARPROC entry) {
  table.*Entry = reinterpret_cast<std::remove_reference_t<decltype(table.*Entry)>>(entry);
}

#define QL_KERNEL_EXPORT(name) ::ql::automation::KernelExport{#name, &::ql::automation::StoreKernelEntry<&::ql::automation::KernelEntryTable::name>},

// The export under its name, else under "_" and the name; null when the
// kernel has neither.
FARPROC ResolveKernelExport(HMODULE kernel, std::string_view name);

}  // namespace ql::automation
