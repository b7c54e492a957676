// The session's named variables, each export one operation of the store.
#include "api/exports.h"
#include "exportframe.h"

namespace ql {

namespace {

int32_t Variable(uint64_t session, const char16_t* exportName, SessionVars::Operation operation,
                 SessionVarRecord* record) {
  return ql::WithSession(session, exportName,
                         [&](TSession& s) { return s.VariableRequest(operation, record); });
}

}  // namespace

}  // namespace ql

using namespace ql;

QL_EXPORT int32_t CreateVar(uint64_t session, SessionVarRecord* record) {
  return Variable(session, u"CreateVar", &SessionVars::CreateVar, record);
}

QL_EXPORT int32_t DestroyVar(uint64_t session, SessionVarRecord* record) {
  return Variable(session, u"DestroyVar", &SessionVars::DestroyVar, record);
}

QL_EXPORT int32_t QueryVar(uint64_t session, SessionVarRecord* record) {
  return Variable(session, u"QueryVar", &SessionVars::QueryVar, record);
}

QL_EXPORT int32_t GetIntVar(uint64_t session, SessionVarRecord* record) {
  return Variable(session, u"GetIntVar", &SessionVars::GetIntVar, record);
}

QL_EXPORT int32_t SetIntVar(uint64_t session, SessionVarRecord* record) {
  return Variable(session, u"SetIntVar", &SessionVars::SetIntVar, record);
}

QL_EXPORT int32_t GetStringVar(uint64_t session, SessionVarRecord* record) {
  return Variable(session, u"GetStringVar", &SessionVars::GetStringVar, record);
}

QL_EXPORT int32_t SetStringVar(uint64_t session, SessionVarRecord* record) {
  return Variable(session, u"SetStringVar", &SessionVars::SetStringVar, record);
}

QL_EXPORT int32_t GetWStringVar(uint64_t session, SessionVarRecord* record) {
  return Variable(session, u"GetWStringVar", &SessionVars::GetWStringVar, record);
}

QL_EXPORT int32_t SetWStringVar(uint64_t session, SessionVarRecord* record) {
  return Variable(session, u"SetWStringVar", &SessionVars::SetWStringVar, record);
}
