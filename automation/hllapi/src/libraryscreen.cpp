// Functions on the connected session's presentation space: copies, writes,
// searches, fields, the cursor and position conversion.
#include <cstring>

#include "api/kernelmessages.h"
#include "hllapilib/hllapilibrary.h"

namespace ql::hllapi {
namespace {

constexpr size_t kFieldCodeBytes = 2;

}  // namespace

RequestExchange::Outcome HllapiLibrary::StringRequest(FunctionCall& call, uint32_t function, int32_t options) {
  const size_t size = parameters_.EffectiveLength(call.data, call.length);
  return Request(connected_, function, call.position, options, static_cast<uint16_t>(size), call.data, size);
}

int32_t HllapiLibrary::HandBackData(FunctionCall& call, const Outcome& outcome, size_t room, bool endOfText) {
  if (!outcome.Accepted()) return APIUNAVAILABLE;
  call.length =
      static_cast<uint16_t>(CopyReplyData(outcome.reply, call.data, room, endOfText ? &parameters_ : nullptr));
  return outcome.reply.ReturnCode();
}

size_t HllapiLibrary::PresentationSpaceBytes(bool refresh) {
  if (refresh || connectedCells_ == 0) {
    char status[kSessionStatusBytes] = {};
    const Outcome outcome =
        Request(connected_, HA_QUERY_SESSION_STATUS, 0, 0, kSessionStatusBytes, status, kSessionStatusBytes);
    const std::string_view data = outcome.reply.Data();
    if (outcome.Accepted() && outcome.reply.ReturnCode() == APIOK && data.size() >= kStatusColumnsAt + 2) {
      uint16_t rows = 0, columns = 0;
      memcpy(&rows, data.data() + kStatusRowsAt, sizeof rows);
      memcpy(&columns, data.data() + kStatusColumnsAt, sizeof columns);
      connectedCells_ = static_cast<size_t>(rows) * columns;
    }
  }
  return connectedCells_ * (parameters_.extendedAttributes ? 2 : 1);
}

// 5: the whole presentation space, as long as the session's status says
// it is; the length word stays.
int32_t HllapiLibrary::CopyPS(FunctionCall& call) {
  const Outcome outcome = Request(connected_, HA_COPY_PS, 0, parameters_.CopyFlags());
  if (!outcome.Accepted()) return APIUNAVAILABLE;
  size_t room = PresentationSpaceBytes(false);
  // The screen may have changed its size since it was last asked.
  if (outcome.reply.Data().size() > room) room = PresentationSpaceBytes(true);
  if (room == 0) return APISYSERROR;
  const size_t copied = CopyReplyData(outcome.reply, call.data, room);
  trace_.TraceHexDump(call.data, copied);
  return outcome.reply.ReturnCode();
}

// 6 and 30: the found position into the length word.
int32_t HllapiLibrary::SearchPS(FunctionCall& call) {
  return HandBackNumber(call, StringRequest(call, HA_SEARCH_PS, parameters_.SearchFlags()));
}

int32_t HllapiLibrary::SearchField(FunctionCall& call) {
  return HandBackNumber(call, StringRequest(call, HA_SEARCH_FIELD, parameters_.SearchFlags()));
}

// 7.
int32_t HllapiLibrary::QueryCursorLoc(FunctionCall& call) {
  return HandBackNumber(call, Request(connected_, HA_QUERY_CURSOR_LOC));
}

// 8: the length word's bytes from the position.
int32_t HllapiLibrary::CopyPSToString(FunctionCall& call) {
  const Outcome outcome = Request(connected_, HA_COPY_PS_TO_STR, call.position, parameters_.CopyFlags(), call.length,
                                  call.data, call.length);
  return HandBackData(call, outcome, call.data ? call.length : 0, false);
}

// 13: the operator information area.
int32_t HllapiLibrary::CopyOIA(FunctionCall& call) {
  const Outcome outcome = Request(connected_, HA_COPY_OIA, 0, 0, call.length, call.data, call.length);
  return HandBackData(call, outcome, call.data ? call.length : 0, true);
}

// 14: the attribute into the length word.
int32_t HllapiLibrary::QueryFieldAttribute(FunctionCall& call) {
  return HandBackNumber(call, Request(connected_, HA_QUERY_FIELD_ATTR, call.position));
}

// 15 and 33: the string written; the caller's string is left as it is.
int32_t HllapiLibrary::CopyStringToPS(FunctionCall& call) {
  trace_.TraceHexDump(call.data, parameters_.EffectiveLength(call.data, call.length));
  return CodeOf(StringRequest(call, HA_COPY_STR_TO_PS, parameters_.CopyFlags()));
}

int32_t HllapiLibrary::CopyStringToField(FunctionCall& call) {
  return CodeOf(StringRequest(call, HA_COPY_STR_TO_FIELD, parameters_.CopyFlags()));
}

// 31 and 32: the two-byte field code; the position or length into the
// length word.
int32_t HllapiLibrary::FindFieldPosition(FunctionCall& call) {
  return HandBackNumber(
      call, Request(connected_, HA_FIND_FIELD_POS, call.position, 0, kFieldCodeBytes, call.data, kFieldCodeBytes));
}

int32_t HllapiLibrary::FindFieldLength(FunctionCall& call) {
  return HandBackNumber(
      call, Request(connected_, HA_FIND_FIELD_LEN, call.position, 0, kFieldCodeBytes, call.data, kFieldCodeBytes));
}

// 34: the field's text, up to the length word.
int32_t HllapiLibrary::CopyFieldToString(FunctionCall& call) {
  const Outcome outcome = Request(connected_, HA_COPY_FIELD_TO_STR, call.position, parameters_.CopyFlags(), call.length,
                                  call.data, call.length);
  const int32_t result = HandBackData(call, outcome, call.data ? call.length : 0, false);
  if (outcome.Accepted()) trace_.TraceHexDump(call.data, call.length);
  return result;
}

// 37 (the named session) and 40 (the connected one).
int32_t HllapiLibrary::DisplayCursor(FunctionCall& call) {
  HWND session = NamedSession(call);
  if (!session) return APINOTCONNECTED;
  return CodeOf(Request(session, HA_DISPLAY_CURSOR, call.position));
}

int32_t HllapiLibrary::SetCursor(FunctionCall& call) {
  return CodeOf(Request(connected_, HA_SET_CURSOR, call.position));
}

// 99: "P" turns the position into row (the length word) and column (the
// return code); "R" the row in the length word and the column in the
// position into a position (the return code).
int32_t HllapiLibrary::Convert(FunctionCall& call) {
  trace_.Line("    Convert(0x%p, 0x%p, %d %d)\n", static_cast<void*>(call.data), static_cast<void*>(&call.length),
              call.position, call.length);
  HWND session = NamedSession(call);
  if (!session) return APIINVALIDPSID;
  const char code[kFieldCodeBytes] = {call.Byte(0), call.Byte(1)};
  const Outcome outcome = Request(session, HA_CONVERT_POS_ROW_COL, call.position, 0, call.length, code, sizeof code);
  if (!outcome.Accepted()) return 0;
  if (code[1] == 'P') call.length = outcome.reply.Number();
  return outcome.reply.ReturnCode();
}

}  // namespace ql::hllapi
