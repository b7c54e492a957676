// The script's client of the kernel API: every kernel export bound by name
// on the kernel module (a name may also be exported with a leading
// underscore), and one forwarding operation per export the engine calls,
// which passes the session handle first. Without a session a forwarding
// operation answers 20000 without reaching the kernel; an export that is
// not bound answers 10.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "platform/win32types.h"

// The exports every client binds, in binding order.
#define QL_KERNEL_CLIENT_EXPORTS(X)                                                                                   \
  X(QuillonPreInitialise) X(QuillonInitialiseW) X(QuillonInitialiseM) X(QuillonFinalise)                            \
  X(SessionCreate) X(SessionDestroy) X(SessionStartW) X(SessionStartM) X(SessionShutdown) X(SessionGetState)        \
  X(SessionGetCount)                                                                                                 \
  X(ConfigNew) X(ConfigLoadW) X(ConfigLoadM) X(ConfigSave) X(ConfigSaveAsW) X(ConfigSaveAsM)                         \
  X(PropGetValueW) X(PropGetValueM) X(PropSetValueW) X(PropSetValueM) X(PropGetInfoW) X(PropGetInfoM)               \
  X(PropReadDirectW) X(PropReadDirectM) X(PropWriteDirectW) X(PropWriteDirectM)                                      \
  X(ConfigGetXMLW) X(ConfigGetXMLM) X(ConfigSetXMLW) X(ConfigSetXMLM)                                               \
  X(CommConnect) X(CommDisconnect) X(CommGetConnectState) X(CommBreak) X(CommUnlockFlow) X(CommSelectHostW)          \
  X(CommSelectHostM) X(CommSendData)                                                                                 \
  X(DispClear) X(DispSelect) X(DispSelectRegion) X(DispGetSelect) X(DispReadLineAttrs) X(DispFind)                   \
  X(DispGetImageInfo) X(DispReadDataW) X(DispReadDataM) X(DispGetCursorPos) X(DispSetCursorPos)                      \
  X(DispSetCursorStyle) X(DispGetCursorStyle) X(DispGetFieldList) X(DispGetField) X(DispGetFieldAt)                  \
  X(DispReadFieldDataW) X(DispWriteFieldDataW) X(DispReadFieldDataM) X(DispWriteFieldDataM)                          \
  X(EmReset) X(EmGetCursorPos) X(EmSetCursorPos) X(EmReadData) X(EmWriteData) X(EmGetFieldList) X(EmGetField)        \
  X(EmGetFieldAt) X(EmReadFieldData) X(EmWriteFieldData) X(EmSelectLightPenField) X(EmGetKeyboardState)              \
  X(EmGetStatusMsg) X(EmSetStatusMsg) X(EmPasteUndo)                                                                 \
  X(FtSendW) X(FtSendM) X(FtReceiveW) X(FtReceiveM) X(FtCancel)                                                      \
  X(KbdTextW) X(KbdTextM) X(KbdMacroW) X(KbdMacroM) X(KbdEmKey)                                                      \
  X(SetPause) X(GetPause) X(CustomMessage) X(GetErrorStringW) X(GetErrorStringM) X(GetLastErrorInfoM)                \
  X(GetLastErrorInfoW)                                                                                               \
  X(InsertCommsInput) X(InsertCommsOutput) X(InsertKeyPress) X(InsertKeyText)                                        \
  X(RegisterFilter) X(UnregisterFilter) X(GetFilterChain) X(MoveFilter) X(RegisterEvent) X(UnregisterEvent)          \
  X(AddWatchString) X(CancelWatchString) X(ClearAllWatchStrings) X(AddWatchScreenString)                             \
  X(AddWatchScreenStringEx) X(CancelWatchScreenString) X(ClearAllWatchScreenStrings)                                 \
  X(PrintScreen)                                                                                                     \
  X(CreateVar) X(DestroyVar) X(QueryVar) X(GetIntVar) X(SetIntVar) X(GetStringVar) X(SetStringVar)                   \
  X(GetWStringVar) X(SetWStringVar)                                                                                  \
  X(RunScriptM) X(RunScriptW) X(VerifyScriptM) X(VerifyScriptW) X(CancelScript) X(GetActiveScriptCount)              \
  X(GetActiveScriptsM) X(GetActiveScriptsW)                                                                          \
  X(PropGetNamesW) X(PropGetNamesM) X(PropGetStringsW) X(PropGetStringsM) X(PropSetStringsW) X(PropSetStringsM)

// The window-hosting exports of the kernel with a terminal window, bound
// last and only by a client built with the GUI flag.
#define QL_KERNEL_WINDOW_EXPORTS(X)                                                                                   \
  X(SetRemoteWindow) X(ProcessWindowsMessage) X(DispGetDisplayInfo) X(ClipboardCopy) X(ClipboardCut)                 \
  X(ClipboardPaste) X(CancelClipboardPaste) X(SetWindowOffset)

