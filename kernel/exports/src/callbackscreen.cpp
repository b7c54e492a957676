// The screen callbacks: each calls one operation of the session's display
// with the rest of its arguments in order. Attribute records are copied
// before use; a null one (or a null cursor record) answers 190 and leaves
// the screen as it is.
#include "callbackframe.h"
#include "display/display.h"

namespace ql {

namespace {

// The operation on the display of the live session.
template <typename Result, typename Operation>
Result OnDisplay(const void* context, Result fallback, Operation operation) {
  return ql::WithModuleSession(context, fallback, [&](TSession& session) { return operation(session.Display()); });
}

}  // namespace

}  // namespace ql

using namespace ql;

QL_EXPORT uint64_t ExpScrCopyScreenText(void* context, char16_t* buffer, uint64_t size) {
  return OnDisplay(context, uint64_t{0}, [&](TDisplay& display) { return display.CopyScreenText(buffer, size); });
}

QL_EXPORT int32_t ExpScrSetTextMode(void* context, uint64_t /*reserved*/, int32_t rows, int32_t columns) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) { return display.SetSize(rows, columns); });
}

QL_EXPORT int32_t ExpScrSetLineAttr(void* context, int32_t firstRow, int32_t lastRow, uint8_t attribute) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    display.SetLineAttr(firstRow, lastRow, attribute);
    return TE_OK;
  });
}

QL_EXPORT uint8_t ExpScrGetLineAttr(void* context, int32_t row) {
  return OnDisplay(context, uint8_t{0}, [&](TDisplay& display) { return display.GetLineAttrMsg(row); });
}

QL_EXPORT int32_t ExpScrMoveCursor(void* context, int32_t row, int32_t column) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    display.MoveCursor(row, column);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrGetCursorDtls(void* context, CursorDetailsRecord* record) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    if (!record) return TE_NULLPOINTERACCESS;
    display.GetCursorDetails(*record);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrSetCursorDtls(void* context, const CursorDetailsRecord* record) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    if (!record) return TE_NULLPOINTERACCESS;
    const CursorDetailsRecord copy = *record;
    display.SetCursorDetails(copy);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrClearScreen(void* context, int32_t firstRow, int32_t lastRow, char16_t fill,
                                    const CellAttr* attribute) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    if (!attribute) return TE_NULLPOINTERACCESS;
    const CellAttr value = *attribute;
    display.ClearRows(firstRow, lastRow, fill, value);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrCopyToHistory(void* context, int32_t firstRow, int32_t lastRow) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    display.CopyToHistory(firstRow, lastRow);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrMvWriteChar(void* context, int32_t row, int32_t column, char16_t character,
                                    const CellAttr* attribute, const CellAttr* mask) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    if (!attribute || !mask) return TE_NULLPOINTERACCESS;
    // The display reads both records before it stores the cell.
    display.WriteChar(row, column, &character, *attribute, *mask);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrMvWriteString(void* context, int32_t row, int32_t column, const char16_t* text, int32_t count,
                                      const CellAttr* attribute, const CellAttr* mask) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    if (!attribute || !mask) return TE_NULLPOINTERACCESS;
    // The display reads both records before it stores a cell.
    display.WriteString(row, column, text, count, *attribute, *mask);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrScrollUp(void* context, int32_t topRow, int32_t bottomRow, int32_t lines, char16_t fill,
                                 const CellAttr* attribute) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    if (!attribute) return TE_NULLPOINTERACCESS;
    const CellAttr value = *attribute;
    display.ScrollUp(topRow, bottomRow, lines, fill, value);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrScrollDown(void* context, int32_t topRow, int32_t bottomRow, int32_t lines, char16_t fill,
                                   const CellAttr* attribute) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    if (!attribute) return TE_NULLPOINTERACCESS;
    const CellAttr value = *attribute;
    display.ScrollDown(topRow, bottomRow, lines, fill, value);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrFillTRect(void* context, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                  char16_t fill, const CellAttr* attribute, const CellAttr* mask) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    if (!attribute || !mask) return TE_NULLPOINTERACCESS;
    const CellAttr value = *attribute;
    const CellAttr maskValue = *mask;
    display.FillRect(row1, column1, row2, column2, fill, value, maskValue);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrHScrollTRect(void* context, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                     char16_t fill, const CellAttr* attribute, int32_t count, int32_t direction) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    if (!attribute) return TE_NULLPOINTERACCESS;
    const CellAttr value = *attribute;
    display.HScrollRect(row1, column1, row2, column2, fill, value, count, direction);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrVScrollTRect(void* context, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                     char16_t fill, const CellAttr* attribute, int32_t count, int32_t direction) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    if (!attribute) return TE_NULLPOINTERACCESS;
    const CellAttr value = *attribute;
    display.VScrollRect(row1, column1, row2, column2, fill, value, count, direction);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrFillTRegion(void* context, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                    char16_t fill, const CellAttr* attribute, const CellAttr* mask) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    if (!attribute || !mask) return TE_NULLPOINTERACCESS;
    const CellAttr value = *attribute;
    const CellAttr maskValue = *mask;
    display.FillRegion(row1, column1, row2, column2, fill, value, maskValue);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrShiftTRegion(void* context, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                     char16_t fill, const CellAttr* attribute, int32_t count, int32_t direction) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    if (!attribute) return TE_NULLPOINTERACCESS;
    const CellAttr value = *attribute;
    display.ShiftRegion(row1, column1, row2, column2, fill, value, count, direction);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrReadTRect(void* context, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                  char16_t* characters, uint64_t characterCount, CellAttr* attributes,
                                  uint64_t attributeCount) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    return display.ReadRect(row1, column1, row2, column2, characters, characterCount, attributes, attributeCount);
  });
}

