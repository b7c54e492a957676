// The RPC executor of one HLLAPI connection whose client gave its window at
// connect: it carries out the JSON requests of function 1000, reading the
// function number and arguments from the request object and filling the
// reply's "result" object. The server also asks through the client's
// window whether the client still lives.
#pragma once

#include <cstdint>
#include <string_view>

#include "guijson/jsonvalue.h"
#include "platform/messages.h"

namespace ql {

class HllapiServer;
class HllapiSessionLink;

class RPCAPI {
 public:
  RPCAPI(HllapiServer& server, HWND clientWindow);
  RPCAPI(const RPCAPI&) = delete;
  RPCAPI& operator=(const RPCAPI&) = delete;

  HllapiServer& Server() const { return server_; }
  HWND ClientWindow() const { return clientWindow_; }

  // Runs the request's function into a "result" object appended to the
  // reply: 0 when the reply is complete, else the HLLAPI return code (11
  // for a number that names no function, 9 for a missing required member).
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

 private:
  using Function = int32_t (RPCAPI::*)(JsonRef& request, JsonRef& result);
  static Function FunctionOf(int64_t number);

  HllapiSessionLink& Session() const;
  int32_t Rows() const;
  int32_t Cols() const;
  // The cells from the 0-based (row, col) on as narrow bytes, field
  // attribute cells as blanks.
  std::string CopyCells(int32_t row, int32_t col, int32_t count);
  // A "Screen"-style array: one signed 8-bit integer per byte.
  static JsonRef ByteArray(std::string_view name, std::string_view bytes);

  int32_t GetScreenSize(JsonRef& request, JsonRef& result);
  int32_t GetCursorPos(JsonRef& request, JsonRef& result);
  int32_t SetCursorPos(JsonRef& request, JsonRef& result);
  int32_t FindText(JsonRef& request, JsonRef& result);
  int32_t ReadScreen(JsonRef& request, JsonRef& result);
  int32_t ReadScreenRect(JsonRef& request, JsonRef& result);
  int32_t WriteText(JsonRef& request, JsonRef& result);
  int32_t GetKeyboardState(JsonRef& request, JsonRef& result);
  // Moves the emulation's cursor (else the display's) to the 1-based cell.
  void MoveCursor(int32_t row, int32_t col);

  HllapiServer& server_;
  const HWND clientWindow_;
};

}  // namespace ql
