// The callbacks of standinkernel.so: each forwards its arguments, after the
// session pointer and without the reserved ones, to the StandInKernel that
// the module was opened with. Each is declared with the type modules bind it
// as: a definition of another type does not compile.
#include "api/kernelcallbackexports.h"
#include "api/kernelcallbacks.h"
#include "testing/standinkernel.h"

namespace ql::testing {

namespace {

ql::testing::StandInKernel& K(void* session) { return *static_cast<ql::testing::StandInKernel*>(session); }

}  // namespace

}  // namespace ql::testing

using namespace ql::testing;

// ---- messages, module information and properties ------------------------------------
QL_EXPORT int32_t ExpQuillonMsg(void* s, uint32_t id, WPARAM argument, LPARAM record) {
  return K(s).QuillonMsg(id, argument, record);
}
QL_EXPORT int32_t ExpCommsMsg(void* s, uint32_t id, WPARAM argument, LPARAM record) {
  return K(s).CommsMsg(id, argument, record);
}
QL_EXPORT int32_t ExpEmulMsg(void* s, uint32_t id, WPARAM argument, LPARAM record) {
  return K(s).EmulMsg(id, argument, record);
}
QL_EXPORT int32_t ExpFtMsg(void* s, uint32_t id, WPARAM argument, LPARAM record) {
  return K(s).FtMsg(id, argument, record);
}
QL_EXPORT int32_t ExpGetIniFile(void* s, char16_t* buffer, uint32_t size) { return K(s).GetIniFile(buffer, size); }
QL_EXPORT int32_t ExpWriteLogInfo(void* s, int32_t type, const void* data, uint32_t length) {
  return K(s).WriteLogInfo(type, data, length);
}
QL_EXPORT int32_t ExpGetConfigFile(void* s, char16_t* buffer, uint32_t size) {
  return K(s).GetConfigFile(buffer, size);
}
QL_EXPORT int32_t ExpGetEmulDefs(void* s, const ModuleDefs** record, uint64_t, uint64_t) {
  return K(s).GetModuleDefs(record);
}
QL_EXPORT int32_t ExpGetCommsDefs(void* s, const ModuleDefs** record, uint64_t, uint64_t) {
  return K(s).GetModuleDefs(record);
}
QL_EXPORT int32_t ExpGetFtDefs(void* s, const ModuleDefs** record, uint64_t, uint64_t) {
  return K(s).GetModuleDefs(record);
}
QL_EXPORT int32_t ExpPropGetValueW(void* s, const char16_t* name, int32_t kind, void* value, uint64_t* size) {
  return K(s).PropGetValue(name, kind, value, size);
}
QL_EXPORT int32_t ExpPropSetValueW(void* s, const char16_t* name, int32_t kind, const void* value) {
  return K(s).PropSetValue(name, kind, value);
}

// ---- comms ---------------------------------------------------------------------------
QL_EXPORT int32_t ExpCommConnect(void* s) { return K(s).CommConnect(); }
QL_EXPORT int32_t ExpCommDisconnect(void* s) { return K(s).CommDisconnect(); }
QL_EXPORT int32_t ExpCommGetInfo(void* s, uint64_t, void* info) { return K(s).CommGetInfo(info); }
QL_EXPORT int32_t ExpCommSetInfo(void* s, uint64_t, void* info) { return K(s).CommSetInfo(info); }
QL_EXPORT int32_t ExpCommReadBlock(void* s, uint64_t, void* buffer, uint32_t size, uint32_t* count) {
  return K(s).CommReadBlock(buffer, size, count);
}
QL_EXPORT int32_t ExpCommWriteBlock(void* s, uint64_t, const void* data, uint32_t length, uint64_t value) {
  return K(s).CommWriteBlock(data, length, value);
}
QL_EXPORT int32_t ExpCommReadPacket(void* s, uint64_t, void* buffer, uint32_t size, uint32_t* status,
                                    uint32_t* count) {
  return K(s).CommReadPacket(buffer, size, status, count);
}
QL_EXPORT int32_t ExpCommWritePacket(void* s, uint64_t, const void* data, uint32_t length, uint64_t value) {
  return K(s).CommWritePacket(data, length, value);
}
QL_EXPORT int32_t ExpCommSendBreak(void* s, uint64_t value1, uint64_t value2, uint64_t value3) {
  return K(s).SendBreak(value1, value2, value3);
}
QL_EXPORT int32_t ExpCommUnlockFlow(void* s, uint64_t value1, uint64_t value2, uint64_t value3) {
  return K(s).CommUnlockFlow(value1, value2, value3);
}
QL_EXPORT uint8_t ExpCommPacketCapable(void* s, uint64_t, uint32_t type) { return K(s).PacketCapable(type); }
QL_EXPORT int32_t ExpCommSetPacketMode(void* s, uint64_t, uint8_t on, uint64_t value) {
  return K(s).SetPacketMode(on, value);
}
QL_EXPORT int32_t ExpCommSetTerminalType(void* s, uint64_t, const char16_t* terminalType) {
  return K(s).CommSetTerminalType(terminalType);
}

