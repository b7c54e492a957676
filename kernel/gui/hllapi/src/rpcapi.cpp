// The RPC executor's request loop and its helpers.
#include "hllapi/rpcapi.h"

#include <algorithm>
#include <functional>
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

const std::array<RPCAPI::FunctionEntry, RPCAPI::kFunctionCount>& RPCAPI::Functions() {
  // Numbers 13 to 17 name no function.
  static constexpr std::array<FunctionEntry, kFunctionCount> table{{
      {1, &RPCAPI::CommConnect},
      {2, &RPCAPI::CommDisconnect},
      {3, &RPCAPI::PropGetValue},
      {4, &RPCAPI::GetScreenSize},
      {5, &RPCAPI::GetCommState},
      {6, &RPCAPI::GetCursorPos},
      {7, &RPCAPI::SetCursorPos},
      {8, &RPCAPI::SendKeys},
      {9, &RPCAPI::FindText},
      {10, &RPCAPI::ReadScreen},
      {11, &RPCAPI::ReadScreenRect},
      {12, &RPCAPI::WriteText},
      {18, &RPCAPI::GetKeyboardState},
      {19, &RPCAPI::IsHostSessionBound},
      {20, &RPCAPI::IsHostSessionActive},
      {21, &RPCAPI::IsMacroActive},
      {22, &RPCAPI::GetFieldList},
      {23, &RPCAPI::RegisterConnectEvent},
      {24, &RPCAPI::UnregisterConnectEvent},
      {25, &RPCAPI::RegisterScreenUpdateEvent},
      {26, &RPCAPI::UnregisterScreenUpdateEvent},
  }};
  // The numbers ascend, each once: a row missing for the count would be an
  // empty one, number 0, at the end.
  static_assert(std::ranges::adjacent_find(table, std::greater_equal<>{}, &FunctionEntry::number) == table.end());
  return table;
}

RPCAPI::Function RPCAPI::FunctionOf(int64_t number) {
  const auto& table = Functions();
  const auto entry =
      std::find_if(table.begin(), table.end(), [&](const FunctionEntry& e) { return e.number == number; });
  return entry == table.end() ? nullptr : entry->handler;
}

int32_t RPCAPI::Execute(JsonRef& request, JsonRef& reply) {
  // A client that sends requests reads its window again.
  for (EventRegistration& registration : registrations_) registration.stalled = false;
  try {
    const int64_t number = request.At("function")->AsInt();
    JsonRef result = JsonValue::Make(JsonKind::kObject);
    result.SetName("result");
    const Function function = FunctionOf(number);
    const int32_t code = function ? (this->*function)(request, result) : kUnknownFunction;
    reply.PushBack(result);
    return code;
  } catch (const std::out_of_range&) {
    // A required member is missing.
    return kSystemError;
  } catch (const std::bad_alloc&) {
    return kSystemError;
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
