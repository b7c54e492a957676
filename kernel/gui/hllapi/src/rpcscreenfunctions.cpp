// The RPC functions on the screen: its size, the cursor, searching,
// reading cells and rectangles, writing text, the keyboard state.
#include <algorithm>
#include <string>

#include "display/display.h"
#include "display/displayfields.h"
#include "hllapi/hllapiserver.h"
#include "hllapi/rpcapi.h"

namespace ql {
namespace {

void Append(JsonRef& result, const JsonRef& member) { result.PushBack(member); }

void AppendInt(JsonRef& result, std::string_view name, int32_t value) {
  result.PushBack(JsonValue::Number(name, value));
}

}  // namespace

// 4.
int32_t RPCAPI::GetScreenSize(JsonRef&, JsonRef& result) {
  AppendInt(result, "Rows", Rows());
  AppendInt(result, "Cols", Cols());
  AppendInt(result, "Size", Rows() * Cols());
  AppendInt(result, "retcode", 0);
  return 0;
}

// 6: the display's cursor, 1-based.
int32_t RPCAPI::GetCursorPos(JsonRef&, JsonRef& result) {
  int32_t row = 0, col = 0;
  if (TDisplay* display = Session().Display()) display->GetCursorPos(row, col);
  AppendInt(result, "Pos", row * Cols() + col + 1);
  AppendInt(result, "Row", row + 1);
  AppendInt(result, "Col", col + 1);
  AppendInt(result, "retcode", 0);
  return 0;
}

// 7: by "pos" when not 0, else by "row" and "col".
int32_t RPCAPI::SetCursorPos(JsonRef& request, JsonRef& result) {
  int32_t position = 0, row = 0, col = 0;
  GetIntMember(request, "pos", position);
  GetIntMember(request, "row", row);
  GetIntMember(request, "col", col);
  if (position != 0) {
    if (!PositionToRowCol(position, row, col)) return 7;
  } else if (row < 1 || row > Rows() || col < 1 || col > Cols()) {
    return 7;
  }
  MoveCursor(row, col);
  AppendInt(result, "retcode", 0);
  return 0;
}

// 9: an exact search, backwards for "direction" 1, from the cell "pos"
// names when it is above 0.
int32_t RPCAPI::FindText(JsonRef& request, JsonRef& result) {
  const int64_t position = request.At("pos")->AsInt();
  const int64_t direction = request.At("direction")->AsInt();
  const std::string narrow = request.At("text")->AsString();
  int32_t found = 0;
  TDisplay* display = Session().Display();
  if (display && !narrow.empty()) {
    std::u16string text;
    for (const char c : narrow) text += static_cast<char16_t>(static_cast<uint8_t>(c));
    DispFindRecord record{};
    record.Size = sizeof record;
    record.text = text.c_str();
    record.length = static_cast<int64_t>(text.size());
    record.flags = kDispFindExactCase | kDispFindNoSelect | (direction == 1 ? kDispFindBackward : 0);
    if (position > 0) {
      record.flags |= kDispFindFromPosition;
      int32_t row = 1, col = 1;
      if (position <= INT32_MAX) PositionToRowCol(static_cast<int32_t>(position), row, col);
      record.startRow = row - 1;
      record.startColumn = col - 1;
    }
    if (display->Find(record) == 0 && record.found) found = record.foundRow * Cols() + record.foundColumn + 1;
  }
  AppendInt(result, "pos", found);
  AppendInt(result, "retcode", 0);
  return 0;
}

// 10: "length" cells (all to the screen's end for 0) from the cell "pos"
// names (the first for 0 or less).
int32_t RPCAPI::ReadScreen(JsonRef& request, JsonRef& result) {
  AppendInt(result, "Rows", Rows());
  AppendInt(result, "Cols", Cols());
  const int64_t position = request.At("pos")->AsInt();
  const int64_t length = request.At("length")->AsInt();
  request.At("plane");
  const int64_t cells = static_cast<int64_t>(Rows()) * Cols();
  if (position > cells) return 9;
  const int64_t start = position <= 0 ? 0 : position - 1;
  int64_t count = cells - start;
  if (length > 0 && length < count) count = length;
  const auto first = static_cast<int32_t>(start);
  Append(result, ByteArray("Screen", CopyCells(first / Cols(), first % Cols(), static_cast<int32_t>(count))));
  AppendInt(result, "retcode", 0);
  return 0;
}

// 11: the rectangle from the smaller of the two positions to "endPos".
int32_t RPCAPI::ReadScreenRect(JsonRef& request, JsonRef& result) {
  AppendInt(result, "Rows", Rows());
  AppendInt(result, "Cols", Cols());
  const int64_t startPosition = request.At("startPos")->AsInt();
  const int64_t endPosition = request.At("endPos")->AsInt();
  request.At("plane");
  // Both corners must name cells: nothing is read outside the screen.
  int32_t topRow = 0, leftCol = 0, bottomRow = 0, rightCol = 0;
  const int64_t corner = std::min(startPosition, endPosition);
  if (corner < 1 || endPosition > INT32_MAX || !PositionToRowCol(static_cast<int32_t>(corner), topRow, leftCol) ||
      !PositionToRowCol(static_cast<int32_t>(endPosition), bottomRow, rightCol))
    return 7;
  const int32_t height = bottomRow - topRow + 1;
  const int32_t width = rightCol - leftCol + 1;
  if (height < 1 || width < 1) return 2;
  const std::string rows = CopyCells(topRow - 1, 0, height * Cols());
  std::string cells;
  for (int32_t row = 0; row < height; ++row)
    cells.append(rows, static_cast<size_t>(row * Cols() + leftCol - 1), static_cast<size_t>(width));
  Append(result, ByteArray("ScreenRect", cells));
  AppendInt(result, "retcode", 0);
  return 0;
}

// 12: at the cursor for "pos" -1, else at the cell "pos" names.
int32_t RPCAPI::WriteText(JsonRef& request, JsonRef& result) {
  const int64_t position = request.At("pos")->AsInt();
  const std::string text = request.At("text")->AsString();
  int32_t row = 0, col = 0;
  if (position == -1) {
    if (TDisplay* display = Session().Display()) display->GetCursorPos(row, col);
  } else {
    int32_t oneRow = 0, oneCol = 0;
    if (position > INT32_MAX || !PositionToRowCol(static_cast<int32_t>(position), oneRow, oneCol)) return 7;
    row = oneRow - 1;
    col = oneCol - 1;
  }
  if (!text.empty()) {
    const int32_t code = server_.WritePresentationSpace(row, col, static_cast<int32_t>(text.size()), text.data(),
                                                         text.size(), 0);
    if (code != 0) return code;
  }
  AppendInt(result, "retcode", 0);
  return 0;
}

// 8: key-macro text, as KbdMacroW takes it, with the client's tag; the
// cursor first to "row" and "col" when both are given.
int32_t RPCAPI::SendKeys(JsonRef& request, JsonRef& result) {
  const int32_t state = KeyboardState();
  if (state == 1) return 5;
  if (state == 2) return 4;
  const std::string text = request.At("text")->AsString();
  int32_t row = 0, col = 0;
  GetIntMember(request, "row", row);
  GetIntMember(request, "col", col);
  if (row != 0 && col != 0) {
    if (row < 1 || row > Rows() || col < 1 || col > Cols()) return 7;
    MoveCursor(row, col);
  }
  std::u16string wide;
  for (const char c : text) wide += static_cast<char16_t>(static_cast<uint8_t>(c));
  Session().ProcessKeyText(wide, HllapiServer::kKeyTag, HllapiServer::kKeyMacroMode);
  result.PushBack(JsonValue::Boolean("macroActive", Session().MacroActive()));
  AppendInt(result, "retcode", 0);
  return 0;
}

// 21.
int32_t RPCAPI::IsMacroActive(JsonRef&, JsonRef& result) {
  result.PushBack(JsonValue::Boolean("macroActive", Session().MacroActive()));
  AppendInt(result, "retcode", 0);
  return 0;
}

// 22: the whole screen and the display's fields in its order.
int32_t RPCAPI::GetFieldList(JsonRef&, JsonRef& result) {
  AppendInt(result, "Rows", Rows());
  AppendInt(result, "Cols", Cols());
  Append(result, ByteArray("Screen", CopyCells(0, 0, Rows() * Cols())));
  JsonRef list = JsonValue::Make(JsonKind::kArray);
  list.SetName("FieldList");
  uint32_t count = 0;
  if (TDisplay* display = Session().Display()) {
    for (const DisplayField& field : display->Fields().Fields()) {
      JsonRef entry = JsonValue::Make(JsonKind::kObject);
      const int32_t position = field.row * Cols() + field.col + 1;
      const int32_t end = position + field.length - 1;
      // An end that names no cell (a field of length 0 at the first cell)
      // has row and column 0.
      int32_t endRow = 0, endCol = 0;
      PositionToRowCol(end, endRow, endCol);
      AppendInt(entry, "Pos", position);
      AppendInt(entry, "Row", field.row + 1);
      AppendInt(entry, "Col", field.col + 1);
      AppendInt(entry, "EndPos", end);
      AppendInt(entry, "EndRow", endRow);
      AppendInt(entry, "EndCol", endCol);
      AppendInt(entry, "FldAttr", HllapiServer::FieldAttributeByte(field.fldAttr));
      AppendInt(entry, "VisAttr", HllapiServer::ExtendedAttributeByte(field.visAttr));
      AppendInt(entry, "Length", field.length);
      list.PushBack(entry);
      ++count;
    }
  }
  result.PushBack(list);
  result.PushBack(JsonValue::Number("Count", count));
  AppendInt(result, "retcode", 0);
  return 0;
}

// 18: false while input is inhibited or the keyboard busy.
int32_t RPCAPI::GetKeyboardState(JsonRef&, JsonRef& result) {
  const int32_t state = KeyboardState();
  result.PushBack(JsonValue::Boolean("value", state != 1 && state != 2));
  AppendInt(result, "retcode", 0);
  return 0;
}

}  // namespace ql
