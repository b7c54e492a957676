// Connecting, disconnecting, data for the host and data inserted as if the
// host had sent it.
#include "api/exports.h"
#include "exportframe.h"

using namespace ql;

QL_EXPORT int32_t CommConnect(uint64_t session) {
  return ql::WithSessionWaking(session, u"CommConnect", [](TSession& s) { return s.CommConnect(); });
}

QL_EXPORT int32_t CommDisconnect(uint64_t session) {
  return ql::WithSession(session, u"CommDisconnect", [](TSession& s) { return s.CommDisconnect(); });
}

QL_EXPORT int32_t CommGetConnectState(uint64_t session, int32_t* state) {
  return ql::WithSession(session, u"CommGetConnectState", [&](TSession& s) -> int32_t {
    if (!state) return TE_INVALID_PARAM;
    return s.CommGetConnectState(state);
  });
}

QL_EXPORT int32_t CommBreak(uint64_t session) {
  return ql::WithSession(session, u"CommBreak", [](TSession& s) { return s.CommBreak(); });
}

QL_EXPORT int32_t CommUnlockFlow(uint64_t session) {
  return ql::WithSession(session, u"CommUnlockFlow", [](TSession& s) { return s.CommUnlockFlow(); });
}

QL_EXPORT int32_t CommSelectHostM(uint64_t session, const char* /*host*/) {
  return ql::WithSession(session, u"CommSelectHostM", [](TSession& s) { return s.CommSelectHost(); });
}

QL_EXPORT int32_t CommSelectHostW(uint64_t session, const char16_t* /*host*/) {
  return ql::WithSession(session, u"CommSelectHostW", [](TSession& s) { return s.CommSelectHost(); });
}

namespace {

// What the comms module did not take at once is written by the poll.
bool OutputWaiting(const TSession& session) { return session.HostOutputWaiting(); }

}  // namespace

QL_EXPORT int32_t CommSendData(uint64_t session, const uint8_t* data, int32_t length) {
  return ql::WithSessionWaking(
      session, u"CommSendData",
      [&](TSession& s) -> int32_t {
        if (length < 0) return TE_INVALID_PARAM;
        return s.InsertCommsOutput(data, static_cast<uint32_t>(length), 0);
      },
      OutputWaiting);
}

QL_EXPORT int32_t InsertCommsOutput(uint64_t session, const uint8_t* data, uint32_t length, int32_t tag) {
  return ql::WithSessionWaking(
      session, u"InsertCommsOutput",
      [&](TSession& s) { return s.InsertCommsOutput(data, length, static_cast<uint32_t>(tag)); }, OutputWaiting);
}

QL_EXPORT int32_t InsertCommsInput(uint64_t session, const uint8_t* data, int32_t length, int32_t status,
                                   int32_t tag) {
  return ql::WithSessionWaking(session, u"InsertCommsInput", [&](TSession& s) -> int32_t {
    if (length < 0) return TE_INVALID_PARAM;
    return s.InsertCommsInput(data, static_cast<uint32_t>(length), status, tag);
  });
}
