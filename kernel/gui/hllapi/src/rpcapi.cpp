// The RPC executor's request loop and its helpers.
#include "hllapi/rpcapi.h"

#include <new>
#include <stdexcept>

#include "display/display.h"
#include "hllapi/hllapiserver.h"

namespace ql {

RPCAPI::RPCAPI(HllapiServer& server, HWND clientWindow) : server_(server), clientWindow_(clientWindow) {
  if (TDebugLog* log = Session().Trace()) log->Print(2, kTraceHllapi, u"Created RPCAPI object");
}

HllapiSessionLink& RPCAPI::Session() const { return server_.Session(); }
int32_t RPCAPI::Rows() const { return Session().Rows(); }
int32_t RPCAPI::Cols() const { return Session().Columns(); }

RPCAPI::Function RPCAPI::FunctionOf(int64_t number) {
  switch (number) {
    case 1:
      return &RPCAPI::CommConnect;
    case 2:
      return &RPCAPI::CommDisconnect;
    case 3:
      return &RPCAPI::PropGetValue;
    case 4:
      return &RPCAPI::GetScreenSize;
    case 5:
      return &RPCAPI::GetCommState;
    case 6:
      return &RPCAPI::GetCursorPos;
    case 7:
      return &RPCAPI::SetCursorPos;
    case 8:
      return &RPCAPI::SendKeys;
    case 9:
      return &RPCAPI::FindText;
    case 10:
      return &RPCAPI::ReadScreen;
    case 11:
      return &RPCAPI::ReadScreenRect;
    case 12:
      return &RPCAPI::WriteText;
    case 18:
      return &RPCAPI::GetKeyboardState;
    case 19:
      return &RPCAPI::IsHostSessionBound;
    case 20:
      return &RPCAPI::IsHostSessionActive;
    case 21:
      return &RPCAPI::IsMacroActive;
    case 22:
      return &RPCAPI::GetFieldList;
    case 23:
      return &RPCAPI::RegisterConnectEvent;
    case 24:
      return &RPCAPI::UnregisterConnectEvent;
    case 25:
      return &RPCAPI::RegisterScreenUpdateEvent;
    case 26:
      return &RPCAPI::UnregisterScreenUpdateEvent;
    default:
      return nullptr;
  }
}

int32_t RPCAPI::Execute(JsonRef& request, JsonRef& reply) {
  // A client that sends requests reads its window again.
  for (EventRegistration& registration : registrations_) registration.stalled = false;
  try {
    const int64_t number = request.At("function")->AsInt();
    JsonRef result = JsonValue::Make(JsonKind::kObject);
    result.SetName("result");
    const Function function = FunctionOf(number);
    const int32_t code = function ? (this->*function)(request, result) : 11;
    reply.PushBack(result);
    return code;
  } catch (const std::out_of_range&) {
    // A required member is missing.
    return 9;
  } catch (const std::bad_alloc&) {
    return 9;
  }
}

int32_t RPCAPI::KeyboardState() const { return Session().KeyboardState(); }

void RPCAPI::GetIntMember(JsonRef& request, std::string_view name, int32_t& value) {
  const JsonRef* member = request->Find(name);
  if (!member) return;
  const JsonKind kind = (*member)->Kind();
  if (kind == JsonKind::kArray || kind == JsonKind::kObject) return;
  value = static_cast<int32_t>((*member)->AsInt());
}

bool RPCAPI::PositionToRowCol(int32_t position, int32_t& row, int32_t& col) const {
  const int32_t cols = Cols();
  if (position <= 0 || cols <= 0 || static_cast<int64_t>(position) > static_cast<int64_t>(Rows()) * cols) return false;
  row = position / cols + 1;
  col = position % cols;
  if (col == 0) {
    col = cols;
    --row;
  }
  return true;
}

std::string RPCAPI::CopyCells(int32_t row, int32_t col, int32_t count) {
  std::string bytes(static_cast<size_t>(count > 0 ? count : 0), '\0');
  if (count > 0)
    server_.CopyPresentationSpace(row, col, count, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), 0);
  return bytes;
}

JsonRef RPCAPI::ByteArray(std::string_view name, std::string_view bytes) {
  JsonRef array = JsonValue::Make(JsonKind::kArray);
  array.SetName(name);
  for (const char byte : bytes) array.PushBack(JsonValue::Number("", static_cast<int8_t>(byte)));
  return array;
}

void RPCAPI::MoveCursor(int32_t row, int32_t col) {
  if (Session().EmulationSetCursor(row, col)) return;
  if (TDisplay* display = Session().Display()) display->MoveCursor(row - 1, col - 1);
}

}  // namespace ql
