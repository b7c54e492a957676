// The field operations behind the display's field exports, which the
// emulation's field exports share with other flags.
#pragma once

#include <cstdint>

#include "api/cellattr.h"
#include "api/records.h"

namespace ql {

class TSession;

int32_t GetFieldList(TSession& session, int32_t flags, FieldRecord* fields, uint64_t count, uint64_t* total);
int32_t GetField(TSession& session, int32_t mode, uint32_t flags, FieldRecord* field);
int32_t GetFieldAt(TSession& session, int32_t row, int32_t col, int32_t flags, FieldRecord* field);
// The emulation module's field text (8427), else the display's.
int32_t ReadFieldData(TSession& session, int32_t row, int32_t col, int32_t flags, char16_t* text, CellAttr* attrs,
                      uint64_t length, uint64_t* count);
// The emulation module writes the field (8428): TE_OK, or TE_NOT_SUPPORTED.
int32_t WriteFieldData(TSession& session, int32_t row, int32_t col, const char16_t* text, uint64_t length,
                       uint64_t value);

}  // namespace ql
