// The display's field exports: listing and finding fields, and reading and
// writing a field's text through the emulation module or the display.
#include <algorithm>
#include <string_view>
#include <vector>

#include "api/exports.h"
#include "emulationrequests.h"
#include "exportframe.h"
#include "fieldrequests.h"
#include "framework/narrowtwins.h"
#include "runtime/tracegroups.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr int32_t kFirstField = 0;
constexpr int32_t kNextField = 2;

// The field as a host sees it: from its first text cell unless the flags
// keep the attribute cell.
FieldRecord RecordOf(const DisplayFields& fields, const DisplayField& field, uint32_t flags) {
  DisplayField extent = field;
  fields.AdjustExtent(extent, flags);
  return {extent.row, extent.col, extent.fldAttr, extent.visAttr, extent.length};
}

}  // namespace

int32_t GetFieldList(TSession& session, int32_t flags, FieldRecord* fields, uint64_t count, uint64_t* total) {
  DisplayFields& list = session.Display().Fields();
  uint64_t found = 0;
  for (const DisplayField* field = list.GetField(kFirstField); field; field = list.GetField(kNextField)) {
    if (++found <= count && fields) fields[found - 1] = RecordOf(list, *field, static_cast<uint32_t>(flags));
  }
  if (total) *total = found;
  return found > count ? TE_BUFFTOOSMALL : TE_OK;
}

int32_t GetField(TSession& session, int32_t mode, uint32_t flags, FieldRecord* field) {
  if (!field) return TE_NULLPOINTERACCESS;
  DisplayFields& list = session.Display().Fields();
  const DisplayField* found = list.GetField(mode);
  TDebugLog* log = session.TraceLog();
  if (!found) {
    if (log) log->Print(1, kTraceApi, u"DispGetField(mode=%d, flags=0x%X) = no Fld found", mode, flags);
    return TE_NO_FIELD;
  }
  *field = RecordOf(list, *found, flags);
  if (log)
    log->Print(1, kTraceApi, u"DispGetField(mode=%d, flags=0x%X) = (row=%d,col=%d,fld_attr=0x%x,len=%d)", mode, flags,
               field->startRow, field->startColumn, field->fieldAttribute, field->length);
  return TE_OK;
}

int32_t GetFieldAt(TSession& session, int32_t row, int32_t col, int32_t flags, FieldRecord* field) {
  if (!field) return TE_NULLPOINTERACCESS;
  DisplayFields& list = session.Display().Fields();
  const DisplayField* found = list.FindField(row, col, static_cast<uint32_t>(flags));
  if (!found) return TE_NO_FIELD;
  *field = RecordOf(list, *found, static_cast<uint32_t>(flags));
  return TE_OK;
}

int32_t ReadFieldData(TSession& session, int32_t row, int32_t col, int32_t flags, char16_t* text, CellAttr* attrs,
                      uint64_t length, uint64_t* count) {
  EmulationDataRecord record = DataRecord(row, col, text, reinterpret_cast<uint64_t>(attrs), length);
  if (EmulationHandled(session, kEmMsgReadFieldData, &record)) {
    if (count) *count = record.length;
    return TE_OK;
  }
  return session.Display().ReadFieldText(row, col, static_cast<uint32_t>(flags), text, nullptr, attrs, length, count);
}

int32_t WriteFieldData(TSession& session, int32_t row, int32_t col, const char16_t* text, uint64_t length,
                       uint64_t value) {
  if (!text && length != 0) return TE_INVALID_PARAM;
  EmulationDataRecord record = DataRecord(row, col, text, value, length);
  return EmulationHandled(session, kEmMsgWriteFieldData, &record) ? TE_OK : TE_NOT_SUPPORTED;
}

}  // namespace ql

using namespace ql;

QL_EXPORT int32_t DispGetFieldList(uint64_t session, int32_t flags, FieldRecord* fields, uint64_t count,
                                   uint64_t* total) {
  return ql::WithSession(session, u"DispGetFieldList",
                         [&](TSession& s) { return ql::GetFieldList(s, flags, fields, count, total); });
}

QL_EXPORT int32_t DispGetField(uint64_t session, int32_t mode, uint32_t flags, FieldRecord* field,
                               uint64_t /*reserved*/) {
  return ql::WithSession(session, u"DispGetField", [&](TSession& s) { return ql::GetField(s, mode, flags, field); });
}

QL_EXPORT int32_t DispGetFieldAt(uint64_t session, int32_t row, int32_t col, int32_t flags, FieldRecord* field) {
  return ql::WithSession(session, u"DispGetFieldAt",
                         [&](TSession& s) { return ql::GetFieldAt(s, row, col, flags, field); });
}

QL_EXPORT int32_t DispReadFieldDataW(uint64_t session, int32_t row, int32_t col, int32_t flags, char16_t* text,
                                     CellAttr* attrs, uint64_t length, uint64_t* count) {
  return ql::WithSession(session, u"DispReadFieldDataW", [&](TSession& s) {
    return ql::ReadFieldData(s, row, col, flags, text, attrs, length, count);
  });
}

// A field holds at most the screen's cells: the work buffer is no larger.
QL_EXPORT int32_t DispReadFieldDataM(uint64_t session, int32_t row, int32_t col, int32_t flags, char* text,
                                     CellAttr* attrs, uint64_t length, uint64_t* required) {
  return ql::WithSession(session, u"DispReadFieldDataM", [&](TSession& s) {
    const uint64_t cells = s.Display().Image().CellTotal();
    std::vector<char16_t> wide(text ? std::min(length, cells) : 0);
    uint64_t count = 0;
    const uint64_t wideLength = wide.size();
    const int32_t result =
        ql::ReadFieldData(s, row, col, flags, text ? wide.data() : nullptr, attrs, text ? wideLength : length, &count);
    if (result != TE_OK && result != TE_BUFFTOOSMALL) return result;
    if (text) ConvertWideChars(wide.data(), std::min(count, wideLength), text, length);
    if (required) *required = count;
    return result;
  });
}

QL_EXPORT int32_t DispWriteFieldDataW(uint64_t session, int32_t row, int32_t col, uint32_t /*flags*/,
                                      const char16_t* text, uint64_t length, uint64_t value) {
  return ql::WithSession(session, u"DispWriteFieldDataW",
                         [&](TSession& s) { return ql::WriteFieldData(s, row, col, text, length, value); });
}

// The text converted is `length` bytes long.
QL_EXPORT int32_t DispWriteFieldDataM(uint64_t session, int32_t row, int32_t col, uint32_t /*flags*/, const char* text,
                                      uint64_t length, uint64_t value) {
  return ql::WithSession(session, u"DispWriteFieldDataM", [&](TSession& s) {
    if (!text && length != 0) return TE_INVALID_PARAM;
    const std::u16string wide = length ? ql::Latin1ToUtf16(std::string_view(text, length)) : std::u16string();
    return ql::WriteFieldData(s, row, col, wide.c_str(), wide.size(), value);
  });
}
