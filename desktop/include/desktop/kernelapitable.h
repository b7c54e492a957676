// The kernel's exports as the terminal control binds them by name: one
// pointer per export, null until bound and null when the kernel lacks the
// name. Every caller tests the pointer before the call. Families are listed
// in the order they are bound.
#pragma once

#include "api/exports.h"

namespace ql::desktop {

// Each family is a list that takes a macro X and applies it to bare export names, so one list can
// yield declarations, name strings through the # operator, or loader calls. Nothing separates the
// entries: X must supply its own semicolon or comma. A name added here reaches KernelApiTable
// through QL_KERNEL_API_TABLE; a new family must be added to that macro too, or its names get no
// member.
#define QL_KERNEL_LIFECYCLE(X)                                                                                 \
  X(QuillonPreInitialise) X(QuillonInitialiseW) X(QuillonInitialiseM) X(QuillonFinalise) X(SessionCreate)    \
  X(SessionDestroy) X(SessionStartW) X(SessionStartM) X(SessionShutdown) X(SessionGetState) X(SessionGetCount)
// Names ending in W and M are separate exports with separate pointers, so one of a pair can be
// bound while the other is null. A test of PropGetValueW says nothing about PropGetValueM.
#define QL_KERNEL_CONFIGURATION(X)                                                                             \
  X(ConfigNew) X(ConfigLoadW) X(ConfigLoadM) X(ConfigSave) X(ConfigSaveAsW) X(ConfigSaveAsM) X(PropGetValueW) \
  X(PropGetValueM) X(PropSetValueW) X(PropSetValueM) X(PropGetInfoW) X(PropGetInfoM) X(PropReadDirectW)       \
  X(PropReadDirectM) X(PropWriteDirectW) X(PropWriteDirectM) X(ConfigGetXMLW) X(ConfigGetXMLM)               \
  X(ConfigSetXMLW) X(ConfigSetXMLM)
#define QL_KERNEL_COMMS(X)                                                                                     \
  X(CommConnect) X(CommDisconnect) X(CommGetConnectState) X(CommBreak) X(CommUnlockFlow) X(CommSelectHostW)   \
  X(CommSelectHostM) X(CommSendData)
#define QL_KERNEL_DISPLAY(X)                                                                                   \
  X(DispClear) X(DispSelect) X(DispSelectRegion) X(DispGetSelect) X(DispReadLineAttrs) X(DispFind)            \
  X(DispGetImageInfo) X(DispReadDataW) X(DispReadDataM) X(DispGetCursorPos) X(DispSetCursorPos)               \
  X(DispSetCursorStyle) X(DispGetCursorStyle)
// No name in this family has a W or M twin, so a caller that picks a form by suffix has nothing to
// pick here.
#define QL_KERNEL_EMULATION(X)                                                                                 \
  X(EmReset) X(EmGetCursorPos) X(EmSetCursorPos) X(EmReadData) X(EmWriteData) X(EmGetFieldList) X(EmGetField) \
  X(EmGetFieldAt) X(EmReadFieldData) X(EmWriteFieldData) X(EmSelectLightPenField) X(EmGetKeyboardState)       \
  X(EmGetStatusMsg) X(EmSetStatusMsg) X(EmPasteUndo)
#define QL_KERNEL_FILE_TRANSFER(X) X(FtSendW) X(FtSendM) X(FtReceiveW) X(FtReceiveM) X(FtCancel)
#define QL_KERNEL_KEYBOARD(X) X(KbdTextW) X(KbdTextM) X(KbdMacroW) X(KbdMacroM) X(KbdEmKey)
#define QL_KERNEL_PAUSE_AND_MESSAGES(X) X(SetPause) X(GetPause) X(CustomMessage)
// The second pair lists M before W, unlike the first, so code that walks the table must go by the
// name and not by an entry's place in its pair.
#define QL_KERNEL_ERRORS(X) X(GetErrorStringW) X(GetErrorStringM) X(GetLastErrorInfoM) X(GetLastErrorInfoW)
#define QL_KERNEL_INSERTED_DATA(X) X(InsertCommsInput) X(InsertCommsOutput) X(InsertKeyPress) X(InsertKeyText)
#define QL_KERNEL_FILTERS_AND_EVENTS(X) \
  X(RegisterFilter) X(UnregisterFilter) X(GetFilterChain) X(MoveFilter) X(RegisterEvent) X(UnregisterEvent)
// The string forms differ by a W inside the name, as in GetStringVar and GetWStringVar, so
// matching on a final W misses them.
#define QL_KERNEL_VARIABLES(X)                                                                                 \
  X(CreateVar) X(DestroyVar) X(QueryVar) X(GetIntVar) X(SetIntVar) X(GetStringVar) X(SetStringVar)            \
  X(GetWStringVar) X(SetWStringVar)
// Text-taking entries appear only in their W form: there is no RunScriptM member to fall back on
// when RunScriptW is null.
#define QL_KERNEL_SCRIPTS(X)                                                                                   \
  X(RunScriptW) X(VerifyScriptW) X(CancelScript) X(GetActiveScriptsW) X(StartMacroRecording) X(StopMacroRecording) \
  X(SaveMacroRecordingW) X(GetActiveScriptCount)
#define QL_KERNEL_WINDOW_HOSTING(X)                                                                            \
  X(SetRemoteWindow) X(ProcessWindowsMessage) X(DispGetDisplayInfo) X(ClipboardCopy) X(ClipboardCut)          \
  X(ClipboardPaste) X(CancelClipboardPaste) X(SetWindowOffset) X(PrintScreen)

// Every export, in binding order.
#define QL_KERNEL_API_TABLE(X)                                                                                 \
  QL_KERNEL_LIFECYCLE(X)                                                                                       \
  QL_KERNEL_CONFIGURATION(X)                                                                                   \
  QL_KERNEL_COMMS(X)                                                                                           \
  QL_KERNEL_DISPLAY(X)                                                                                         \
  QL_KERNEL_EMULATION(X)                                                                                       \
  QL_KERNEL_FILE_TRANSFER(X)                                                                                   \
  QL_KERNEL_KEYBOARD(X)                                                                                        \
  QL_KERNEL_PAUSE_AND_MESSAGES(X)                                                                              \
  QL_KERNEL_ERRORS(X)                                                                                          \
  QL_KERNEL_INSERTED_DATA(X)                                                                                   \
  QL_KERNEL_FILTERS_AND_EVENTS(X)                                                                              \
  QL_KERNEL_VARIABLES(X)                                                                                       \
  QL_KERNEL_SCRIPTS(X)                                                                                         \
  QL_KERNEL_WINDOW_HOSTING(X)

// A default-constructed table is all null, and a copy duplicates only the addresses. The table
// holds no library handle, so whoever fills it must keep the kernel loaded for as long as a
// pointer may be called.
struct KernelApiTable {
// X(FtCancel) becomes "decltype(&::FtCancel) FtCancel = nullptr;". The leading :: names the global
// declaration rather than the member of the same name, and decltype does not evaluate its operand,
// so no link to the kernel arises. A changed signature in api/exports.h changes the member's type
// with it, and an undeclared name stops the build.
#define QL_KERNEL_API_MEMBER(name) decltype(&::name) name = nullptr;
  // Members are laid out in binding order. A name listed in two families would declare the same
  // member twice and fail to compile.
  QL_KERNEL_API_TABLE(QL_KERNEL_API_MEMBER)
#undef QL_KERNEL_API_MEMBER
};

}  // namespace ql::desktop
