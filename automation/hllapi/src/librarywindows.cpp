// Window services (functions 101 to 106): a table of one session window
// per short name, kept apart from the connection; and the file transfers.
#include <cstring>

#include "api/kernelmessages.h"
#include "hllapilib/hllapilibrary.h"

namespace ql::hllapi {
namespace {

constexpr uint16_t kLongNameRecord = 68;
constexpr uint16_t kShortNameRecord = 63;

size_t EntryOf(char shortName) { return static_cast<unsigned char>(shortName); }

}  // namespace

// 101: the first session of the short name that takes the connection.
int32_t HllapiLibrary::ConnectWindowServices(FunctionCall& call) {
  const char shortName = call.ShortName();
  trace_.Line("    ConnectWindowServices (%c)\n", shortName);
  HWND& entry = windowServices_[EntryOf(shortName)];
  if (entry) return APIUNAVAILABLE;
  int32_t result = APIUNAVAILABLE;
  for (HWND server : exchange_.AnsweringServers()) {
    trace_.Line("    ConnectWindowServices window=%p\n", static_cast<void*>(server));
    const LRESULT answer = SendMessageW(server, kHllapiConnectWindowServices, ShortNameParam(shortName), call.length);
    if (answer == kHllapiConnected) {
      entry = server;
      trace_.Line("    ConnectWindowServices ... connected!\n");
      return APIOK;
    }
    result = answer == kHllapiBusy ? APIUNAVAILABLE : APISYSERROR;
  }
  return result;
}

// 102.
int32_t HllapiLibrary::DisconnectWindowServices(FunctionCall& call) {
  const char shortName = call.ShortName();
  trace_.Line("    DisconnectWindowServices (%c)\n", shortName);
  HWND& entry = windowServices_[EntryOf(shortName)];
  if (!entry) return APINOTCONNECTED;
  SendMessageW(entry, kHllapiDisconnectWindowServices, 0, 0);
  entry = nullptr;
  return APIOK;
}

int32_t HllapiLibrary::ToWindowServices(FunctionCall& call, uint32_t function, uint16_t length, const char* data,
                                        size_t size, Outcome* outcome) {
  HWND entry = windowServices_[EntryOf(call.ShortName())];
  if (!entry) return APINOTCONNECTED;
  *outcome = Request(entry, function, 0, 0, length, data, size);
  return outcome->Accepted() ? outcome->reply.ReturnCode() : APINOTSUPPORTED;
}

// 103 and 104: records of the length word's layout, filled in by the
// session.
int32_t HllapiLibrary::RecordRequest(FunctionCall& call, uint32_t function) {
  Outcome outcome;
  const size_t room = call.data ? call.length : 0;
  const int32_t result = ToWindowServices(call, function, call.length, call.data, room, &outcome);
  if (outcome.Accepted()) CopyReplyData(outcome.reply, call.data, room);
  return result;
}

int32_t HllapiLibrary::QueryWindowCoordinates(FunctionCall& call) {
  trace_.Line("    QueryWindowCoordinates ()\n");
  return RecordRequest(call, HA_QUERY_WINDOW_COORDS);
}

int32_t HllapiLibrary::WindowStatus(FunctionCall& call) {
  trace_.Line("    WindowStatus ()\n");
  return RecordRequest(call, HA_PM_WINDOW_STATUS);
}

// 105 and 106: the 68-byte record when the length word says so, else the
// 63-byte one; 106 hands the session's answer back.
int32_t HllapiLibrary::NameRequest(FunctionCall& call, uint32_t function, bool handBack) {
  const uint16_t size = call.length == kLongNameRecord ? kLongNameRecord : kShortNameRecord;
  const size_t readable = RecordBytes(size, call.length);
  char record[kLongNameRecord] = {};
  if (call.data) memcpy(record, call.data, readable);
  Outcome outcome;
  const int32_t result = ToWindowServices(call, function, size, record, size, &outcome);
  if (handBack && outcome.Accepted()) CopyReplyData(outcome.reply, call.data, readable);
  return result;
}

int32_t HllapiLibrary::ChangeSwitchName(FunctionCall& call) {
  trace_.Line("    ChangeSwitchName ()\n");
  return NameRequest(call, HA_CHANGE_SWITCH_NAME, false);
}

int32_t HllapiLibrary::ChangePSName(FunctionCall& call) {
  trace_.Line("    ChangePSName ()\n");
  return NameRequest(call, HA_CHANGE_WINDOW_NAME, true);
}

// 90 and 91: the transfer's text of its effective length (an empty one
// asks how the last transfer ended), the session's answer into the buffer.
int32_t HllapiLibrary::TransferRequest(FunctionCall& call, uint32_t function) {
  const size_t size = parameters_.EffectiveLength(call.data, call.length);
  const Outcome outcome = Request(connected_, function, 0, 0, static_cast<uint16_t>(size), call.data, size);
  if (!outcome.Accepted()) return APIUNAVAILABLE;
  CopyReplyData(outcome.reply, call.data, size);
  return outcome.reply.ReturnCode();
}

int32_t HllapiLibrary::SendFile(FunctionCall& call) { return TransferRequest(call, HA_SEND_FILE); }

int32_t HllapiLibrary::ReceiveFile(FunctionCall& call) { return TransferRequest(call, HA_RECEIVE_FILE); }

}  // namespace ql::hllapi
