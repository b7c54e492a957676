// The kernel's 60 callback exports, each forwarding to the FakeKernel that
// the module passes as its session pointer, or answering what a kernel
// without the part behind it answers.
#include <type_traits>

#include "api/kernelcallbacks.h"
#include "framework/kernelerrors.h"
#include "testing/fakekernel.h"

namespace {

ql::testing::FakeKernel& K(void* session) { return *static_cast<ql::testing::FakeKernel*>(session); }

}  // namespace

QL_EXPORT int32_t ExpQuillonMsg(void* s, uint32_t id, WPARAM argument, LPARAM record) {
  return K(s).QuillonMsg(id, argument, record);
}
QL_EXPORT int32_t ExpCommsMsg(void*, uint32_t, WPARAM, LPARAM) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpEmulMsg(void*, uint32_t, WPARAM, LPARAM) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpFtMsg(void*, uint32_t, WPARAM, LPARAM) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpGetIniFile(void*, char16_t*, uint32_t) { return TE_BUFFTOOSMALL; }
QL_EXPORT int32_t ExpWriteLogInfo(void*, int32_t, const void*, uint32_t) { return TE_OK; }
QL_EXPORT int32_t ExpGetConfigFile(void*, char16_t*, uint32_t) { return TE_BUFFTOOSMALL; }
QL_EXPORT int32_t ExpGetEmulDefs(void* s, const ModuleDefs** record, uint64_t, uint64_t) {
  return K(s).GetEmulDefs(record);
}
QL_EXPORT int32_t ExpGetCommsDefs(void* s, const ModuleDefs** record, uint64_t, uint64_t) {
  return K(s).GetEmulDefs(record);
}
QL_EXPORT int32_t ExpGetFtDefs(void* s, const ModuleDefs** record, uint64_t, uint64_t) {
  return K(s).GetEmulDefs(record);
}
QL_EXPORT int32_t ExpCommConnect(void*) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommDisconnect(void*) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommGetInfo(void*, uint64_t, void*) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommSetInfo(void*, uint64_t, void*) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommReadBlock(void*, uint64_t, void*, uint32_t, uint32_t*) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommWriteBlock(void*, uint64_t, const void*, uint32_t, uint64_t) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommReadPacket(void*, uint64_t, void*, uint32_t, uint32_t*, uint32_t*) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommWritePacket(void*, uint64_t, const void*, uint32_t, uint64_t) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommSendBreak(void* s, uint64_t value1, uint64_t value2, uint64_t value3) {
  return K(s).SendBreak(value1, value2, value3);
}
QL_EXPORT int32_t ExpCommUnlockFlow(void*, uint64_t, uint64_t, uint64_t) { return TE_OK; }
QL_EXPORT uint8_t ExpCommPacketCapable(void* s, uint64_t, uint32_t type) { return K(s).PacketCapable(type); }
QL_EXPORT int32_t ExpCommSetPacketMode(void* s, uint64_t, uint8_t on, uint64_t value) {
  return K(s).SetPacketMode(on, value);
}
QL_EXPORT int32_t ExpCommSetTerminalType(void*, uint64_t, const char16_t*) { return TE_OK; }
QL_EXPORT int32_t ExpPrnGetInfo(void*, uint64_t, uint64_t, uint64_t) { return TE_FAIL; }
QL_EXPORT int32_t ExpPrnSetInfo(void*, uint64_t, uint64_t, uint64_t) { return TE_FAIL; }
QL_EXPORT int32_t ExpPrnWriteBlock(void* s, uint64_t, const char16_t* text, uint32_t count) {
  return K(s).PrintText(text, count);
}
QL_EXPORT int32_t ExpPrnOpen(void*, int32_t, uint64_t, uint64_t) { return TE_OK; }
QL_EXPORT int32_t ExpPrnClose(void*, uint64_t, uint64_t, uint64_t) { return TE_OK; }
QL_EXPORT uint64_t ExpScrCopyScreenText(void*, char16_t*, uint64_t) { return 0; }
QL_EXPORT int32_t ExpScrSetTextMode(void* s, uint64_t, int32_t rows, int32_t columns) {
  return K(s).SetTextMode(rows, columns);
}
QL_EXPORT int32_t ExpScrSetLineAttr(void*, int32_t, int32_t, uint8_t) { return TE_OK; }
QL_EXPORT uint8_t ExpScrGetLineAttr(void*, int32_t) { return 0; }
QL_EXPORT int32_t ExpScrMoveCursor(void* s, int32_t row, int32_t column) { return K(s).MoveCursor(row, column); }
QL_EXPORT int32_t ExpScrGetCursorDtls(void*, CursorDetailsRecord*) { return TE_OK; }
QL_EXPORT int32_t ExpScrSetCursorDtls(void*, const CursorDetailsRecord*) { return TE_OK; }
QL_EXPORT int32_t ExpScrClearScreen(void* s, int32_t first, int32_t last, char16_t fill, const CellAttr* attr) {
  return K(s).ClearRows(first, last, fill, attr);
}
QL_EXPORT int32_t ExpScrCopyToHistory(void*, int32_t, int32_t) { return TE_OK; }
QL_EXPORT int32_t ExpScrMvWriteChar(void* s, int32_t row, int32_t column, char16_t c, const CellAttr* attr,
                                    const CellAttr*) {
  return K(s).WriteString(row, column, &c, 1, attr);
}
QL_EXPORT int32_t ExpScrMvWriteString(void* s, int32_t row, int32_t column, const char16_t* text, int32_t count,
                                      const CellAttr* attr, const CellAttr*) {
  return K(s).WriteString(row, column, text, count, attr);
}
QL_EXPORT int32_t ExpScrScrollUp(void* s, int32_t top, int32_t bottom, int32_t lines, char16_t fill,
                                 const CellAttr* attr) {
  return K(s).ScrollUp(top, bottom, lines, fill, attr);
}
QL_EXPORT int32_t ExpScrScrollDown(void*, int32_t, int32_t, int32_t, char16_t, const CellAttr*) { return TE_OK; }
QL_EXPORT int32_t ExpScrFillTRect(void* s, int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                                  const CellAttr* attr, const CellAttr*) {
  return K(s).Fill(row1, column1, row2, column2, fill, attr);
}
QL_EXPORT int32_t ExpScrHScrollTRect(void*, int32_t, int32_t, int32_t, int32_t, char16_t, const CellAttr*, int32_t,
                                     int32_t) {
  return TE_OK;
}
QL_EXPORT int32_t ExpScrVScrollTRect(void*, int32_t, int32_t, int32_t, int32_t, char16_t, const CellAttr*, int32_t,
                                     int32_t) {
  return TE_OK;
}
QL_EXPORT int32_t ExpScrFillTRegion(void*, int32_t, int32_t, int32_t, int32_t, char16_t, const CellAttr*,
                                    const CellAttr*) {
  return TE_OK;
}
QL_EXPORT int32_t ExpScrShiftTRegion(void*, int32_t, int32_t, int32_t, int32_t, char16_t, const CellAttr*, int32_t,
                                     int32_t) {
  return TE_OK;
}
QL_EXPORT int32_t ExpScrReadTRect(void* s, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                  char16_t* chars, uint64_t charCount, CellAttr* attrs, uint64_t attrCount) {
  return K(s).ReadRegion(row1, column1, row2, column2, chars, charCount, attrs, attrCount);
}
QL_EXPORT int32_t ExpScrReadTRegion(void* s, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                    char16_t* chars, uint64_t charCount, CellAttr* attrs, uint64_t attrCount) {
  return K(s).ReadRegion(row1, column1, row2, column2, chars, charCount, attrs, attrCount);
}
QL_EXPORT int32_t ExpScrWriteTRect(void*, int32_t, int32_t, int32_t, int32_t, const char16_t*, const CellAttr*,
                                   const CellAttr*) {
  return TE_OK;
}
QL_EXPORT int32_t ExpScrWriteTRegion(void*, int32_t, int32_t, int32_t, int32_t, const char16_t*, const CellAttr*,
                                     const CellAttr*) {
  return TE_OK;
}
QL_EXPORT int32_t ExpScrSetModifyMask(void*, int32_t, int32_t, int32_t) { return TE_OK; }
QL_EXPORT int32_t ExpScrEnableHistory(void*, int32_t) { return 0; }
QL_EXPORT int32_t ExpScrSoundTone(void* s, int32_t value1, int32_t value2, int32_t) {
  return K(s).SoundTone(value1, value2);
}
QL_EXPORT int32_t ExpScrSetProperties(void*, uint64_t, uint64_t, uint64_t) { return TE_OK; }
QL_EXPORT int32_t ExpEventEnable(void* s, uint32_t flag, int32_t on) { return K(s).EventEnable(flag, on); }
QL_EXPORT int32_t ExpPauseSession(void*, uint64_t) { return TE_OK; }
QL_EXPORT int32_t ExpFontControl(void*, uint64_t, uint64_t, uint64_t) { return TE_FAIL; }
QL_EXPORT int32_t ExpSendData(void* s, uint64_t, const uint8_t* data, uint32_t length) {
  return K(s).SendData(data, length);
}
QL_EXPORT int32_t ExpPropGetValueW(void*, const char16_t*, int32_t, void*, uint64_t*) { return TE_UNKNOWN_PROPERTY; }
QL_EXPORT int32_t ExpPropSetValueW(void*, const char16_t*, int32_t, const void*) { return TE_UNKNOWN_PROPERTY; }

