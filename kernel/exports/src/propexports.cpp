#include <string>

#include "api/exports.h"
#include "exportframe.h"
#include "text/utf16.h"

namespace ql {

namespace {

int32_t NotSupported(uint64_t session, const char16_t* exportName) {
  return ql::WithSession(session, exportName, [](TSession&) { return TE_FAIL; });
}

}  // namespace

}  // namespace ql

using namespace ql;

QL_EXPORT int64_t PropGetValueW(uint64_t session, const char16_t* name, int32_t type, void* buffer, uint64_t* size) {
  return ql::WithSession(session, u"PropGetValueW", [&](TSession& s) -> int64_t {
    if (!name) return TE_INVALID_PARAM;
    return s.PropGetValue(name, type, buffer, size);
  });
}

QL_EXPORT int64_t PropGetValueM(uint64_t session, const char* name, int32_t type, void* buffer, uint64_t* size) {
  const ql::WideArgument wide(name);
  return PropGetValueW(session, wide.Get(), type, buffer, size);
}

QL_EXPORT int64_t PropSetValueW(uint64_t session, const char16_t* name, int32_t type, const void* value) {
  return ql::WithSession(session, u"PropSetValueW", [&](TSession& s) -> int64_t {
    if (!name) return TE_INVALID_PARAM;
    return s.PropSetValue(name, type, value);
  });
}

QL_EXPORT int64_t PropSetValueM(uint64_t session, const char* name, int32_t type, const void* value) {
  const ql::WideArgument wide(name);
  return PropSetValueW(session, wide.Get(), type, value);
}

QL_EXPORT int64_t PropGetInfoW(uint64_t session, const char16_t* name, PropertyInfoRecord* info) {
  return ql::WithSession(session, u"PropGetInfoW", [&](TSession& s) -> int64_t {
    if (!name) return TE_INVALID_PARAM;
    TPropertyInfo answer{info ? info->Size : 0, 0};
    const int64_t result = s.PropGetInfo(name, info ? &answer : nullptr);
    if (result == TE_OK && info) info->type = answer.kind;
    return result;
  });
}

QL_EXPORT int64_t PropGetInfoM(uint64_t session, const char* name, PropertyInfoRecord* info) {
  const ql::WideArgument wide(name);
  return PropGetInfoW(session, wide.Get(), info);
}

QL_EXPORT int32_t PropGetNamesW(uint64_t session, int32_t moduleKind, char16_t* buffer, uint64_t size,
                                uint64_t* required) {
  return ql::WithSession(session, u"PropGetNamesW",
                         [&](TSession& s) { return s.PropGetNames(moduleKind, buffer, size, required); });
}

QL_EXPORT int32_t PropGetNamesM(uint64_t session, int32_t moduleKind, char* buffer, uint64_t size, uint64_t* required) {
  return ql::WithSession(session, u"PropGetNamesM", [&](TSession& s) {
    return ql::NarrowList(buffer, size, required, [&](char16_t* wide, uint64_t wideSize, uint64_t* length) {
      return s.PropGetNames(moduleKind, wide, wideSize, length);
    });
  });
}

QL_EXPORT int32_t PropGetStringsW(uint64_t session, int32_t moduleKind, char16_t* buffer, uint64_t size,
                                  uint64_t* required) {
  return ql::WithSession(session, u"PropGetStringsW",
                         [&](TSession& s) { return s.PropGetStrings(moduleKind, buffer, size, required); });
}

QL_EXPORT int32_t PropGetStringsM(uint64_t session, int32_t moduleKind, char* buffer, uint64_t size,
                                  uint64_t* required) {
  return ql::WithSession(session, u"PropGetStringsM", [&](TSession& s) {
    return ql::NarrowList(buffer, size, required, [&](char16_t* wide, uint64_t wideSize, uint64_t* length) {
      return s.PropGetStrings(moduleKind, wide, wideSize, length);
    });
  });
}

QL_EXPORT int32_t PropSetStringsW(uint64_t session, int32_t moduleKind, const char16_t* list, uint64_t length) {
  return ql::WithSession(session, u"PropSetStringsW", [&](TSession& s) {
    if (!list && length != 0) return TE_INVALID_PARAM;
    return s.PropSetStrings(moduleKind, std::u16string_view(list ? list : u"", list ? length : 0));
  });
}

// The whole list, its NULs included, byte for unit.
QL_EXPORT int32_t PropSetStringsM(uint64_t session, int32_t moduleKind, const char* list, uint64_t length) {
  if (!list && length != 0) return PropSetStringsW(session, moduleKind, nullptr, length);
  const std::u16string wide = list ? ql::Latin1ToUtf16(std::string_view(list, length)) : std::u16string();
  return PropSetStringsW(session, moduleKind, wide.c_str(), wide.size());
}

QL_EXPORT int32_t PropXMLGetInfoW(uint64_t session, const char16_t*, char16_t*, uint32_t) {
  return NotSupported(session, u"PropXMLGetInfoW");
}

QL_EXPORT int32_t PropXMLGetInfoM(uint64_t session, const char*, char*, uint32_t) {
  return NotSupported(session, u"PropXMLGetInfoM");
}

QL_EXPORT int32_t PropXMLGetValuesW(uint64_t session, const char16_t*, char16_t*, uint32_t) {
  return NotSupported(session, u"PropXMLGetValuesW");
}

QL_EXPORT int32_t PropXMLGetValuesM(uint64_t session, const char*, char*, uint32_t) {
  return NotSupported(session, u"PropXMLGetValuesM");
}

QL_EXPORT int32_t PropXMLSetValuesW(uint64_t session, const char16_t*, char16_t*, uint32_t) {
  return NotSupported(session, u"PropXMLSetValuesW");
}

QL_EXPORT int32_t PropXMLSetValuesM(uint64_t session, const char*, char*, uint32_t) {
  return NotSupported(session, u"PropXMLSetValuesM");
}
