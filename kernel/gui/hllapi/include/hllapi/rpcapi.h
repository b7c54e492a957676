// The RPC executor of one HLLAPI connection whose client gave its window at
// connect: it carries out the JSON requests of function 1000, reading the
// function number and arguments from the request object and filling the
// reply's "result" object. The server also asks through the client's
// window whether the client still lives.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "guijson/jsonvalue.h"
#include "platform/messages.h"

namespace ql {

class HllapiServer;
class HllapiSessionLink;

class RPCAPI {
 public:
  // One registered kernel event and what the client gave with it, which
  // goes back in every event message.
  struct EventRegistration {
    int32_t eventId = -1;  // 4 or 40; -1 for a free slot
    uint64_t eventCb = 0;
    uint64_t eventNotifier = 0;
    uint64_t object = 0;
    HWND replyWindow = nullptr;
    int32_t handle = 0;
    // A message could not go (the client stopped reading): the next ones
    // are dropped until the client sends a request again.
    bool stalled = false;
  };

  RPCAPI(HllapiServer& server, HWND clientWindow);
  // The events unregistered.
  ~RPCAPI();
  RPCAPI(const RPCAPI&) = delete;
  RPCAPI& operator=(const RPCAPI&) = delete;

  HllapiServer& Server() const { return server_; }
  HWND ClientWindow() const { return clientWindow_; }

  // The HLLAPI return codes of a request the executor does not carry out: a
  // function number the table does not hold; a required member missing, or
  // no memory for the reply.
  static constexpr int32_t kUnknownFunction = 11;
  static constexpr int32_t kSystemError = 9;

  // Runs the request's function into a "result" object appended to the
  // reply: 0 when the reply is complete, else the HLLAPI return code (of the
  // function, or kUnknownFunction or kSystemError).
  int32_t Execute(JsonRef& request, JsonRef& reply);
  // The emulation's keyboard state: 0 ready (also when it does not tell), 1
  // input inhibited, 2 busy.
  int32_t KeyboardState() const;

  // The member as an integer; `value` keeps the caller's default when the
  // member is missing or no integer.
  static void GetIntMember(JsonRef& request, std::string_view name, int32_t& value);
  // True, with the 1-based row and column, when the 1-based position names
  // a cell of the current screen; else the outputs stay as they are.
  bool PositionToRowCol(int32_t position, int32_t& row, int32_t& col) const;
  // The slot of the event's registration (-1: the first free slot).
  bool FindRegistration(int32_t eventId, size_t& index) const;
  void UnregisterAll();
  const std::vector<EventRegistration>& Registrations() const { return registrations_; }

 private:
  // The functions of the request table, by number.
  using Function = int32_t (RPCAPI::*)(JsonRef& request, JsonRef& result);
  struct FunctionEntry {
    int64_t number;
    Function handler;
  };
  static constexpr size_t kFunctionCount = 21;
  static const std::array<FunctionEntry, kFunctionCount>& Functions();
  // The table's function of the number; null when it has none.
  static Function FunctionOf(int64_t number);

  HllapiSessionLink& Session() const;
  int32_t Rows() const;
  int32_t Cols() const;
  // The cells from the 0-based (row, col) on as narrow bytes, field
  // attribute cells as blanks.
  std::string CopyCells(int32_t row, int32_t col, int32_t count);
  // A "Screen"-style array: one signed 8-bit integer per byte.
  static JsonRef ByteArray(std::string_view name, std::string_view bytes);

  static int32_t EventProc(uint64_t session, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t lParam);
  // Sends the event's message to the window of its registration.
  void OnKernelEvent(uint32_t id, uint64_t wParam);
  int32_t RegisterEvent(int32_t eventId, JsonRef& request, JsonRef& result);
  int32_t UnregisterEvent(int32_t eventId, JsonRef& result);

  int32_t PropGetValue(JsonRef& request, JsonRef& result);
  int32_t CommConnect(JsonRef& request, JsonRef& result);
  int32_t CommDisconnect(JsonRef& request, JsonRef& result);
  int32_t GetCommState(JsonRef& request, JsonRef& result);
  int32_t IsHostSessionBound(JsonRef& request, JsonRef& result);
  int32_t IsHostSessionActive(JsonRef& request, JsonRef& result);
  int32_t RegisterConnectEvent(JsonRef& request, JsonRef& result) { return RegisterEvent(4, request, result); }
  int32_t UnregisterConnectEvent(JsonRef&, JsonRef& result) { return UnregisterEvent(4, result); }
  int32_t RegisterScreenUpdateEvent(JsonRef& request, JsonRef& result) { return RegisterEvent(40, request, result); }
  int32_t UnregisterScreenUpdateEvent(JsonRef&, JsonRef& result) { return UnregisterEvent(40, result); }
  int32_t GetScreenSize(JsonRef& request, JsonRef& result);
  int32_t GetCursorPos(JsonRef& request, JsonRef& result);
  int32_t SetCursorPos(JsonRef& request, JsonRef& result);
  int32_t FindText(JsonRef& request, JsonRef& result);
  int32_t ReadScreen(JsonRef& request, JsonRef& result);
  int32_t ReadScreenRect(JsonRef& request, JsonRef& result);
  int32_t WriteText(JsonRef& request, JsonRef& result);
  int32_t GetKeyboardState(JsonRef& request, JsonRef& result);
  int32_t SendKeys(JsonRef& request, JsonRef& result);
  int32_t IsMacroActive(JsonRef& request, JsonRef& result);
  int32_t GetFieldList(JsonRef& request, JsonRef& result);
  // Moves the emulation's cursor (else the display's) to the 1-based cell.
  void MoveCursor(int32_t row, int32_t col);

  HllapiServer& server_;
  const HWND clientWindow_;
  std::vector<EventRegistration> registrations_;
};

}  // namespace ql
