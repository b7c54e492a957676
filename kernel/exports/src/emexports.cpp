// The emulation exports: the module's reset, cursor, paste undo, cell and
// field data, keyboard state and status messages, each asked of the
// emulation module first, with the display standing in where it says so.
#include "api/exports.h"
#include "emulationrequests.h"
#include "exportframe.h"
#include "fieldrequests.h"

namespace ql {

namespace {

// What EmGetFieldAt and EmReadFieldData look fields up with.
constexpr int32_t kEmulationFieldLookup = 1;

}  // namespace

}  // namespace ql

using namespace ql;

QL_EXPORT int32_t EmReset(uint64_t session) {
  return ql::WithSession(session, u"EmReset", [&](TSession& s) {
    EmulLink& link = s.Emulation();
    return link.EmulReset ? link.EmulReset(link.Handle, 0, 0, 0) : TE_NOMODULE;
  });
}

// Row and column are 0 unless the emulation or the display gives them.
QL_EXPORT int32_t EmGetCursorPos(uint64_t session, int32_t* row, int32_t* col) {
  return ql::WithSession(session, u"EmGetCursorPos", [&](TSession& s) {
    if (!row || !col) return TE_NULLPOINTERACCESS;
    *row = 0;
    *col = 0;
    return s.EmGetCursorPos(*row, *col);
  });
}

QL_EXPORT int32_t EmSetCursorPos(uint64_t session, int32_t row, int32_t col) {
  return ql::WithSession(session, u"EmSetCursorPos", [&](TSession& s) { return s.EmSetCursorPos(row, col); });
}

QL_EXPORT int32_t EmPasteUndo(uint64_t session) {
  return ql::WithSession(session, u"EmPasteUndo", [&](TSession& s) { return s.EmPasteUndo(); });
}

QL_EXPORT int32_t EmGetFieldList(uint64_t session, FieldRecord* fields, uint64_t count, uint64_t* total) {
  return ql::WithSession(session, u"EmGetFieldList",
                         [&](TSession& s) { return ql::GetFieldList(s, 0, fields, count, total); });
}

QL_EXPORT int32_t EmGetField(uint64_t session, FieldRecord* field, int32_t mode) {
  return ql::WithSession(session, u"EmGetField", [&](TSession& s) { return ql::GetField(s, mode, 0, field); });
}

QL_EXPORT int32_t EmGetFieldAt(uint64_t session, int32_t row, int32_t col, FieldRecord* field) {
  return ql::WithSession(session, u"EmGetFieldAt",
                         [&](TSession& s) { return ql::GetFieldAt(s, row, col, kEmulationFieldLookup, field); });
}

QL_EXPORT int32_t EmReadFieldData(uint64_t session, int32_t row, int32_t col, char16_t* text, CellAttr* attrs,
                                  uint64_t length, uint64_t* count) {
  return ql::WithSession(session, u"EmReadFieldData", [&](TSession& s) {
    return ql::ReadFieldData(s, row, col, kEmulationFieldLookup, text, attrs, length, count);
  });
}

QL_EXPORT int32_t EmWriteFieldData(uint64_t session, int32_t row, int32_t col, const char16_t* text, uint64_t length,
                                   uint64_t value) {
  return ql::WithSession(session, u"EmWriteFieldData",
                         [&](TSession& s) { return ql::WriteFieldData(s, row, col, text, length, value); });
}

QL_EXPORT int32_t EmSelectLightPenField(uint64_t session, uint32_t /*row*/, uint32_t /*col*/) {
  return ql::WithSession(session, u"EmSelectLightPenField", [&](TSession&) { return TE_NOT_SUPPORTED; });
}

// The display's cells stand in for the emulation's; a position or count
// off the screen is refused.
QL_EXPORT int32_t EmReadData(uint64_t session, int32_t row, int32_t col, char16_t* text, CellAttr* attrs,
                             uint64_t count, uint64_t* read) {
  return ql::WithSession(session, u"EmReadData", [&](TSession& s) {
    EmulationDataRecord record = ql::DataRecord(row, col, text, reinterpret_cast<uint64_t>(attrs), count);
    if (!ql::EmulationHandled(s, kEmMsgReadData, &record)) {
      const int64_t cells = count > static_cast<uint64_t>(INT64_MAX) ? -1 : static_cast<int64_t>(count);
      const int32_t result = s.Display().ReadCells(row, col, text, nullptr, attrs, cells);
      if (result != TE_OK) return result;
    }
    if (read) *read = count;
    return TE_OK;
  });
}

// Text, or the cells' attributes alone: the further value is then the
// attribute buffer.
QL_EXPORT int32_t EmWriteData(uint64_t session, int32_t row, int32_t col, const char16_t* text, uint64_t length,
                              uint64_t value, uint64_t* written) {
  return ql::WithSession(session, u"EmWriteData", [&](TSession& s) {
    if (!text && value == 0 && length != 0) return TE_INVALID_PARAM;
    EmulationDataRecord record = ql::DataRecord(row, col, text, value, length);
    if (!ql::EmulationHandled(s, kEmMsgWriteData, &record)) return TE_NOT_SUPPORTED;
    if (written) *written = length;
    return TE_OK;
  });
}

QL_EXPORT int32_t EmGetKeyboardState(uint64_t session, char16_t* buffer) {
  return ql::WithSession(session, u"EmGetKeyboardState", [&](TSession& s) {
    if (!buffer) return TE_NULLPOINTERACCESS;
    return ql::EmulationHandled(s, kEmMsgKeyboardState, buffer) ? TE_OK : TE_FAIL;
  });
}

QL_EXPORT int32_t EmGetStatusMsg(uint64_t session, int32_t id, void* buffer, uint64_t size, uint32_t flags,
                                 uint64_t* value) {
  return ql::WithSession(session, u"EmGetStatusMsg", [&](TSession& s) {
    StatusMessageRecord record{sizeof(StatusMessageRecord), id, 0, reinterpret_cast<uint64_t>(buffer), size, flags};
    if (!ql::EmulationHandled(s, kEmMsgGetStatusMessage, &record)) return TE_FAIL;
    if (value) *value = record.value3;
    return TE_OK;
  });
}

QL_EXPORT int32_t EmSetStatusMsg(uint64_t session, int32_t id, uint64_t value1, uint64_t value2, uint64_t value3) {
  return ql::WithSession(session, u"EmSetStatusMsg", [&](TSession& s) {
    StatusMessageRecord record{sizeof(StatusMessageRecord), id, 0, value1, value2, value3};
    return ql::EmulationHandled(s, kEmMsgSetStatusMessage, &record) ? TE_OK : TE_FAIL;
  });
}
