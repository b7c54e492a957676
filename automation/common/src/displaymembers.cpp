#include "automationcommon/displaymembers.h"

#include <cstring>
#include <vector>

#include "api/records.h"
#include "automationcommon/variantarrays.h"
#include "memberconventions.h"
#include "screencells.h"

namespace ql::automation::members {
namespace {

static_assert(sizeof(DispSelectionRecord) == 24);
static_assert(sizeof(DispFindRecord) == 52);
static_assert(sizeof(DispImageInfoRecord) == 16);

// The whole text of the caller's string up to its NUL.
constexpr int64_t kTerminatedText = -1;

CellRead DisplayCells(KernelClient& client, LONG row, INT col) {
  return [&client, row, col](CellAttr* cells, uint64_t count, uint64_t* read) {
    return client.entries.DispReadDataW(client.session, row, col, nullptr, cells, count, read);
  };
}

}  // namespace

HRESULT DispClear(KernelClient& client, INT flags, INT* result) {
  return CallWithSession<&KernelEntryTable::DispClear>(client, result, static_cast<uint32_t>(flags));
}

HRESULT DispSelect(KernelClient& client, INT flags, INT* result) {
  return CallWithSession<&KernelEntryTable::DispSelect>(client, result, flags);
}

HRESULT DispGetSelect(KernelClient& client, LONG* row1, INT* col1, LONG* row2, INT* col2, INT* mode, INT* result) {
  if (!AllGiven(row1, col1, row2, col2, mode)) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.DispGetSelect)) return *refused;
  return Guarded([&] {
    DispSelectionRecord record{};
    record.Size = sizeof record;
    const int32_t code = client.entries.DispGetSelect(client.session, &record);
    if (code == 0) {
      *row1 = record.firstRow;
      *col1 = record.firstColumn;
      *row2 = record.lastRow;
      *col2 = record.lastColumn;
      *mode = record.kind;
    }
    return Report(client, result, code);
  });
}

HRESULT DispSelectRegion(KernelClient& client, LONG row1, INT col1, LONG row2, INT col2, INT mode, INT* result) {
  const DispSelectionRecord record{sizeof(DispSelectionRecord), row1, col1, row2, col2, mode};
  return CallWithSession<&KernelEntryTable::DispSelectRegion>(client, result, &record);
}

HRESULT DispReadText(KernelClient& client, LONG row, INT col, BSTR* text, INT count, INT* result) {
  if (!text) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.DispReadDataW)) return *refused;
  return ReadText(client, count, text, result, [&](char16_t* buffer, uint64_t size, uint64_t* read) {
    return client.entries.DispReadDataW(client.session, row, col, buffer, nullptr, size, read);
  });
}

HRESULT DispReadAttrs(KernelClient& client, LONG row, INT col, VARIANT* attrs, INT count, INT* result) {
  if (!attrs) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.DispReadDataW)) return *refused;
  return ReadCells(client, count, attrs, result, CellHalf::kFlags, DisplayCells(client, row, col));
}

HRESULT DispReadColours(KernelClient& client, LONG row, INT col, VARIANT* attrs, INT count, INT* result) {
  if (!attrs) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.DispReadDataW)) return *refused;
  return ReadCells(client, count, attrs, result, CellHalf::kColours, DisplayCells(client, row, col));
}

HRESULT DispReadLineAttrs(KernelClient& client, LONG row, VARIANT* lineAttrs, INT count, INT* result) {
  if (!lineAttrs) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.DispReadLineAttrs)) return *refused;
  VariantClear(lineAttrs);
  client.lastResult = 0;
  if (count < 0) return Report(client, result, TE_INVALID_PARAM);
  if (count == 0) return Report(client, result, 0);
  return Guarded([&] {
    std::vector<uint8_t> bytes(static_cast<size_t>(count), 0);
    uint64_t read = 0;
    const int32_t code = client.entries.DispReadLineAttrs(client.session, row, bytes.data(), bytes.size(), &read);
    if (code == 0 && read > 0) {
      bytes.resize(std::min<uint64_t>(read, bytes.size()));
      MakeArray(*lineAttrs, bytes);
    }
    return Report(client, result, code);
  });
}

HRESULT DispFind(KernelClient& client, BSTR text, INT modes, LONG fromRow, INT fromCol, VARIANT_BOOL* found, LONG* row1,
                 INT* col1, LONG* row2, INT* col2, INT* result) {
  if (!AllGiven(found, row1, col1, row2, col2)) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.DispFind)) return *refused;
  return Guarded([&] {
    DispFindRecord record{};
    record.Size = sizeof record;
    record.text = TextOf(text);
    record.length = kTerminatedText;
    record.flags = modes;
    record.startRow = fromRow;
    record.startColumn = fromCol;
    record.found = 0;
    const int32_t code = client.entries.DispFind(client.session, &record);
    if (code == 0) {
      *row1 = record.foundRow;
      *col1 = record.foundColumn;
      *row2 = record.endRow;
      *col2 = record.endColumn;
      *found = record.found != 0 ? 1 : 0;
    }
    return Report(client, result, code);
  });
}

HRESULT DispSetCursorStyle(KernelClient& client, INT shape, INT style, INT* result) {
  return CallWithSession<&KernelEntryTable::DispSetCursorStyle>(client, result, static_cast<uint32_t>(shape),
                                                                static_cast<uint32_t>(style));
}

HRESULT DispGetCursorStyle(KernelClient& client, INT* shape, INT* style, INT* result) {
  if (!AllGiven(shape, style)) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.DispGetCursorStyle)) return *refused;
  return Guarded([&] {
    int32_t currentShape = 0;
    int32_t currentStyle = 0;
    const int32_t code = client.entries.DispGetCursorStyle(client.session, &currentShape, &currentStyle);
    if (code == 0) {
      *shape = currentShape;
      *style = currentStyle;
    }
    return Report(client, result, code);
  });
}

HRESULT DispGetCursorPos(KernelClient& client, INT* row, INT* col, INT* result) {
  if (!AllGiven(row, col)) return E_POINTER;
  // The kernel writes the caller's variables.
  return CallWithSession<&KernelEntryTable::DispGetCursorPos>(client, result, reinterpret_cast<uint32_t*>(row),
                                                              reinterpret_cast<uint32_t*>(col));
}

HRESULT DispSetCursorPos(KernelClient& client, INT row, INT col, INT* result) {
  return CallWithSession<&KernelEntryTable::DispSetCursorPos>(client, result, row, col);
}

HRESULT DispGetImageInfo(KernelClient& client, INT* rows, INT* cols, LONG* linesInHistory, INT* result) {
  if (!AllGiven(rows, cols, linesInHistory)) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.DispGetImageInfo)) return *refused;
  return Guarded([&] {
    DispImageInfoRecord record{};
    record.Size = sizeof record;
    const int32_t code = client.entries.DispGetImageInfo(client.session, &record);
    if (code == 0) {
      *rows = record.rows;
      *cols = record.columns;
      *linesInHistory = record.historyLines;
    }
    return Report(client, result, code);
  });
}

HRESULT SetWindowOffset(KernelClient& client, INT mode, INT row, INT col, INT* result) {
  return CallWithHandle<&KernelEntryTable::SetWindowOffset>(client, result, static_cast<uint32_t>(mode), row, col);
}

}  // namespace ql::automation::members