// Each export has the type the modules bind it as.
static_assert(std::is_same_v<decltype(&ExpQuillonMsg), ExpQuillonMsgFn>);
static_assert(std::is_same_v<decltype(&ExpCommsMsg), ExpCommsMsgFn>);
static_assert(std::is_same_v<decltype(&ExpEmulMsg), ExpEmulMsgFn>);
static_assert(std::is_same_v<decltype(&ExpFtMsg), ExpFtMsgFn>);
static_assert(std::is_same_v<decltype(&ExpGetIniFile), ExpGetIniFileFn>);
static_assert(std::is_same_v<decltype(&ExpWriteLogInfo), ExpWriteLogInfoFn>);
static_assert(std::is_same_v<decltype(&ExpGetConfigFile), ExpGetConfigFileFn>);
static_assert(std::is_same_v<decltype(&ExpGetEmulDefs), ExpGetEmulDefsFn>);
static_assert(std::is_same_v<decltype(&ExpGetCommsDefs), ExpGetCommsDefsFn>);
static_assert(std::is_same_v<decltype(&ExpGetFtDefs), ExpGetFtDefsFn>);
static_assert(std::is_same_v<decltype(&ExpCommConnect), ExpCommConnectFn>);
static_assert(std::is_same_v<decltype(&ExpCommDisconnect), ExpCommDisconnectFn>);
static_assert(std::is_same_v<decltype(&ExpCommGetInfo), ExpCommGetInfoFn>);
static_assert(std::is_same_v<decltype(&ExpCommSetInfo), ExpCommSetInfoFn>);
static_assert(std::is_same_v<decltype(&ExpCommReadBlock), ExpCommReadBlockFn>);
static_assert(std::is_same_v<decltype(&ExpCommWriteBlock), ExpCommWriteBlockFn>);
static_assert(std::is_same_v<decltype(&ExpCommReadPacket), ExpCommReadPacketFn>);
static_assert(std::is_same_v<decltype(&ExpCommWritePacket), ExpCommWritePacketFn>);
static_assert(std::is_same_v<decltype(&ExpCommSendBreak), ExpCommSendBreakFn>);
static_assert(std::is_same_v<decltype(&ExpCommUnlockFlow), ExpCommUnlockFlowFn>);
static_assert(std::is_same_v<decltype(&ExpCommPacketCapable), ExpCommPacketCapableFn>);
static_assert(std::is_same_v<decltype(&ExpCommSetPacketMode), ExpCommSetPacketModeFn>);
static_assert(std::is_same_v<decltype(&ExpCommSetTerminalType), ExpCommSetTerminalTypeFn>);
static_assert(std::is_same_v<decltype(&ExpPrnGetInfo), ExpPrnGetInfoFn>);
static_assert(std::is_same_v<decltype(&ExpPrnSetInfo), ExpPrnSetInfoFn>);
static_assert(std::is_same_v<decltype(&ExpPrnWriteBlock), ExpPrnWriteBlockFn>);
static_assert(std::is_same_v<decltype(&ExpPrnOpen), ExpPrnOpenFn>);
static_assert(std::is_same_v<decltype(&ExpPrnClose), ExpPrnCloseFn>);
static_assert(std::is_same_v<decltype(&ExpScrCopyScreenText), ExpScrCopyScreenTextFn>);
static_assert(std::is_same_v<decltype(&ExpScrSetTextMode), ExpScrSetTextModeFn>);
static_assert(std::is_same_v<decltype(&ExpScrSetLineAttr), ExpScrSetLineAttrFn>);
static_assert(std::is_same_v<decltype(&ExpScrGetLineAttr), ExpScrGetLineAttrFn>);
static_assert(std::is_same_v<decltype(&ExpScrMoveCursor), ExpScrMoveCursorFn>);
static_assert(std::is_same_v<decltype(&ExpScrGetCursorDtls), ExpScrGetCursorDtlsFn>);
static_assert(std::is_same_v<decltype(&ExpScrSetCursorDtls), ExpScrSetCursorDtlsFn>);
static_assert(std::is_same_v<decltype(&ExpScrClearScreen), ExpScrClearScreenFn>);
static_assert(std::is_same_v<decltype(&ExpScrCopyToHistory), ExpScrCopyToHistoryFn>);
static_assert(std::is_same_v<decltype(&ExpScrMvWriteChar), ExpScrMvWriteCharFn>);
static_assert(std::is_same_v<decltype(&ExpScrMvWriteString), ExpScrMvWriteStringFn>);
static_assert(std::is_same_v<decltype(&ExpScrScrollUp), ExpScrScrollUpFn>);
static_assert(std::is_same_v<decltype(&ExpScrScrollDown), ExpScrScrollDownFn>);
static_assert(std::is_same_v<decltype(&ExpScrFillTRect), ExpScrFillTRectFn>);
static_assert(std::is_same_v<decltype(&ExpScrHScrollTRect), ExpScrHScrollTRectFn>);
static_assert(std::is_same_v<decltype(&ExpScrVScrollTRect), ExpScrVScrollTRectFn>);
static_assert(std::is_same_v<decltype(&ExpScrFillTRegion), ExpScrFillTRegionFn>);
static_assert(std::is_same_v<decltype(&ExpScrShiftTRegion), ExpScrShiftTRegionFn>);
static_assert(std::is_same_v<decltype(&ExpScrReadTRect), ExpScrReadTRectFn>);
static_assert(std::is_same_v<decltype(&ExpScrReadTRegion), ExpScrReadTRegionFn>);
static_assert(std::is_same_v<decltype(&ExpScrWriteTRect), ExpScrWriteTRectFn>);
static_assert(std::is_same_v<decltype(&ExpScrWriteTRegion), ExpScrWriteTRegionFn>);
static_assert(std::is_same_v<decltype(&ExpScrSetModifyMask), ExpScrSetModifyMaskFn>);
static_assert(std::is_same_v<decltype(&ExpScrEnableHistory), ExpScrEnableHistoryFn>);
static_assert(std::is_same_v<decltype(&ExpScrSoundTone), ExpScrSoundToneFn>);
static_assert(std::is_same_v<decltype(&ExpScrSetProperties), ExpScrSetPropertiesFn>);
static_assert(std::is_same_v<decltype(&ExpEventEnable), ExpEventEnableFn>);
static_assert(std::is_same_v<decltype(&ExpPauseSession), ExpPauseSessionFn>);
static_assert(std::is_same_v<decltype(&ExpFontControl), ExpFontControlFn>);
static_assert(std::is_same_v<decltype(&ExpSendData), ExpSendDataFn>);
static_assert(std::is_same_v<decltype(&ExpPropGetValueW), ExpPropGetValueWFn>);
static_assert(std::is_same_v<decltype(&ExpPropSetValueW), ExpPropSetValueWFn>);
