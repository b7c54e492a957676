#include "automationcommon/emulationmembers.h"

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "memberconventions.h"
#include "screencells.h"

namespace ql::automation::members {
namespace {

static_assert(sizeof(FieldRecord) == 20);
static_assert(sizeof(CoordinateRecord) == 24);

CellRead EmulationCells(KernelClient& client, LONG row, INT col) {
  return [&client, row, col](CellAttr* cells, uint64_t count, uint64_t* read) {
    return client.entries.EmReadData(client.session, row, col, nullptr, cells, count, read);
  };
}

// Message 92 or 93 with the position; its code, the record as the kernel
// left it.
int64_t Convert(KernelClient& client, uint32_t message, CoordinateRecord& record) {
  return client.entries.CustomMessage(client.session, message, 0, reinterpret_cast<uint64_t>(&record));
}

// The field's values into the caller's variables.
void CopyField(const FieldRecord& field, INT* row, INT* col, LONG* fieldAttr, LONG* visualAttr, INT* length) {
  *row = field.startRow;
  *col = field.startColumn;
  *fieldAttr = static_cast<LONG>(field.fieldAttribute);
  *visualAttr = static_cast<LONG>(field.visualAttribute);
  *length = field.length;
}

}  // namespace

HRESULT EmGetCursorPos(KernelClient& client, INT* row, INT* col, INT* result) {
  if (!AllGiven(row, col)) return E_POINTER;
  // The kernel writes the caller's variables.
  return CallWithSession<&KernelEntryTable::EmGetCursorPos>(client, result, row, col);
}

HRESULT EmSetCursorPos(KernelClient& client, INT row, INT col, INT* result) {
  return CallWithSession<&KernelEntryTable::EmSetCursorPos>(client, result, row, col);
}

HRESULT EmReadText(KernelClient& client, LONG row, INT col, BSTR* text, INT count, INT* result) {
  if (!text) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.EmReadData)) return *refused;
  return ReadText(client, count, text, result, [&](char16_t* buffer, uint64_t size, uint64_t* read) {
    return client.entries.EmReadData(client.session, row, col, buffer, nullptr, size, read);
  });
}

HRESULT EmWriteText(KernelClient& client, LONG row, INT col, BSTR* text, INT* result) {
  if (!text) return E_POINTER;
  return CallWithSession<&KernelEntryTable::EmWriteData>(client, result, row, col, TextOf(*text),
                                                         uint64_t{SysStringLen(*text)}, uint64_t{0},
                                                         static_cast<uint64_t*>(nullptr));
}

HRESULT EmReadAttrs(KernelClient& client, LONG row, INT col, VARIANT* attrs, INT count, INT* result) {
  if (!attrs) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.EmReadData)) return *refused;
  return ReadCells(client, count, attrs, result, CellHalf::kFlags, EmulationCells(client, row, col));
}

HRESULT EmWriteAttrs(KernelClient& client, LONG row, INT col, VARIANT* attrs, INT count, INT* result) {
  if (!attrs) return E_POINTER;
  return WriteCells(client, row, col, attrs, count, result, CellHalf::kFlags);
}

HRESULT EmReadColours(KernelClient& client, LONG row, INT col, VARIANT* attrs, INT count, INT* result) {
  if (!attrs) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.EmReadData)) return *refused;
  return ReadCells(client, count, attrs, result, CellHalf::kColours, EmulationCells(client, row, col));
}

HRESULT EmWriteColours(KernelClient& client, LONG row, INT col, VARIANT* attrs, INT count, INT* result) {
  if (!attrs) return E_POINTER;
  return WriteCells(client, row, col, attrs, count, result, CellHalf::kColours);
}

HRESULT EmGetField(KernelClient& client, INT scanMode, INT* row, INT* col, LONG* fieldAttr, LONG* visualAttr,
                   INT* length, INT* result) {
  if (!AllGiven(row, col, fieldAttr, visualAttr, length)) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.EmGetField)) return *refused;
  return Guarded([&] {
    FieldRecord field{};
    const int32_t code = client.entries.EmGetField(client.session, &field, scanMode);
    if (code == 0) CopyField(field, row, col, fieldAttr, visualAttr, length);
    return Report(client, result, code);
  });
}

