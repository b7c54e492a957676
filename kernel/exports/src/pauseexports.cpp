// The session's pause word: while any bit is set, host data waits.
#include "api/exports.h"
#include "exportframe.h"

using namespace ql;

QL_EXPORT int32_t SetPause(uint64_t session, int32_t flags) {
  return ql::WithSessionWaking(session, u"SetPause", [&](TSession& s) -> int32_t {
    s.SetPauseFlags(static_cast<uint32_t>(flags));
    return TE_OK;
  });
}

QL_EXPORT int32_t GetPause(uint64_t session, int32_t* flags) {
  return ql::WithSession(session, u"GetPause", [&](TSession& s) -> int32_t {
    if (!flags) return TE_NULLPOINTERACCESS;
    *flags = static_cast<int32_t>(s.PauseFlags());
    return TE_OK;
  });
}
