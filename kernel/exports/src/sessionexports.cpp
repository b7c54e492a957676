#include "api/exports.h"
#include "exportframe.h"

using namespace ql;

QL_EXPORT int32_t SessionCreate(uint64_t* session) {
  TSessionMngr* manager = ql::InitialisedManager();
  if (!manager) return TE_NOTINITIALISED;
  TCritSecLock lock(&manager->Lock(), u"SessionCreate", true);
  return manager->CreateSession(session);
}

QL_EXPORT int32_t SessionDestroy(uint64_t session) {
  TSessionMngr* manager = ql::InitialisedManager();
  if (!manager) return TE_NOTINITIALISED;
  TCritSecLock lock(&manager->Lock(), u"SessionDestroy", true);
  return manager->DestroySession(session);
}

QL_EXPORT int32_t SessionLocateW(const char16_t* label, uint64_t* session) {
  TSessionMngr* manager = ql::InitialisedManager();
  if (!manager) return TE_NOTINITIALISED;
  if (!label || !session) return TE_INVALID_PARAM;
  TCritSecLock lock(&manager->Lock(), u"SessionLocateW", true);
  TSession* found = manager->LocateSession(label);
  if (!found) return TE_LABEL_NOT_FOUND;
  *session = found->Handle();
  return TE_OK;
}

QL_EXPORT int32_t SessionLocateM(const char* label, uint64_t* session) {
  const ql::WideArgument wide(label);
  return SessionLocateW(wide.Get(), session);
}

QL_EXPORT int32_t SessionStartW(uint64_t session, const char16_t* configFile) {
  // A configuration that connects by itself does so in the next pass.
  return ql::WithSessionWaking(session, u"SessionStartW", [&](TSession& s) { return s.SessionStart(configFile); });
}

QL_EXPORT int32_t SessionStartM(uint64_t session, const char* configFile) {
  const ql::WideArgument wide(configFile);
  return SessionStartW(session, wide.Get());
}

QL_EXPORT int32_t SessionShutdown(uint64_t session) {
  return ql::WithSession(session, u"SessionShutdown", [](TSession& s) { return s.SessionShutdown(); });
}

QL_EXPORT int32_t SessionGetState(uint64_t session, int32_t* state) {
  return ql::WithSession(session, u"SessionGetState", [&](TSession& s) -> int32_t {
    if (!state) return TE_INVALID_PARAM;
    *state = s.State();
    return TE_OK;
  });
}

QL_EXPORT int32_t SessionGetCount(uint64_t* count) {
  TSessionMngr* manager = ql::InitialisedManager();
  if (!manager) return TE_NOTINITIALISED;
  if (!count) return TE_INVALID_PARAM;
  *count = manager->GetSessionCount();
  return TE_OK;
}

QL_EXPORT int32_t LoadEmModuleW(uint64_t session, const char16_t* module) {
  return ql::WithSession(session, u"LoadEmModuleW",
                         [&](TSession& s) { return s.LoadEmModule(module ? module : u""); });
}

QL_EXPORT int32_t LoadEmModuleM(uint64_t session, const char* module) {
  const ql::WideArgument wide(module);
  return LoadEmModuleW(session, wide.Get());
}

QL_EXPORT int32_t LoadCommsModuleW(uint64_t session, const char16_t* module) {
  return ql::WithSession(session, u"LoadCommsModuleW",
                         [&](TSession& s) { return s.LoadCommsModule(module ? module : u""); });
}

QL_EXPORT int32_t LoadCommsModuleM(uint64_t session, const char* module) {
  const ql::WideArgument wide(module);
  return LoadCommsModuleW(session, wide.Get());
}
