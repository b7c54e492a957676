#include "kernelbinding/kernelinterface.h"

namespace ql {

TKernelInterface::TKernelInterface(ql::TraceLogOwner* owner, HMODULE kernel, void* kernelSession)
    : TModuleInterface(owner, nullptr), kernelSession_(kernelSession) {
  Attach(kernel);
}

// The names in the order of the fields, except that ExpSendData is looked up
// before ExpFontControl: a kernel that lacks ExpFontControl still takes data.
void TKernelInterface::ResolveExports() {
  Bind(ExpQuillonMsg, "ExpQuillonMsg");
  Bind(ExpCommsMsg, "ExpCommsMsg");
  Bind(ExpEmulMsg, "ExpEmulMsg");
  Bind(ExpFtMsg, "ExpFtMsg");
  Bind(ExpGetIniFile, "ExpGetIniFile");
  Bind(ExpWriteLogInfo, "ExpWriteLogInfo");
  Bind(ExpGetConfigFile, "ExpGetConfigFile");
  Bind(ExpGetEmulDefs, "ExpGetEmulDefs");
  Bind(ExpGetCommsDefs, "ExpGetCommsDefs");
  Bind(ExpGetFtDefs, "ExpGetFtDefs");
  Bind(ExpCommConnect, "ExpCommConnect");
  Bind(ExpCommDisconnect, "ExpCommDisconnect");
  Bind(ExpCommGetInfo, "ExpCommGetInfo");
  Bind(ExpCommSetInfo, "ExpCommSetInfo");
  Bind(ExpCommReadBlock, "ExpCommReadBlock");
  Bind(ExpCommWriteBlock, "ExpCommWriteBlock");
  Bind(ExpCommReadPacket, "ExpCommReadPacket");
  Bind(ExpCommWritePacket, "ExpCommWritePacket");
  Bind(ExpCommSendBreak, "ExpCommSendBreak");
  Bind(ExpCommUnlockFlow, "ExpCommUnlockFlow");
  Bind(ExpCommPacketCapable, "ExpCommPacketCapable");
  Bind(ExpCommSetPacketMode, "ExpCommSetPacketMode");
  Bind(ExpCommSetTerminalType, "ExpCommSetTerminalType");
  Bind(ExpPrnGetInfo, "ExpPrnGetInfo");
  Bind(ExpPrnSetInfo, "ExpPrnSetInfo");
  Bind(ExpPrnWriteBlock, "ExpPrnWriteBlock");
  Bind(ExpPrnOpen, "ExpPrnOpen");
  Bind(ExpPrnClose, "ExpPrnClose");
  Bind(ExpScrCopyScreenText, "ExpScrCopyScreenText");
  Bind(ExpScrSetTextMode, "ExpScrSetTextMode");
  Bind(ExpScrSetLineAttr, "ExpScrSetLineAttr");
  Bind(ExpScrGetLineAttr, "ExpScrGetLineAttr");
  Bind(ExpScrMoveCursor, "ExpScrMoveCursor");
  Bind(ExpScrGetCursorDtls, "ExpScrGetCursorDtls");
  Bind(ExpScrSetCursorDtls, "ExpScrSetCursorDtls");
  Bind(ExpScrClearScreen, "ExpScrClearScreen");
  Bind(ExpScrCopyToHistory, "ExpScrCopyToHistory");
  Bind(ExpScrMvWriteChar, "ExpScrMvWriteChar");
  Bind(ExpScrMvWriteString, "ExpScrMvWriteString");
  Bind(ExpScrScrollUp, "ExpScrScrollUp");
  Bind(ExpScrScrollDown, "ExpScrScrollDown");
  Bind(ExpScrFillTRect, "ExpScrFillTRect");
  Bind(ExpScrHScrollTRect, "ExpScrHScrollTRect");
  Bind(ExpScrVScrollTRect, "ExpScrVScrollTRect");
  Bind(ExpScrFillTRegion, "ExpScrFillTRegion");
  Bind(ExpScrShiftTRegion, "ExpScrShiftTRegion");
  Bind(ExpScrReadTRect, "ExpScrReadTRect");
  Bind(ExpScrReadTRegion, "ExpScrReadTRegion");
  Bind(ExpScrWriteTRect, "ExpScrWriteTRect");
  Bind(ExpScrWriteTRegion, "ExpScrWriteTRegion");
  Bind(ExpScrSetModifyMask, "ExpScrSetModifyMask");
  Bind(ExpScrEnableHistory, "ExpScrEnableHistory");
  Bind(ExpScrSoundTone, "ExpScrSoundTone");
  Bind(ExpScrSetProperties, "ExpScrSetProperties");
  Bind(ExpEventEnable, "ExpEventEnable");
  Bind(ExpPauseSession, "ExpPauseSession");
  Bind(ExpSendData, "ExpSendData");
  Bind(ExpFontControl, "ExpFontControl");
  Bind(ExpPropGetValueW, "ExpPropGetValueW");
  Bind(ExpPropSetValueW, "ExpPropSetValueW");
}

void TKernelInterface::ClearExports() {
  ExpQuillonMsg = nullptr;
  ExpCommsMsg = nullptr;
  ExpEmulMsg = nullptr;
  ExpFtMsg = nullptr;
  ExpGetIniFile = nullptr;
  ExpWriteLogInfo = nullptr;
  ExpGetConfigFile = nullptr;
  ExpGetEmulDefs = nullptr;
  ExpGetCommsDefs = nullptr;
  ExpGetFtDefs = nullptr;
  ExpCommConnect = nullptr;
  ExpCommDisconnect = nullptr;
  ExpCommGetInfo = nullptr;
  ExpCommSetInfo = nullptr;
  ExpCommReadBlock = nullptr;
  ExpCommWriteBlock = nullptr;
  ExpCommReadPacket = nullptr;
  ExpCommWritePacket = nullptr;
  ExpCommSendBreak = nullptr;
  ExpCommUnlockFlow = nullptr;
  ExpCommPacketCapable = nullptr;
  ExpCommSetPacketMode = nullptr;
  ExpCommSetTerminalType = nullptr;
  ExpPrnGetInfo = nullptr;
  ExpPrnSetInfo = nullptr;
  ExpPrnWriteBlock = nullptr;
  ExpPrnOpen = nullptr;
  ExpPrnClose = nullptr;
  ExpScrCopyScreenText = nullptr;
  ExpScrSetTextMode = nullptr;
  ExpScrSetLineAttr = nullptr;
  ExpScrGetLineAttr = nullptr;
  ExpScrMoveCursor = nullptr;
  ExpScrGetCursorDtls = nullptr;
  ExpScrSetCursorDtls = nullptr;
  ExpScrClearScreen = nullptr;
  ExpScrCopyToHistory = nullptr;
  ExpScrMvWriteChar = nullptr;
  ExpScrMvWriteString = nullptr;
  ExpScrScrollUp = nullptr;
  ExpScrScrollDown = nullptr;
  ExpScrFillTRect = nullptr;
  ExpScrHScrollTRect = nullptr;
  ExpScrVScrollTRect = nullptr;
  ExpScrFillTRegion = nullptr;
  ExpScrShiftTRegion = nullptr;
  ExpScrReadTRect = nullptr;
  ExpScrReadTRegion = nullptr;
  ExpScrWriteTRect = nullptr;
  ExpScrWriteTRegion = nullptr;
  ExpScrSetModifyMask = nullptr;
  ExpScrEnableHistory = nullptr;
  ExpScrSoundTone = nullptr;
  ExpScrSetProperties = nullptr;
  ExpEventEnable = nullptr;
  ExpPauseSession = nullptr;
  ExpFontControl = nullptr;
  ExpSendData = nullptr;
  ExpPropGetValueW = nullptr;
  ExpPropSetValueW = nullptr;
}

}  // namespace ql