HRESULT EmGetFieldAt(KernelClient& client, INT* row, INT* col, LONG* fieldAttr, LONG* visualAttr, INT* length,
                     INT* result) {
  if (!AllGiven(row, col, fieldAttr, visualAttr, length)) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.EmGetFieldAt)) return *refused;
  return Guarded([&] {
    FieldRecord field{};
    const int32_t code = client.entries.EmGetFieldAt(client.session, *row, *col, &field);
    if (code == 0) CopyField(field, row, col, fieldAttr, visualAttr, length);
    return Report(client, result, code);
  });
}

HRESULT EmReadFieldText(KernelClient& client, INT row, INT col, BSTR* text, INT count, INT* result) {
  if (!text) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.EmReadFieldData)) return *refused;
  return ReadText(client, count, text, result, [&](char16_t* buffer, uint64_t size, uint64_t* read) {
    return client.entries.EmReadFieldData(client.session, row, col, buffer, nullptr, size, read);
  });
}

HRESULT EmWriteFieldText(KernelClient& client, INT row, INT col, BSTR* text, INT* result) {
  if (!text) return E_POINTER;
  return CallWithSession<&KernelEntryTable::EmWriteFieldData>(client, result, row, col, TextOf(*text),
                                                              uint64_t{SysStringLen(*text)}, uint64_t{0});
}

HRESULT EmSelectLightPenField(KernelClient& client, INT row, INT col, INT* result) {
  return CallWithSession<&KernelEntryTable::EmSelectLightPenField>(client, result, static_cast<uint32_t>(row),
                                                                   static_cast<uint32_t>(col));
}

HRESULT EmGetKeyboardState(KernelClient& client, INT* state, INT* result) {
  if (!state) return E_POINTER;
  // The emulation writes its state word into the caller's variable.
  return CallWithSession<&KernelEntryTable::EmGetKeyboardState>(client, result, reinterpret_cast<char16_t*>(state));
}

HRESULT EmGetStatusMsgText(KernelClient& client, INT regionId, BSTR* text, INT length, INT* result) {
  if (!text) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.EmGetStatusMsg)) return *refused;
  // The module's record carries the buffer, 0 and the length.
  return ReadText(client, length, text, result, [&](char16_t* buffer, uint64_t size, uint64_t* read) {
    return client.entries.EmGetStatusMsg(client.session, regionId, buffer, 0, static_cast<uint32_t>(size), read);
  });
}

HRESULT EmSetStatusMsgText(KernelClient& client, INT regionId, BSTR* text, INT* result) {
  if (!text) return E_POINTER;
  return CallWithSession<&KernelEntryTable::EmSetStatusMsg>(
      client, result, regionId, reinterpret_cast<uint64_t>(TextOf(*text)), uint64_t{0}, uint64_t{SysStringLen(*text)});
}

HRESULT EmReset(KernelClient& client, INT* result) {
  return CallWithSession<&KernelEntryTable::EmReset>(client, result);
}

HRESULT ResetSession(KernelClient& client, INT* result) {
  if (auto refused = Refusal(client, result, client.entries.CustomMessage)) return *refused;
  return Guarded(
      [&] { return Report(client, result, client.entries.CustomMessage(client.session, kKernelMsgEmulationReset, 0, 0)); });
}

HRESULT ConvDispToEm(KernelClient& client, INT dispRow, INT dispCol, INT* emRegion, INT* emRow, INT* emCol,
                     INT* result) {
  if (!AllGiven(emRegion, emRow, emCol)) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.CustomMessage)) return *refused;
  return Guarded([&] {
    CoordinateRecord record{sizeof(CoordinateRecord), 0, 0, 0, dispRow, dispCol};
    const int64_t code = Convert(client, kDispMsgSelectionStart, record);
    if (code == 0) {
      *emRegion = record.mode;
      *emRow = record.row1;
      *emCol = record.col1;
    }
    return Report(client, result, code);
  });
}

HRESULT ConvEmToDisp(KernelClient& client, INT emRegion, INT emRow, INT emCol, INT* dispRow, INT* dispCol,
                     INT* result) {
  if (!AllGiven(dispRow, dispCol)) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.CustomMessage)) return *refused;
  return Guarded([&] {
    CoordinateRecord record{sizeof(CoordinateRecord), emRegion, emRow, emCol, 0, 0};
    const int64_t code = Convert(client, kDispMsgSelectionEnd, record);
    if (code == 0) {
      *dispRow = record.row2;
      *dispCol = record.col2;
    }
    return Report(client, result, code);
  });
}

}  // namespace ql::automation::members
