// What stands behind the kernel callbacks of displaykernel.so: the library
// exports every Exp* callback a module binds, and each forwards to the
// target the module was opened with (its kernel session pointer is a
// KernelCallbackTarget*). Callbacks without a part behind them answer in
// the library what a kernel without that part answers.
#pragma once

#include <cstdint>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "framework/moduledefs.h"
#include "platform/win32types.h"

namespace ql::testing {

// A pure interface: it holds no data and gives no default answers, so an operation added here must
// be implemented in each concrete target before that target can be instantiated again. The session
// pointer is read back as exactly this type. An implementation with several bases must therefore
// hand out a pointer already converted to KernelCallbackTarget*, since the address of the whole
// object may differ from that of this base.
class KernelCallbackTarget {
 public:
  // ---- the session ------------------------------------------------------
  virtual int32_t QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) = 0;
  // The answer is a pointer written through `record`, not a copy. The ModuleDefs behind it has to
  // stay alive after the call returns, and the const keeps the caller from changing it.
  virtual int32_t GetEmulDefs(const ModuleDefs** record) = 0;
  virtual int32_t EventEnable(uint32_t flag, int32_t on) = 0;
  // The length travels beside the pointer, so the data needs no terminator and may contain zero
  // bytes.
  virtual int32_t SendData(const uint8_t* data, uint32_t length) = 0;
  virtual int32_t SendBreak() = 0;
  virtual int32_t SoundTone(int32_t value1, int32_t value2, int32_t value3) = 0;
  virtual int32_t PrintOpen(int32_t mode) = 0;
  virtual int32_t PrintWrite(const char16_t* text, uint32_t count) = 0;
  virtual int32_t PrintClose() = 0;

  // ---- the screen: one display operation each ------------------------------
  virtual uint64_t CopyScreenText(char16_t* buffer, uint64_t size) = 0;
  virtual int32_t SetTextMode(int32_t rows, int32_t columns) = 0;
  virtual int32_t SetLineAttr(int32_t firstRow, int32_t lastRow, uint8_t attribute) = 0;
  // The attribute itself is the return value and fills the whole type, so this call has no
  // separate status as SetLineAttr has.
  virtual uint8_t GetLineAttr(int32_t row) = 0;
  virtual int32_t MoveCursor(int32_t row, int32_t column) = 0;
  virtual int32_t GetCursorDetails(CursorDetailsRecord* record) = 0;
  virtual int32_t SetCursorDetails(const CursorDetailsRecord* record) = 0;
  virtual int32_t ClearRows(int32_t firstRow, int32_t lastRow, char16_t fill, const CellAttr* attribute) = 0;
  virtual int32_t CopyToHistory(int32_t firstRow, int32_t lastRow) = 0;
  virtual int32_t WriteChar(int32_t row, int32_t column, char16_t character, const CellAttr* attribute,
                            const CellAttr* mask) = 0;
  virtual int32_t WriteString(int32_t row, int32_t column, const char16_t* text, int32_t count,
                              const CellAttr* attribute, const CellAttr* mask) = 0;
  virtual int32_t ScrollUp(int32_t top, int32_t bottom, int32_t lines, char16_t fill, const CellAttr* attribute) = 0;
  virtual int32_t ScrollDown(int32_t top, int32_t bottom, int32_t lines, char16_t fill, const CellAttr* attribute) = 0;
  virtual int32_t FillRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                           const CellAttr* attribute, const CellAttr* mask) = 0;
  // Distance and direction are separate arguments here, where ScrollUp and ScrollDown fix the
  // direction by the function called.
  virtual int32_t HScrollRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                              const CellAttr* attribute, int32_t count, int32_t direction) = 0;
  virtual int32_t VScrollRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                              const CellAttr* attribute, int32_t count, int32_t direction) = 0;
  virtual int32_t FillRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                             const CellAttr* attribute, const CellAttr* mask) = 0;
  virtual int32_t ShiftRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                              const CellAttr* attribute, int32_t count, int32_t direction) = 0;
  // Characters and attributes go to two separate arrays, each with its own element count, so a
  // target can bound each one by itself.
  virtual int32_t ReadRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t* characters,
                           uint64_t characterCount, CellAttr* attributes, uint64_t attributeCount) = 0;
  virtual int32_t ReadRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t* characters,
                             uint64_t characterCount, CellAttr* attributes, uint64_t attributeCount) = 0;
  // Unlike the reads, the writes bring no element counts. The target has only the rectangle to
  // tell it how much to read, so the caller must supply arrays large enough for it.
  virtual int32_t WriteRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, const char16_t* characters,
                            const CellAttr* attributes, const CellAttr* mask) = 0;
  virtual int32_t WriteRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, const char16_t* characters,
                              const CellAttr* attributes, const CellAttr* mask) = 0;
  virtual int32_t SetModifyMask(int32_t characters, int32_t attributes, int32_t lineAttributes) = 0;
  virtual int32_t EnableHistory(int32_t on) = 0;
  virtual int32_t SetProperties(uint64_t value1, uint64_t value2, uint64_t value3) = 0;

 protected:
  // Protected and not virtual, so code holding a KernelCallbackTarget* cannot delete through it.
  // The owner destroys the object as its concrete type.
  ~KernelCallbackTarget() = default;
};

}  // namespace ql::testing
