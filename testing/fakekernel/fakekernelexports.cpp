// The kernel's callback exports that reach the session: each forwards to the
// FakeKernel that the module passes as its session pointer, or answers what
// a kernel without the part behind it answers. The exports no stand-in
// kernel serves are in ../kernelshared/unservedexports.cpp.
#include "api/kernelcallbacks.h"
#include "framework/kernelerrors.h"
#include "testing/kernelexports.h"
#include "testing/fakekernel.h"

namespace {

// The cast from void* checks nothing, so the session a module is given must be the address of the
// FakeKernel itself. Exports that leave the session unnamed do not touch it.
ql::testing::FakeKernel& K(void* session) { return *static_cast<ql::testing::FakeKernel*>(session); }

}  // namespace

QL_EXPORT int32_t ExpQuillonMsg(void* s, uint32_t id, WPARAM argument, LPARAM record) {
  return K(s).QuillonMsg(id, argument, record);
}
QL_EXPORT int32_t ExpGetEmulDefs(void* s, const ModuleDefs** record, uint64_t, uint64_t) {
  return K(s).GetEmulDefs(record);
}
// Communication and file-transfer definitions come from the same call as the emulation's, so a
// module gets the same answer from the three exports.
QL_EXPORT int32_t ExpGetCommsDefs(void* s, const ModuleDefs** record, uint64_t, uint64_t) {
  return K(s).GetEmulDefs(record);
}
QL_EXPORT int32_t ExpGetFtDefs(void* s, const ModuleDefs** record, uint64_t, uint64_t) {
  return K(s).GetEmulDefs(record);
}
QL_EXPORT int32_t ExpCommSendBreak(void* s, uint64_t value1, uint64_t value2, uint64_t value3) {
  return K(s).SendBreak(value1, value2, value3);
}
// The answer is the packetCapable value the test set, or 0 when the type is 0.
QL_EXPORT uint8_t ExpCommPacketCapable(void* s, uint64_t, uint32_t type) { return K(s).PacketCapable(type); }
QL_EXPORT int32_t ExpCommSetPacketMode(void* s, uint64_t, uint8_t on, uint64_t value) {
  return K(s).SetPacketMode(on, value);
}
// PrintText is inherited; what a test finds in `printed` is the text that reaches FakeKernel's
// PrintWrite.
QL_EXPORT int32_t ExpPrnWriteBlock(void* s, uint64_t, const char16_t* text, uint32_t count) {
  return K(s).PrintText(text, count);
}
// Opening and closing the printer succeed without a trace, so a test sees the printed text but not
// where a job began or ended.
QL_EXPORT int32_t ExpPrnOpen(void*, int32_t, uint64_t, uint64_t) { return TE_OK; }
QL_EXPORT int32_t ExpPrnClose(void*, uint64_t, uint64_t, uint64_t) { return TE_OK; }
// Reports no characters and leaves the buffer as it was.
QL_EXPORT uint64_t ExpScrCopyScreenText(void*, char16_t*, uint64_t) { return 0; }
// Blanks the screen and homes the cursor even when the size stays the same; the module gets
// TE_FAIL for a size that is zero or negative.
QL_EXPORT int32_t ExpScrSetTextMode(void* s, uint64_t, int32_t rows, int32_t columns) {
  return K(s).SetTextMode(rows, columns);
}
// Line attributes are accepted but not kept, so reading one back gives 0 whatever was set.
QL_EXPORT int32_t ExpScrSetLineAttr(void*, int32_t, int32_t, uint8_t) { return TE_OK; }
QL_EXPORT uint8_t ExpScrGetLineAttr(void*, int32_t) { return 0; }
QL_EXPORT int32_t ExpScrMoveCursor(void* s, int32_t row, int32_t column) { return K(s).MoveCursor(row, column); }
// Answers TE_OK without filling the record, so the caller finds in it what it held before.
QL_EXPORT int32_t ExpScrGetCursorDtls(void*, CursorDetailsRecord*) { return TE_OK; }
QL_EXPORT int32_t ExpScrSetCursorDtls(void*, const CursorDetailsRecord*) { return TE_OK; }
// The last row may be -1 for the bottom of the screen, as ClearRows resolves it.
QL_EXPORT int32_t ExpScrClearScreen(void* s, int32_t first, int32_t last, char16_t fill, const CellAttr* attr) {
  return K(s).ClearRows(first, last, fill, attr);
}
// Nothing is kept of the history: the copy is accepted here, and ExpScrEnableHistory answers 0.
QL_EXPORT int32_t ExpScrCopyToHistory(void*, int32_t, int32_t) { return TE_OK; }
// The address of the parameter is enough, since WriteString copies the character before it
// returns.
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
// Scrolling down answers TE_OK but moves no rows, unlike ExpScrScrollUp, so the grid a test reads
// is unchanged after it.
QL_EXPORT int32_t ExpScrScrollDown(void*, int32_t, int32_t, int32_t, char16_t, const CellAttr*) { return TE_OK; }
QL_EXPORT int32_t ExpScrFillTRect(void* s, int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                                  const CellAttr* attr, const CellAttr*) {
  return K(s).Fill(row1, column1, row2, column2, fill, attr);
}
// From here on, the scroll, region fill, shift and write exports that answer TE_OK directly change
// no cell and do not raise screenWrites. ExpScrFillTRect above does reach the grid.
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
// Read as a region, so the buffers must hold the cells between the corners in reading order. From
// 0 0 to 1 9 on 80 columns that is 90 cells, not the 20 of a rectangle, and a smaller buffer gets
// TE_FAIL.
QL_EXPORT int32_t ExpScrReadTRect(void* s, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                  char16_t* chars, uint64_t charCount, CellAttr* attrs, uint64_t attrCount) {
  return K(s).ReadRegion(row1, column1, row2, column2, chars, charCount, attrs, attrCount);
}
QL_EXPORT int32_t ExpScrReadTRegion(void* s, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                    char16_t* chars, uint64_t charCount, CellAttr* attrs, uint64_t attrCount) {
  return K(s).ReadRegion(row1, column1, row2, column2, chars, charCount, attrs, attrCount);
}
// The text is dropped, so a later read returns what the cells held before.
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
// A tone other than (1, 1) is accepted but does not count as a bell.
QL_EXPORT int32_t ExpScrSoundTone(void* s, int32_t value1, int32_t value2, int32_t) {
  return K(s).SoundTone(value1, value2);
}
QL_EXPORT int32_t ExpScrSetProperties(void*, uint64_t, uint64_t, uint64_t) { return TE_OK; }
QL_EXPORT int32_t ExpEventEnable(void* s, uint32_t flag, int32_t on) { return K(s).EventEnable(flag, on); }
// The result is the next one the test put in sendResults, so a module's handling of a queued or
// refused send can be tried through this export.
QL_EXPORT int32_t ExpSendData(void* s, uint64_t, const uint8_t* data, uint32_t length) {
  return K(s).SendData(data, length);
}
