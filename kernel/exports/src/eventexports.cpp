#include "api/exports.h"
#include "exportframe.h"

using namespace ql;

QL_EXPORT int32_t RegisterEvent(uint64_t session, int32_t eventId, uint64_t userData, EventHandlerProc procedure,
                                uint32_t* registration) {
  return ql::WithSession(session, u"RegisterEvent", [&](TSession& s) {
    return s.Events().RegisterEventCallback(eventId, userData, procedure, reinterpret_cast<int32_t*>(registration));
  });
}

QL_EXPORT int32_t RegisterEvent2(uint64_t session, int32_t eventId, uint64_t userData, HWND window,
                                 uint32_t message, int32_t* registration) {
  return ql::WithSession(session, u"RegisterEvent2", [&](TSession& s) {
    return s.Events().RegisterEventWindow(eventId, userData, window, message, registration);
  });
}

QL_EXPORT int32_t UnregisterEvent(uint64_t session, int32_t eventId, int32_t registration) {
  return ql::WithSession(session, u"UnregisterEvent",
                         [&](TSession& s) { return s.Events().UnregisterEventCallback(eventId, registration); });
}
