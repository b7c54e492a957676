// Functions on the presentation space: copies, writes, searches, the
// cursor, position conversion and fields.
#include <algorithm>
#include <string>

#include "api/fieldattr.h"
#include "api/records.h"
#include "display/display.h"
#include "api/kernelmessages.h"
#include "hllapi/hllapiserver.h"

namespace ql {

void HllapiServer::SendCopy(HWND client, int32_t row, int32_t col, int32_t count, size_t length, int32_t options) {
  HllapiReplyBlock block = NewReply(length);
  block.SetReturnCode(CopyPresentationSpace(row, col, count, block.Data(), length, options));
  SendReplyData(client, block);
}

// 5: the whole screen.
void HllapiServer::CopyPS(HWND client, const HllapiRequestView& request) {
  const int32_t cells = link_->Rows() * link_->Columns();
  const size_t length = static_cast<size_t>(cells) * ((request.Options() & kHllapiOptionEab) ? 2 : 1);
  SendCopy(client, 0, 0, cells, length, request.Options());
}

// 8: from the position to the screen's end, into the request's length.
void HllapiServer::CopyPSToString(HWND client, const HllapiRequestView& request) {
  int32_t row = 0, col = 0;
  if (PositionToRowCol(request.Value(), row, col) != 0) return SendHeader(client, 7);
  const int32_t count = link_->Rows() * link_->Columns() - request.Value() + 1;
  SendCopy(client, row, col, count, static_cast<size_t>(request.Length()), request.Options());
}

int32_t HllapiServer::FieldAtPosition(const HllapiRequestView& request, const DisplayField*& field) {
  int32_t row = 0, col = 0;
  field = nullptr;
  if (PositionToRowCol(request.Value(), row, col) != 0) return 7;
  TDisplay* display = link_->Display();
  if (display) field = display->Fields().FindField(row, col, 0);
  return field ? 0 : 24;
}

// 34: the field's text, after its attribute cell.
void HllapiServer::CopyFieldToString(HWND client, const HllapiRequestView& request) {
  const DisplayField* field = nullptr;
  if (const int32_t code = FieldAtPosition(request, field)) return SendHeader(client, code);
  const int32_t cols = link_->Columns();
  int32_t row = field->row, col = field->col + 1;
  if (col >= cols) {
    col = 0;
    ++row;
  }
  if (row >= link_->Rows()) return SendHeader(client, 7);
  SendCopy(client, row, col, field->length - 1, static_cast<size_t>(request.Length()), request.Options());
}

// 15: the data written at the position.
void HllapiServer::CopyStringToPS(HWND client, const HllapiRequestView& request) {
  int32_t row = 0, col = 0;
  if (PositionToRowCol(request.Value(), row, col) != 0) return SendHeader(client, 7);
  HllapiReplyBlock block = NewReply(static_cast<size_t>(request.Length()));
  block.SetReturnCode(WritePresentationSpace(row, col, 0, request.Bytes().data(),
                                             static_cast<size_t>(request.Length()), request.Options()));
  SendReplyData(client, block);
}

// 33: the data written into the field holding the position.
void HllapiServer::CopyStringToField(HWND client, const HllapiRequestView& request) {
  const DisplayField* field = nullptr;
  if (const int32_t code = FieldAtPosition(request, field)) return SendHeader(client, code);
  HllapiReplyBlock block = NewReply(static_cast<size_t>(request.Length()));
  block.SetReturnCode(WritePresentationSpace(field->row, field->col, field->length, request.Bytes().data(),
                                             static_cast<size_t>(request.Length()), request.Options()));
  SendReplyData(client, block);
}

int32_t HllapiServer::SearchScreen(const HllapiRequestView& request, bool fromCell, int32_t row, int32_t col,
                                   bool backwards, int32_t* endPosition) {
  TDisplay* display = link_->Display();
  if (!display || request.Length() <= 0) return 0;
  const std::string_view data = request.Text().substr(0, static_cast<size_t>(request.Length()));
  std::u16string text;
  for (const char c : data) text += static_cast<char16_t>(static_cast<uint8_t>(c));
  DispFindRecord record{};
  record.Size = sizeof record;
  record.text = text.c_str();
  record.length = static_cast<int64_t>(text.size());
  record.flags = kDispFindExactCase | kDispFindNoSelect | (backwards ? kDispFindBackward : 0) |
                 (fromCell ? kDispFindFromPosition : 0);
  record.startRow = row;
  record.startColumn = col;
  if (display->Find(record) != 0 || !record.found) return 0;
  const int32_t cols = link_->Columns();
  if (endPosition) *endPosition = record.endRow * cols + record.endColumn;
  return record.foundRow * cols + record.foundColumn + 1;
}

// 6: option bit 0 backwards, bit 1 from the position.
void HllapiServer::SearchPS(HWND client, const HllapiRequestView& request) {
  const bool fromCell = request.Options() & kHllapiOptionSearchFrom;
  int32_t row = 0, col = 0;
  if (fromCell && PositionToRowCol(request.Value(), row, col) != 0) return SendHeader(client, 7);
  const int32_t found = SearchScreen(request, fromCell, row, col, request.Options() & kHllapiOptionSearchBackward, nullptr);
  SendHeader(client, found ? 0 : 24, found);
}

// 30: a hit counts only when it ends within the field.
void HllapiServer::SearchField(HWND client, const HllapiRequestView& request) {
  const DisplayField* field = nullptr;
  const int32_t code = FieldAtPosition(request, field);
  if (code == 7) return SendHeader(client, 7);
  if (!field) return SendHeader(client, 0, 0);
  int32_t row = field->row, col = field->col;
  if (request.Options() & kHllapiOptionSearchFrom) PositionToRowCol(request.Value(), row, col);
  int32_t end = 0;
  const int32_t found = SearchScreen(request, true, row, col, request.Options() & kHllapiOptionSearchBackward, &end);
  const bool inside = found && end <= field->pos + field->length;
  SendHeader(client, inside ? 0 : 24, inside ? found : 0);
}

// 7: the display's cursor.
void HllapiServer::QueryCursorLoc(HWND client, const HllapiRequestView&) {
  int32_t row = 0, col = 0;
  if (TDisplay* display = link_->Display()) display->GetCursorPos(row, col);
  SendHeader(client, 0, row * link_->Columns() + col + 1);
}

// 37 and 40: the emulation's cursor, else the display's.
void HllapiServer::SetCursor(HWND client, const HllapiRequestView& request) {
  int32_t row = 0, col = 0;
  if (PositionToRowCol(request.Value(), row, col) != 0) return SendHeader(client, 7);
  if (!link_->EmulationSetCursor(row + 1, col + 1))
    if (TDisplay* display = link_->Display()) display->MoveCursor(row, col);
  SendHeader(client, 0);
}

// 99: 'P' position to row (value) and column (return code); 'R' row (the
// length field) and column (the value) to a position (return code).
void HllapiServer::Convert(HWND client, const HllapiRequestView& request) {
  const int32_t rows = link_->Rows(), cols = link_->Columns();
  switch (request.Byte(1)) {
    case 'P': {
      int32_t row = 0, col = 0;
      if (PositionToRowCol(request.Value(), row, col) != 0) return SendHeader(client, 0, 0);
      return SendHeader(client, col + 1, row + 1);
    }
    case 'R': {
      // The row travels in the length field as the client set it.
      const int32_t row = request.RawLength(), col = request.Value();
      const bool valid = row >= 1 && col >= 1 && col - 1 < cols && row - 1 < rows;
      return SendHeader(client, valid ? (row - 1) * cols + col : 0);
    }
    default:
      return SendHeader(client, 9999);
  }
}

// 14: the attribute byte of the field holding the position, 0 for none.
void HllapiServer::QueryFieldAttribute(HWND client, const HllapiRequestView& request) {
  const DisplayField* field = nullptr;
  if (FieldAtPosition(request, field) == 7) return SendHeader(client, 7);
  SendHeader(client, 0, field ? FieldAttributeByte(field->fldAttr) : 0);
}

const DisplayField* HllapiServer::FindFieldFrom(int32_t row, int32_t col, char direction, char kind) {
  TDisplay* display = link_->Display();
  if (!display) return nullptr;
  const DisplayField* holder = display->Fields().FindField(row, col, 0);
  if (!holder || (direction != 'N' && direction != 'P')) return holder;
  const auto& list = display->Fields().Fields();
  auto it = std::find_if(list.begin(), list.end(), [&](const DisplayField& f) { return &f == holder; });
  const auto step = [&]() -> bool {
    if (direction == 'N') return ++it != list.end();
    if (it == list.begin()) return false;
    --it;
    return true;
  };
  for (;;) {
    if (!step()) return nullptr;
    const bool isProtected = it->fldAttr & kFieldAttrProtected;
    if (kind == 'P' && !isProtected) continue;
    if (kind == 'U' && isProtected) continue;
    return &*it;
  }
}

// 31 and 32: the field's position or length.
void HllapiServer::FindFieldPosition(HWND client, const HllapiRequestView& request) {
  int32_t row = 0, col = 0;
  if (PositionToRowCol(request.Value(), row, col) != 0) return SendHeader(client, 7);
  const DisplayField* field = FindFieldFrom(row, col, request.Byte(0), request.Byte(1));
  if (!field) return SendHeader(client, 24, 0);
  SendHeader(client, 0, field->pos + 1);
}

void HllapiServer::FindFieldLength(HWND client, const HllapiRequestView& request) {
  int32_t row = 0, col = 0;
  if (PositionToRowCol(request.Value(), row, col) != 0) return SendHeader(client, 7);
  const DisplayField* field = FindFieldFrom(row, col, request.Byte(0), request.Byte(1));
  if (!field) return SendHeader(client, 24, 0);
  SendHeader(client, 0, field->length);
}

}  // namespace ql