// ---- printing ------------------------------------------------------------------------
QL_EXPORT int32_t ExpPrnOpen(void* s, int32_t mode, uint64_t, uint64_t flag) { return K(s).PrintOpen(mode, flag); }
QL_EXPORT int32_t ExpPrnWriteBlock(void* s, uint64_t, const char16_t* text, uint32_t count) {
  return K(s).PrintWrite(text, count);
}
QL_EXPORT int32_t ExpPrnClose(void* s, uint64_t, uint64_t, uint64_t) { return K(s).PrintClose(); }
QL_EXPORT int32_t ExpPrnGetInfo(void* s, uint64_t value1, uint64_t value2, uint64_t value3) {
  return K(s).PrinterControl(value1, value2, value3);
}
QL_EXPORT int32_t ExpPrnSetInfo(void* s, uint64_t value1, uint64_t value2, uint64_t value3) {
  return K(s).PrinterControl(value1, value2, value3);
}
QL_EXPORT int32_t ExpFontControl(void* s, uint64_t value1, uint64_t value2, uint64_t value3) {
  return K(s).PrinterControl(value1, value2, value3);
}

// ---- the screen ----------------------------------------------------------------------
QL_EXPORT uint64_t ExpScrCopyScreenText(void* s, char16_t* buffer, uint64_t size) {
  return K(s).CopyScreenText(buffer, size);
}
QL_EXPORT int32_t ExpScrSetTextMode(void* s, uint64_t, int32_t rows, int32_t columns) {
  return K(s).SetTextMode(rows, columns);
}
QL_EXPORT int32_t ExpScrSetLineAttr(void* s, int32_t first, int32_t last, uint8_t attribute) {
  return K(s).SetLineAttr(first, last, attribute);
}
QL_EXPORT uint8_t ExpScrGetLineAttr(void* s, int32_t row) { return K(s).GetLineAttr(row); }
QL_EXPORT int32_t ExpScrMoveCursor(void* s, int32_t row, int32_t column) { return K(s).MoveCursor(row, column); }
QL_EXPORT int32_t ExpScrGetCursorDtls(void* s, CursorDetailsRecord* record) { return K(s).GetCursorDetails(record); }
QL_EXPORT int32_t ExpScrSetCursorDtls(void* s, const CursorDetailsRecord* record) {
  return K(s).SetCursorDetails(record);
}
QL_EXPORT int32_t ExpScrClearScreen(void* s, int32_t first, int32_t last, char16_t fill, const CellAttr* attribute) {
  return K(s).ClearRows(first, last, fill, attribute);
}
QL_EXPORT int32_t ExpScrCopyToHistory(void* s, int32_t first, int32_t last) { return K(s).CopyToHistory(first, last); }
QL_EXPORT int32_t ExpScrMvWriteChar(void* s, int32_t row, int32_t column, char16_t c, const CellAttr* attribute,
                                    const CellAttr* mask) {
  return K(s).WriteChar(row, column, c, attribute, mask);
}
QL_EXPORT int32_t ExpScrMvWriteString(void* s, int32_t row, int32_t column, const char16_t* text, int32_t count,
                                      const CellAttr* attribute, const CellAttr* mask) {
  return K(s).WriteString(row, column, text, count, attribute, mask);
}
QL_EXPORT int32_t ExpScrScrollUp(void* s, int32_t top, int32_t bottom, int32_t lines, char16_t fill,
                                 const CellAttr* attribute) {
  return K(s).ScrollUp(top, bottom, lines, fill, attribute);
}
QL_EXPORT int32_t ExpScrScrollDown(void* s, int32_t top, int32_t bottom, int32_t lines, char16_t fill,
                                   const CellAttr* attribute) {
  return K(s).ScrollDown(top, bottom, lines, fill, attribute);
}
QL_EXPORT int32_t ExpScrFillTRect(void* s, int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                                  const CellAttr* attribute, const CellAttr* mask) {
  return K(s).FillRect(row1, column1, row2, column2, fill, attribute, mask);
}
QL_EXPORT int32_t ExpScrHScrollTRect(void* s, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                     char16_t fill, const CellAttr* attribute, int32_t count, int32_t direction) {
  return K(s).HScrollRect(row1, column1, row2, column2, fill, attribute, count, direction);
}
QL_EXPORT int32_t ExpScrVScrollTRect(void* s, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                     char16_t fill, const CellAttr* attribute, int32_t count, int32_t direction) {
  return K(s).VScrollRect(row1, column1, row2, column2, fill, attribute, count, direction);
}
QL_EXPORT int32_t ExpScrFillTRegion(void* s, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                    char16_t fill, const CellAttr* attribute, const CellAttr* mask) {
  return K(s).FillRegion(row1, column1, row2, column2, fill, attribute, mask);
}
QL_EXPORT int32_t ExpScrShiftTRegion(void* s, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                     char16_t fill, const CellAttr* attribute, int32_t count, int32_t direction) {
  return K(s).ShiftRegion(row1, column1, row2, column2, fill, attribute, count, direction);
}
QL_EXPORT int32_t ExpScrReadTRect(void* s, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                  char16_t* characters, uint64_t characterCount, CellAttr* attributes,
                                  uint64_t attributeCount) {
  return K(s).ReadRect(row1, column1, row2, column2, characters, characterCount, attributes, attributeCount);
}
QL_EXPORT int32_t ExpScrReadTRegion(void* s, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                    char16_t* characters, uint64_t characterCount, CellAttr* attributes,
                                    uint64_t attributeCount) {
  return K(s).ReadRegion(row1, column1, row2, column2, characters, characterCount, attributes, attributeCount);
}
QL_EXPORT int32_t ExpScrWriteTRect(void* s, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                   const char16_t* characters, const CellAttr* attributes, const CellAttr* mask) {
  return K(s).WriteRect(row1, column1, row2, column2, characters, attributes, mask);
}
QL_EXPORT int32_t ExpScrWriteTRegion(void* s, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                     const char16_t* characters, const CellAttr* attributes, const CellAttr* mask) {
  return K(s).WriteRegion(row1, column1, row2, column2, characters, attributes, mask);
}
QL_EXPORT int32_t ExpScrSetModifyMask(void* s, int32_t characters, int32_t attributes, int32_t lineAttributes) {
  return K(s).SetModifyMask(characters, attributes, lineAttributes);
}
QL_EXPORT int32_t ExpScrEnableHistory(void* s, int32_t on) { return K(s).EnableHistory(on); }
QL_EXPORT int32_t ExpScrSoundTone(void* s, int32_t value1, int32_t value2, int32_t value3) {
  return K(s).SoundTone(value1, value2, value3);
}
QL_EXPORT int32_t ExpScrSetProperties(void* s, uint64_t value1, uint64_t value2, uint64_t value3) {
  return K(s).SetProperties(value1, value2, value3);
}

// ---- session control -----------------------------------------------------------------
QL_EXPORT int32_t ExpEventEnable(void* s, uint32_t flag, int32_t on) { return K(s).EventEnable(flag, on); }
QL_EXPORT int32_t ExpPauseSession(void* s, uint64_t) { return K(s).PauseSession(); }
QL_EXPORT int32_t ExpSendData(void* s, uint64_t, const uint8_t* data, uint32_t length) {
  return K(s).SendData(data, length);
}
