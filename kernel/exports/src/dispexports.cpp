// The display exports: reading cells and line attributes, searching,
// clearing, the selection, the cursor and the image's size.
#include <algorithm>
#include <vector>

#include "api/exports.h"
#include "exportframe.h"
#include "framework/narrowtwins.h"

namespace ql {

namespace {

// The most cells a read from any position can deliver: the screen and,
// while it is on, the history.
uint64_t ReadableCells(const TDisplay& display) {
  const ScreenImage& image = display.Image();
  const auto rows = static_cast<uint64_t>(image.Rows() - int64_t{image.OldestRow()});
  return rows * static_cast<uint64_t>(image.Cols());
}

}  // namespace

}  // namespace ql

using namespace ql;

QL_EXPORT int32_t DispReadDataW(uint64_t session, int32_t row, int32_t col, char16_t* text, CellAttr* attrs,
                                uint64_t length, uint64_t* count) {
  return ql::WithSession(session, u"DispReadDataW",
                         [&](TSession& s) { return s.Display().DispReadData(row, col, text, attrs, length, count); });
}

QL_EXPORT int32_t DispReadDataM(uint64_t session, int32_t row, int32_t col, char* text, CellAttr* attrs,
                                uint64_t length, uint64_t* required) {
  return ql::WithSession(session, u"DispReadDataM", [&](TSession& s) {
    TDisplay& display = s.Display();
    std::vector<char16_t> wide(text ? std::min(length, ReadableCells(display)) : 0);
    uint64_t count = 0;
    const int32_t result = display.DispReadData(row, col, text ? wide.data() : nullptr, attrs, length, &count);
    if (result != TE_OK) return result;
    const size_t bytes = ConvertWideChars(wide.data(), text ? count : 0, text, text ? length : 0);
    if (required) *required = text ? bytes : count;
    return TE_OK;
  });
}

QL_EXPORT int32_t DispReadLineAttrs(uint64_t session, int32_t row, uint8_t* buffer, uint64_t size, uint64_t* count) {
  return ql::WithSession(session, u"DispReadLineAttrs",
                         [&](TSession& s) { return s.Display().ReadLineAttrs(row, buffer, size, count); });
}

QL_EXPORT int32_t DispFind(uint64_t session, DispFindRecord* record) {
  return ql::WithSession(session, u"DispFind", [&](TSession& s) {
    if (!record) return TE_NULLPOINTERACCESS;
    return s.Display().Find(*record);
  });
}

QL_EXPORT int32_t DispClear(uint64_t session, uint32_t flags) {
  return ql::WithSession(session, u"DispClear", [&](TSession& s) { return s.Display().Clear(flags); });
}

QL_EXPORT int32_t DispSelect(uint64_t session, int32_t flags) {
  return ql::WithSession(session, u"DispSelect", [&](TSession& s) { return s.Display().Select(flags); });
}

QL_EXPORT int32_t DispSelectRegion(uint64_t session, const DispSelectionRecord* record) {
  return ql::WithSession(session, u"DispSelectRegion", [&](TSession& s) {
    if (!record) return TE_NULLPOINTERACCESS;
    if (record->Size != sizeof(DispSelectionRecord)) return TE_PARAM_SIZE_ERROR;
    return s.Display().SelectRegion(*record);
  });
}

QL_EXPORT int32_t DispGetSelect(uint64_t session, DispSelectionRecord* record) {
  return ql::WithSession(session, u"DispGetSelect", [&](TSession& s) {
    if (!record) return TE_NULLPOINTERACCESS;
    if (record->Size != sizeof(DispSelectionRecord)) return TE_PARAM_SIZE_ERROR;
    return s.Display().GetSelect(*record);
  });
}

QL_EXPORT int32_t DispSetCursorStyle(uint64_t session, uint32_t shape, uint32_t flags) {
  return ql::WithSession(session, u"DispSetCursorStyle", [&](TSession& s) {
    return s.Display().SetCursorStyle(static_cast<int32_t>(shape), static_cast<int32_t>(flags));
  });
}

QL_EXPORT int32_t DispGetCursorStyle(uint64_t session, int32_t* shape, int32_t* flags) {
  return ql::WithSession(session, u"DispGetCursorStyle", [&](TSession& s) {
    if (!shape || !flags) return TE_NULLPOINTERACCESS;
    return s.Display().GetCursorStyle(*shape, *flags);
  });
}

QL_EXPORT int32_t DispGetCursorPos(uint64_t session, uint32_t* row, uint32_t* col) {
  return ql::WithSession(session, u"DispGetCursorPos", [&](TSession& s) {
    if (!row || !col) return TE_NULLPOINTERACCESS;
    int32_t cursorRow = 0;
    int32_t cursorCol = 0;
    s.Display().GetCursorPos(cursorRow, cursorCol);
    *row = static_cast<uint32_t>(cursorRow);
    *col = static_cast<uint32_t>(cursorCol);
    return TE_OK;
  });
}

// A position off the screen is refused before the emulation hears of it.
QL_EXPORT int32_t DispSetCursorPos(uint64_t session, int32_t row, int32_t col) {
  return ql::WithSession(session, u"DispSetCursorPos", [&](TSession& s) {
    if (!s.Display().Image().IsOnScreen(row, col)) return TE_COORD_OUT_OF_RANGE;
    return s.DispSetCursorPos(row, col);
  });
}

QL_EXPORT int32_t DispGetImageInfo(uint64_t session, DispImageInfoRecord* record) {
  return ql::WithSession(session, u"DispGetImageInfo", [&](TSession& s) {
    if (!record) return TE_NULLPOINTERACCESS;
    if (record->Size != sizeof(DispImageInfoRecord)) return TE_PARAM_SIZE_ERROR;
    return s.Display().GetImageInfo(*record);
  });
}
