// Functions that connect the program to a session and tell it which
// sessions there are.
#include <cstring>

#include "api/kernelmessages.h"
#include "hllapilib/hllapilibrary.h"

namespace ql::hllapi {
namespace {

constexpr size_t kSessionEntryBytes = 12;

}  // namespace

// 1: the session of the short name in the first data byte. The reply window
// goes with the connect, so that the server can ask whether this client
// still lives and let go of the session once its process has gone.
int32_t HllapiLibrary::ConnectSession(FunctionCall& call) {
  const char shortName = call.ShortName();
  trace_.Line("    ConnectSession (%c)\n", shortName);
  if (connected_) Disconnect();
  int32_t result = APINOTCONNECTED;
  for (HWND server : exchange_.AnsweringServers()) {
    trace_.Line("    ConnectSession window=%p\n", static_cast<void*>(server));
    const LRESULT answer = SendMessageW(server, kHllapiConnect, ShortNameParam(shortName),
                                        static_cast<LPARAM>(replyWindow_.WindowNumber()));
    if (answer == kHllapiBusy) result = APIUNAVAILABLE;
    if (answer == kHllapiConnected) {
      // One session per program: the first that takes it is the one.
      connected_ = server;
      trace_.Line("    ConnectSession ... connected!\n");
      result = APIOK;
      break;
    }
  }
  return result;
}

// 2.
int32_t HllapiLibrary::DisconnectSession(FunctionCall&) {
  if (!connected_) {
    trace_.Line("    DisconnectSession ()\n");
    return APINOTCONNECTED;
  }
  Disconnect();
  return APIOK;
}

// 10: 12 bytes for each session that answers, as many as fit; the count of
// all of them in the length word.
int32_t HllapiLibrary::QuerySessions(FunctionCall& call) {
  trace_.Line("    QuerySessions(0x%4.4x, 0x%4.4x(%d))\n",
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(call.data)),
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(&call.length)), call.length);
  const uint16_t room = call.data ? call.length : 0;
  size_t offset = 0;
  uint16_t count = 0;
  int32_t result = APIOK;
  for (HWND server : RequestExchange::Servers()) {
    trace_.Line("        window=0x%x\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(server)));
    if (!exchange_.Answers(server)) continue;
    trace_.Line("        answered=0x%x\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(server)));
    const Outcome outcome = Request(server, HA_QUERY_SESSIONS, 0, 0, call.length, call.data, call.length);
    if (!outcome.Accepted()) continue;
    ++count;
    if (offset + kSessionEntryBytes > room) {
      trace_.Line("        reply too long !  0x%x\n", static_cast<unsigned>(offset));
      result = APIPARAMETERERROR;
      continue;
    }
    const std::string_view entry = outcome.reply.Data().substr(0, kSessionEntryBytes);
    char* at = call.data + offset;
    if (!entry.empty()) memcpy(at, entry.data(), entry.size());
    memset(at + entry.size(), 0, kSessionEntryBytes - entry.size());
    trace_.Line("        reply=\"%-12.12s\" length=0x%x\n", at, static_cast<unsigned>(outcome.reply.Length()));
    offset += kSessionEntryBytes;
  }
  call.length = count;
  trace_.Line("Query:\n");
  trace_.TraceHexDump(call.data, offset);
  return result;
}

// 21: the defaults again, and no session.
int32_t HllapiLibrary::ResetSystem(FunctionCall&) {
  trace_.Line("    ResetSystem () <<<\n");
  parameters_ = SessionParameters{};
  Disconnect();
  trace_.Line("    ResetSystem () >>>\n");
  return APIOK;
}

}  // namespace ql::hllapi
