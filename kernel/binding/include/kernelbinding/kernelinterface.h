// A plug-in module's binding to the kernel that opened one of its sessions:
// the kernel's callback exports looked up by name on the kernel's module
// handle (which the binding never frees), and the kernel's session pointer
// that every callback takes first.
//
// Binding stops at the first name the kernel lacks: that callback and every
// one looked up after it stay null, and the error is recorded. Callers test
// a callback before calling it; Call does that with a fallback answer.
#pragma once

#include "api/kernelcallbacks.h"
#include "framework/moduleinterface.h"

namespace ql {

class TKernelInterface : public TModuleInterface {
 public:
  // Binds at once. No owner: the session that owns the binding sets itself
  // as owner afterwards.
  TKernelInterface(ql::TraceLogOwner* owner, HMODULE kernel, void* kernelSession);
  ~TKernelInterface() override = default;

  void* KernelSession() const { return kernelSession_; }

  // The callback's answer, or the fallback when the kernel lacks it.
  template <typename Callback, typename Result, typename... Args>
  Result Call(Callback callback, Result fallback, Args... args) const {
    return callback ? static_cast<Result>(callback(kernelSession_, args...)) : fallback;
  }

  ExpQuillonMsgFn ExpQuillonMsg = nullptr;
  ExpCommsMsgFn ExpCommsMsg = nullptr;
  ExpEmulMsgFn ExpEmulMsg = nullptr;
  ExpFtMsgFn ExpFtMsg = nullptr;
  ExpGetIniFileFn ExpGetIniFile = nullptr;
  ExpWriteLogInfoFn ExpWriteLogInfo = nullptr;
  ExpGetConfigFileFn ExpGetConfigFile = nullptr;
  ExpGetEmulDefsFn ExpGetEmulDefs = nullptr;
  ExpGetCommsDefsFn ExpGetCommsDefs = nullptr;
  ExpGetFtDefsFn ExpGetFtDefs = nullptr;
  ExpCommConnectFn ExpCommConnect = nullptr;
  ExpCommDisconnectFn ExpCommDisconnect = nullptr;
  ExpCommGetInfoFn ExpCommGetInfo = nullptr;
  ExpCommSetInfoFn ExpCommSetInfo = nullptr;
  ExpCommReadBlockFn ExpCommReadBlock = nullptr;
  ExpCommWriteBlockFn ExpCommWriteBlock = nullptr;
  ExpCommReadPacketFn ExpCommReadPacket = nullptr;
  ExpCommWritePacketFn ExpCommWritePacket = nullptr;
  ExpCommSendBreakFn ExpCommSendBreak = nullptr;
  ExpCommUnlockFlowFn ExpCommUnlockFlow = nullptr;
  ExpCommPacketCapableFn ExpCommPacketCapable = nullptr;
  ExpCommSetPacketModeFn ExpCommSetPacketMode = nullptr;
  ExpCommSetTerminalTypeFn ExpCommSetTerminalType = nullptr;
  ExpPrnGetInfoFn ExpPrnGetInfo = nullptr;
  ExpPrnSetInfoFn ExpPrnSetInfo = nullptr;
  ExpPrnWriteBlockFn ExpPrnWriteBlock = nullptr;
  ExpPrnOpenFn ExpPrnOpen = nullptr;
  ExpPrnCloseFn ExpPrnClose = nullptr;
  ExpScrCopyScreenTextFn ExpScrCopyScreenText = nullptr;
  ExpScrSetTextModeFn ExpScrSetTextMode = nullptr;
  ExpScrSetLineAttrFn ExpScrSetLineAttr = nullptr;
  ExpScrGetLineAttrFn ExpScrGetLineAttr = nullptr;
  ExpScrMoveCursorFn ExpScrMoveCursor = nullptr;
  ExpScrGetCursorDtlsFn ExpScrGetCursorDtls = nullptr;
  ExpScrSetCursorDtlsFn ExpScrSetCursorDtls = nullptr;
  ExpScrClearScreenFn ExpScrClearScreen = nullptr;
  ExpScrCopyToHistoryFn ExpScrCopyToHistory = nullptr;
  ExpScrMvWriteCharFn ExpScrMvWriteChar = nullptr;
  ExpScrMvWriteStringFn ExpScrMvWriteString = nullptr;
  ExpScrScrollUpFn ExpScrScrollUp = nullptr;
  ExpScrScrollDownFn ExpScrScrollDown = nullptr;
  ExpScrFillTRectFn ExpScrFillTRect = nullptr;
  ExpScrHScrollTRectFn ExpScrHScrollTRect = nullptr;
  ExpScrVScrollTRectFn ExpScrVScrollTRect = nullptr;
  ExpScrFillTRegionFn ExpScrFillTRegion = nullptr;
  ExpScrShiftTRegionFn ExpScrShiftTRegion = nullptr;
  ExpScrReadTRectFn ExpScrReadTRect = nullptr;
  ExpScrReadTRegionFn ExpScrReadTRegion = nullptr;
  ExpScrWriteTRectFn ExpScrWriteTRect = nullptr;
  ExpScrWriteTRegionFn ExpScrWriteTRegion = nullptr;
  ExpScrSetModifyMaskFn ExpScrSetModifyMask = nullptr;
  ExpScrEnableHistoryFn ExpScrEnableHistory = nullptr;
  ExpScrSoundToneFn ExpScrSoundTone = nullptr;
  ExpScrSetPropertiesFn ExpScrSetProperties = nullptr;
  ExpEventEnableFn ExpEventEnable = nullptr;
  ExpPauseSessionFn ExpPauseSession = nullptr;
  ExpFontControlFn ExpFontControl = nullptr;
  ExpSendDataFn ExpSendData = nullptr;
  ExpPropGetValueWFn ExpPropGetValueW = nullptr;
  ExpPropSetValueWFn ExpPropSetValueW = nullptr;

 protected:
  void ResolveExports() override;
  void ClearExports() override;

 private:
  template <typename Callback>
  void Bind(Callback& callback, const char* name) {
    callback = reinterpret_cast<Callback>(GetExport(name));
  }

  void* kernelSession_;
};

}  // namespace ql
