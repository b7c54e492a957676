#include "api/exports.h"
#include "exportframe.h"

using namespace ql;

QL_EXPORT int32_t ConfigNew(uint64_t session) {
  return ql::WithSession(session, u"ConfigNew", [](TSession& s) { return s.ConfigNew(); });
}

QL_EXPORT int32_t ConfigLoadW(uint64_t session, const char16_t* file) {
  return ql::WithSession(session, u"ConfigLoadW", [&](TSession& s) { return s.ConfigLoad(file); });
}

QL_EXPORT int32_t ConfigLoadM(uint64_t session, const char* file) {
  const ql::WideArgument wide(file);
  return ConfigLoadW(session, wide.Get());
}

QL_EXPORT int32_t ConfigSave(uint64_t session) {
  return ql::WithSession(session, u"ConfigSave", [](TSession& s) { return s.ConfigSave(); });
}

QL_EXPORT int32_t ConfigSaveAsW(uint64_t session, const char16_t* file) {
  return ql::WithSession(session, u"ConfigSaveAsW", [&](TSession& s) { return s.ConfigSaveAs(file); });
}

QL_EXPORT int32_t ConfigSaveAsM(uint64_t session, const char* file) {
  const ql::WideArgument wide(file);
  return ConfigSaveAsW(session, wide.Get());
}

QL_EXPORT int32_t ConfigGetXMLW(uint64_t session, int32_t moduleKind, char16_t* buffer, uint64_t size,
                                uint64_t* required) {
  return ql::WithSession(session, u"ConfigGetXMLW",
                         [&](TSession& s) { return s.ConfigGetXML(moduleKind, buffer, size, required); });
}

QL_EXPORT int32_t ConfigGetXMLM(uint64_t session, int32_t moduleKind, char* buffer, uint64_t size,
                                uint64_t* required) {
  return ql::WithSession(session, u"ConfigGetXMLM", [&](TSession& s) {
    return ql::NarrowList(buffer, size, required, [&](char16_t* wide, uint64_t wideSize, uint64_t* length) {
      return s.ConfigGetXML(moduleKind, wide, wideSize, length);
    });
  });
}

QL_EXPORT int32_t ConfigSetXMLW(uint64_t session, int32_t moduleKind, const char16_t* xml) {
  return ql::WithSession(session, u"ConfigSetXMLW", [&](TSession& s) {
    if (!xml) return TE_INVALID_PARAM;
    return s.ConfigSetXML(moduleKind, xml);
  });
}

QL_EXPORT int32_t ConfigSetXMLM(uint64_t session, int32_t moduleKind, const char* xml) {
  const ql::WideArgument wide(xml);
  return ConfigSetXMLW(session, moduleKind, wide.Get());
}
