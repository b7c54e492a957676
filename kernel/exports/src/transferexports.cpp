// File transfers through the session's file-transfer module. Which of the
// two names is the local and which the remote file is the module's matter;
// a receive hands the module the second name first.
#include "api/exports.h"
#include "exportframe.h"

using namespace ql;

QL_EXPORT int32_t FtSendW(uint64_t session, const char16_t* first, const char16_t* second) {
  return ql::WithSession(session, u"FtSendW", [&](TSession& s) { return s.FtSend(first, second); });
}

QL_EXPORT int32_t FtSendM(uint64_t session, const char* first, const char* second) {
  const ql::WideArgument wideFirst(first);
  const ql::WideArgument wideSecond(second);
  return ql::WithSession(session, u"FtSendM",
                         [&](TSession& s) { return s.FtSend(wideFirst.Get(), wideSecond.Get()); });
}

QL_EXPORT int32_t FtReceiveW(uint64_t session, const char16_t* first, const char16_t* second) {
  return ql::WithSession(session, u"FtReceiveW", [&](TSession& s) { return s.FtReceive(first, second); });
}

QL_EXPORT int32_t FtReceiveM(uint64_t session, const char* first, const char* second) {
  const ql::WideArgument wideFirst(first);
  const ql::WideArgument wideSecond(second);
  return ql::WithSession(session, u"FtReceiveM",
                         [&](TSession& s) { return s.FtReceive(wideFirst.Get(), wideSecond.Get()); });
}

QL_EXPORT int32_t FtCancel(uint64_t session) {
  return ql::WithSession(session, u"FtCancel", [](TSession& s) { return s.FtCancel(); });
}