// The exports the engine calls with the session handle first.
#define QL_KERNEL_FORWARDED_EXPORTS(X)                                                                                \
  X(CommConnect) X(CommDisconnect) X(CommGetConnectState) X(CommBreak) X(CommUnlockFlow) X(CommSelectHostM)          \
  X(ConfigNew) X(ConfigLoadM) X(ConfigSave) X(ConfigSaveAsM)                                                         \
  X(DispClear) X(DispSelect) X(DispSelectRegion) X(DispGetImageInfo) X(DispGetCursorPos) X(DispGetCursorStyle)       \
  X(DispSetCursorStyle) X(DispReadDataW) X(DispReadDataM) X(DispGetField) X(DispGetFieldAt) X(DispReadFieldDataM)    \
  X(DispWriteFieldDataM)                                                                                             \
  X(EmReset) X(EmSetCursorPos) X(EmGetKeyboardState)                                                                 \
  X(FtSendM) X(FtReceiveM)                                                                                           \
  X(KbdTextM) X(KbdMacroM)                                                                                           \
  X(InsertCommsInput) X(InsertCommsOutput) X(InsertKeyPress)                                                         \
  X(AddWatchString) X(CancelWatchString) X(AddWatchScreenStringEx) X(ClearAllWatchScreenStrings)                     \
  X(PrintScreen) X(RegisterEvent) X(UnregisterEvent) X(RegisterFilter) X(UnregisterFilter)                          \
  X(CreateVar) X(DestroyVar) X(QueryVar) X(GetIntVar) X(SetIntVar) X(GetStringVar) X(SetStringVar)                   \
  X(PropGetNamesM) X(PropGetStringsM) X(PropSetStringsM)                                                             \
  X(ClipboardCopy) X(ClipboardCut) X(ClipboardPaste)                                                                 \
  X(CustomMessage)

namespace ql::basic {

class TQuillonBase {
 public:
  class invalid_key : public std::exception {
   public:
    const char* what() const noexcept override { return "Invalid key"; }
  };

  // Binds the exports on the kernel module; a missing export throws the
  // std::logic_error "<name>: not in DLL".
  TQuillonBase(bool gui, HMODULE kernel, uint64_t session);
  virtual ~TQuillonBase() = default;
  TQuillonBase(const TQuillonBase&) = delete;
  TQuillonBase& operator=(const TQuillonBase&) = delete;

  virtual void BindKernel();
  virtual void ClearBindings();

#define QL_FORWARD(name) \
  template <typename... Args> \
  auto name(Args... args) { return Forward(name##_, args...); }
  QL_KERNEL_FORWARDED_EXPORTS(QL_FORWARD)
#undef QL_FORWARD

  // The one export without a session handle; 10 when it is not bound.
  int32_t SessionGetCount(uint64_t* count);
  // Named settings of the kernel and its modules: 190 when the export is
  // not bound. A text longer than the first buffer is asked for once more
  // in a buffer of the size the kernel tells.
  int64_t SetIntProperty(const char* name, int32_t value);
  int64_t SetTextProperty(const char* name, const char* text);
  int64_t GetTextProperty(const char* name, std::string& text);
  // The text, or invalid_key when the kernel has none.
  std::string GetTextPropertyOrThrow(const char* name);

  uint64_t Session() const { return session_; }
  HMODULE KernelModule() const { return kernel_; }
  bool Gui() const { return gui_; }
  int32_t LastResult() const { return lastResult_; }

 protected:
  // The export of that name or of "_" and that name.
  FARPROC ResolveExport(const char* name) const;

 private:
  template <typename Export, typename... Args>
  auto Forward(Export slot, Args... args) -> decltype(slot(uint64_t{}, args...)) {
    using Result = decltype(slot(uint64_t{}, args...));
    if (session_ == 0) {
      lastResult_ = TE_SESSION_NOT_CREATED;
      return static_cast<Result>(TE_SESSION_NOT_CREATED);
    }
    if (!slot) return static_cast<Result>(TE_FAIL);
    return slot(session_, args...);
  }

  bool gui_;
  HMODULE kernel_ = nullptr;
  uint64_t session_ = 0;
  int32_t lastResult_ = 0;

#define QL_SLOT(name) decltype(&::name) name##_ = nullptr;
  QL_KERNEL_CLIENT_EXPORTS(QL_SLOT)
  QL_KERNEL_WINDOW_EXPORTS(QL_SLOT)
#undef QL_SLOT
};

// The client as the kernel's core offers it.
class TQuillonCore : public TQuillonBase {
 public:
  using TQuillonBase::TQuillonBase;
};

}  // namespace ql::basic
