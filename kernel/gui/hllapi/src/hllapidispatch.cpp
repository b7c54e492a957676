// Requests by WM_COPYDATA: the function table, and the replies that go
// back to a window of the asking process.
#include <algorithm>

#include "framework/debuglog.h"
#include "hllapi/hllapiserver.h"
#include "platform/errors.h"
#include "runtime/tracegroups.h"

namespace ql {

const std::array<HllapiServer::FunctionEntry, HllapiServer::kFunctionCount>& HllapiServer::Functions() {
  // Numbers 20, 101 and 102 are known and answer nothing.
  static const std::array<FunctionEntry, kFunctionCount> table{{
      {3, &HllapiServer::SendKey},    {4, &HllapiServer::Wait},
      {5, &HllapiServer::CopyPS},    {6, &HllapiServer::SearchPS},
      {7, &HllapiServer::QueryCursorLoc},    {8, &HllapiServer::CopyPSToString},
      {10, &HllapiServer::QuerySessions},
      {11, &HllapiServer::Reserve},   {12, &HllapiServer::Release},
      {13, &HllapiServer::CopyOIA},   {14, &HllapiServer::QueryFieldAttribute},
      {15, &HllapiServer::CopyStringToPS},   {20, nullptr},
      {22, &HllapiServer::QuerySessionStatus},   {23, &HllapiServer::StartHostNotification},
      {24, &HllapiServer::QueryHostUpdate},   {25, &HllapiServer::StopHostNotification},
      {30, &HllapiServer::SearchField},   {31, &HllapiServer::FindFieldPosition},
      {32, &HllapiServer::FindFieldLength},   {33, &HllapiServer::CopyStringToField},
      {34, &HllapiServer::CopyFieldToString},   {37, &HllapiServer::SetCursor},
      {40, &HllapiServer::SetCursor},   {41, &HllapiServer::StartCloseIntercept},
      {42, &HllapiServer::QueryCloseIntercept},   {43, &HllapiServer::StopCloseIntercept},
      {50, &HllapiServer::StartKSIntercept},   {51, &HllapiServer::GetKey},
      {52, &HllapiServer::PostInterceptStatus},   {53, &HllapiServer::StopKSIntercept},
      {90, &HllapiServer::SendFile},   {91, &HllapiServer::ReceiveFile},
      {99, &HllapiServer::Convert},   {101, nullptr},
      {102, nullptr},  {103, &HllapiServer::QueryWindowCoordinates},
      {104, &HllapiServer::WindowStatus},  {105, &HllapiServer::ChangePSName},
      {106, &HllapiServer::ChangePSName},  {200, &HllapiServer::EmKeys},
      {1000, &HllapiServer::RpcRequest},
  }};
  return table;
}

LRESULT HllapiServer::OnCopyData(WPARAM wParam, LPARAM lParam) {
  Trace(u"copy data 0: %u", static_cast<uint32_t>(wParam));
  if (wParam == 0 || lParam == 0) return 0;
  const auto& record = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  const HllapiRequestView request(record);
  Trace(u"copy data 1: %u", request.Function());
  const auto& table = Functions();
  const auto entry = std::find_if(table.begin(), table.end(),
                                  [&](const FunctionEntry& e) { return e.number == request.Function(); });
  if (entry == table.end() || !entry->handler) return 0;
  // Replies go only to a window of the process that asked: a number naming
  // any other window is no reply window.
  HWND client = transport_.ReplyWindow(static_cast<uint64_t>(wParam));
  if (!client) return 0;
  if (!request.Complete()) {
    SendHeader(client, 2);
    return 0;
  }
  (this->*entry->handler)(client, request);
  return 0;
}

void HllapiServer::SendReply(HWND client, const HllapiReplyBlock& block, uint32_t size) {
  const COPYDATASTRUCT record{kHllapiReplyData, size, const_cast<uint8_t*>(block.Bytes())};
  HllapiTransport& transport = transport_;
  const std::weak_ptr<int> alive = life_;
  const bool sent = transport.SendCopyData(client, window_, record);
  // The request ends whether or not this server outlived the send.
  transport.EndRequest(kHllapiRequestAnswered);
  if (!sent && !alive.expired()) Trace(u"The reply of %u bytes did not arrive (%u)", size, GetLastError());
}

void HllapiServer::SendReplyHeader(HWND client, const HllapiReplyBlock& block) {
  SendReply(client, block, kHllapiReplyHeaderBytes);
}

void HllapiServer::SendReplyData(HWND client, const HllapiReplyBlock& block) {
  SendReply(client, block, static_cast<uint32_t>(std::min<size_t>(block.Size(), UINT32_MAX)));
}

bool HllapiServer::PostReplyData(HWND client, const HllapiReplyBlock& block) {
  const COPYDATASTRUCT record{kHllapiReplyData, static_cast<uint32_t>(std::min<size_t>(block.Size(), UINT32_MAX)),
                              const_cast<uint8_t*>(block.Bytes())};
  return transport_.PostCopyData(client, window_, record);
}

void HllapiServer::SendHeader(HWND client, int32_t returnCode, int32_t number) {
  HllapiReplyBlock block = NewReply(0);
  block.SetReturnCode(returnCode);
  block.SetNumber(number);
  SendReplyHeader(client, block);
}

}  // namespace ql
