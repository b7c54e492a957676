// The RPC functions on the session's connection: connect, disconnect, the
// comms state, and the emulation's host session.
#include "api/emulationmessages.h"
#include "framework/debuglog.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "runtime/tracegroups.h"
#include "text/utf16.h"
#include "hllapi/hllapiserver.h"
#include "hllapi/rpcapi.h"

namespace ql {
namespace {

void AppendInt(JsonRef& result, std::string_view name, int32_t value) {
  result.PushBack(JsonValue::Number(name, value));
}

}  // namespace

// 3: a property's value as narrow text. A secret answers as an unknown
// property would; the trace names it and never shows its value.
int32_t RPCAPI::PropGetValue(JsonRef& request, JsonRef& result) {
  const std::string name = request.At("property")->AsString();
  const std::u16string wide = Latin1ToUtf16(name);
  int64_t code = 0;
  if (Session().PropertyIsSecret(wide)) {
    if (TDebugLog* log = Session().Trace())
      log->Print(2, kTraceHllapi, u"RPC PropGetValue: %s is a secret and is not read", wide.c_str());
    code = TE_UNKNOWN_PROPERTY;
  } else {
    uint64_t size = 0;
    code = Session().PropGetValue(wide, kPropNarrowText, nullptr, &size);
    if (code == 0) {
      std::string value(static_cast<size_t>(size), '\0');
      code = Session().PropGetValue(wide, kPropNarrowText, value.data(), &size);
      if (code == 0) {
        result.PushBack(JsonValue::String("property", name));
        result.PushBack(JsonValue::String("value", std::string_view(value.c_str())));
      }
    }
  }
  AppendInt(result, "retcode", static_cast<int32_t>(code));
  return 0;
}

// 1: connects when the comms module is not connected. Without a comms
// module nothing is called and the state query's error is told.
int32_t RPCAPI::CommConnect(JsonRef&, JsonRef& result) {
  int32_t state = 0;
  const int32_t queried = Session().CommConnectState(state);
  int32_t code = 0;
  if (queried != 0)
    code = queried;
  else if (state == 0)
    code = Session().CommConnect();
  AppendInt(result, "retcode", code);
  return 0;
}

// 2: disconnects when connected; always 0.
int32_t RPCAPI::CommDisconnect(JsonRef&, JsonRef& result) {
  int32_t state = 0;
  if (Session().CommConnectState(state) == 0 && state != 0) Session().CommDisconnect();
  AppendInt(result, "retcode", 0);
  return 0;
}

// 5: the state, 0 when the query fails, and the query's result.
int32_t RPCAPI::GetCommState(JsonRef&, JsonRef& result) {
  int32_t state = 0;
  const int32_t queried = Session().CommConnectState(state);
  AppendInt(result, "CommState", queried == 0 ? state : 0);
  AppendInt(result, "retcode", queried);
  return 0;
}

// 19: the emulation's host session is bound (state 1).
int32_t RPCAPI::IsHostSessionBound(JsonRef&, JsonRef& result) {
  int32_t state = 0;
  const int32_t answer = Session().AskEmulationInteger(kEmMsgSystemAvailable, state);
  result.PushBack(JsonValue::Boolean("value", state == 1));
  AppendInt(result, "retcode", answer);
  return 0;
}

// 20: the emulation has a host session (any state but 0).
int32_t RPCAPI::IsHostSessionActive(JsonRef&, JsonRef& result) {
  int32_t state = 0;
  const int32_t answer = Session().AskEmulationInteger(kEmMsgSystemAvailable, state);
  result.PushBack(JsonValue::Boolean("value", state != 0));
  AppendInt(result, "retcode", answer);
  return 0;
}

}  // namespace ql
