// Filters on a session's data streams.
#include "api/exports.h"
#include "exportframe.h"

using namespace ql;

QL_EXPORT int32_t RegisterFilter(uint64_t session, int32_t stream, uint64_t userData, FilterProc procedure,
                                 const char16_t* description, int32_t* id) {
  return ql::WithSession(session, u"RegisterFilter", [&](TSession& s) {
    return s.RegisterFilter(stream, userData, procedure, description, id);
  });
}

QL_EXPORT int32_t UnregisterFilter(uint64_t session, int32_t stream, int32_t id) {
  return ql::WithSession(session, u"UnregisterFilter", [&](TSession& s) { return s.UnregisterFilter(stream, id); });
}

QL_EXPORT int32_t GetFilterChain(uint64_t session, int32_t stream, FilterInfoRecord* records, uint32_t count,
                                 uint64_t* written) {
  return ql::WithSession(session, u"GetFilterChain",
                         [&](TSession& s) { return s.GetFilterChain(stream, records, count, written); });
}

QL_EXPORT int32_t MoveFilter(uint64_t session, int32_t stream, int32_t id, int32_t before) {
  return ql::WithSession(session, u"MoveFilter", [&](TSession& s) { return s.MoveFilter(stream, id, before); });
}
