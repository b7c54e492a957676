// Printing the screen or the selection on the session's printer.
#include "api/exports.h"
#include "exportframe.h"

using namespace ql;

QL_EXPORT int32_t PrintScreen(uint64_t session, int32_t what) {
  return ql::WithSession(session, u"PrintScreen", [&](TSession& s) { return s.PrintScreen(what); });
}