QL_EXPORT int32_t ExpScrReadTRegion(void* context, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                    char16_t* characters, uint64_t characterCount, CellAttr* attributes,
                                    uint64_t attributeCount) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    return display.ReadRegion(row1, column1, row2, column2, characters, characterCount, attributes, attributeCount);
  });
}

QL_EXPORT int32_t ExpScrWriteTRect(void* context, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                   const char16_t* characters, const CellAttr* attributes, const CellAttr* mask) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    if (!mask) return TE_NULLPOINTERACCESS;
    const CellAttr maskValue = *mask;
    display.WriteRect(row1, column1, row2, column2, characters, attributes, maskValue);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrWriteTRegion(void* context, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                     const char16_t* characters, const CellAttr* attributes, const CellAttr* mask) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    if (!mask) return TE_NULLPOINTERACCESS;
    const CellAttr maskValue = *mask;
    display.WriteRegion(row1, column1, row2, column2, characters, attributes, maskValue);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrSetModifyMask(void* context, int32_t characters, int32_t attributes, int32_t lineAttributes) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    display.SetModifyMask(characters, attributes, lineAttributes);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrEnableHistory(void* context, int32_t on) {
  return OnDisplay(context, TE_INVALID_HANDLE,
                   [&](TDisplay& display) { return display.EnableHistory(on != 0) ? 1 : 0; });
}

QL_EXPORT int32_t ExpScrSoundTone(void* context, int32_t value1, int32_t value2, int32_t value3) {
  return ql::WithModuleSession(context, TE_INVALID_HANDLE, [&](TSession& session) {
    session.SoundBell(value1, value2, value3);
    return TE_OK;
  });
}

QL_EXPORT int32_t ExpScrSetProperties(void* context, uint64_t value1, uint64_t value2, uint64_t value3) {
  return OnDisplay(context, TE_INVALID_HANDLE, [&](TDisplay& display) {
    display.ForwardProperties(value1, value2, value3);
    return TE_OK;
  });
}
