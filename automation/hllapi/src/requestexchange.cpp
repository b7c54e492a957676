/*
 * Carries requests to session windows and finds the servers to send them to. SendHllapiRequest
 * packs header, data and a closing zero into one block, sends it with WM_COPYDATA and waits until
 * the reply window has the answer. AnsweringServers and Answers use the enquiry message instead,
 * and FindSession asks the answering windows for a short name. Requests and AnsweringServers clear
 * and fill the same reply list, so one must be finished before the other starts.
 */
#include "hllapilib/requestexchange.h"

#include <cstring>

#include "api/kernelmessages.h"
#include "hllapilib/hllapitrace.h"
#include "hllapilib/replywindow.h"
#include "platform/ticks.h"

namespace ql::hllapi {
namespace {

// How often the wait for a late reply looks again.
constexpr DWORD kReplyPollMs = 10;

}  // namespace

bool RequestExchange::Outcome::Accepted() const { return result == kHllapiRequestAnswered; }

RequestExchange::Outcome RequestExchange::SendHllapiRequest(HWND window, uint32_t function, int32_t value,
                                                            int32_t options, uint16_t length, const char* data,
                                                            size_t size, uint64_t tag) {
  const size_t total = size + kHllapiRequestExtraBytes;
  // The buffer only grows and is reused, so it may be longer than this request; total, not its
  // size, is what gets sent.
  if (request_.size() < total) request_.assign(total, 0);
  HllapiRequest header{};
  header.value = value;
  header.options = options;
  header.token = tag;
  header.length = length;
  uint8_t* block = request_.data();
  memcpy(block, &header, sizeof header);
  uint8_t* bytes = block + kHllapiRequestHeaderBytes;
  if (data && size)
    memcpy(bytes, data, size);
  else
    memset(bytes, 0, size);
  // The zero byte after the data, and no stale bytes of an earlier request.
  memset(bytes + size, 0, total - kHllapiRequestHeaderBytes - size);

  replyWindow_.ClearReplies();
  // Set before the send, because OnCopyData clears it inside SendMessageW when the reply comes at
  // once. Set afterwards, it would hold the wait until the deadline.
  replyWindow_.SetAwaitingReply(true);
  COPYDATASTRUCT record{function, static_cast<DWORD>(total), block};
  Outcome outcome;
  outcome.result = SendMessageW(window, WM_COPYDATA, static_cast<WPARAM>(replyWindow_.WindowNumber()),
                                reinterpret_cast<LPARAM>(&record));
  trace_.Line("    send: result=%ld\n", static_cast<long>(outcome.result));
  if (!outcome.Accepted()) {
    replyWindow_.SetAwaitingReply(false);
    return outcome;
  }
  WaitForReply();
  replyWindow_.SetAwaitingReply(false);
  std::vector<ReplyBlock>& replies = replyWindow_.Replies();
  // Several replies are traced, and the first one is used.
  if (replies.size() != 1)
    trace_.Line("    NON-UNITY: \"results=%zu window=0x%p function=%u\"\n", replies.size(), static_cast<void*>(window),
                function);
  if (replies.empty()) {
    // The request was accepted, but the reply was empty or did not come in time: the result
    // becomes 0 and the outcome's reply stays empty.
    outcome.result = 0;
    return outcome;
  }
  outcome.reply = std::move(replies.front());
  return outcome;
}

// The reply normally came inside the send; a late one is waited for no
// longer than a message to another process is.
void RequestExchange::WaitForReply() {
  const ULONGLONG deadline = GetTickCount64() + RemoteMessageTimeout();
  while (replyWindow_.AwaitingReply() && GetTickCount64() < deadline) {
    int exitCode = 0;
    if (!PumpMessages(kReplyPollMs, &exitCode)) {
      // The program's own loop takes the request to quit.
      PostQuitMessage(exitCode);
      // The flag is still set here; the caller clears it after the wait.
      return;
    }
  }
}

std::vector<HWND> RequestExchange::Servers() {
  std::vector<HWND> servers;
  for (HWND server = FindWindowExW(nullptr, nullptr, kHllapiWindowClass, nullptr); server;
       server = FindWindowExW(nullptr, server, kHllapiWindowClass, nullptr))
    servers.push_back(server);
  return servers;
}

std::vector<HWND> RequestExchange::AnsweringServers() {
  replyWindow_.ClearReplies();
  const auto asking = static_cast<LPARAM>(replyWindow_.WindowNumber());
  // The answers are read right after this loop without running messages, so they count only if
  // they arrive during the sends.
  for (HWND server : Servers()) SendMessageW(server, replyWindow_.EnquiryMessage(), 0, asking);
  std::vector<HWND> answering;
  for (const ReplyBlock& block : replyWindow_.Replies())
    if (block.Named()) answering.push_back(block.Named());
  replyWindow_.ClearReplies();
  return answering;
}

bool RequestExchange::Answers(HWND server) const {
  // With 0 in place of a reply window, the return value alone is the answer and the reply list
  // stays as it is.
  return SendMessageW(server, replyWindow_.EnquiryMessage(), 0, 0) != 0;
}

HWND RequestExchange::FindSession(char shortName) {
  trace_.Line("        FindSession (%c)\n", shortName);
  for (HWND server : Servers()) {
    // A window that is silent to the enquiry is passed over without being asked for its name.
    if (!Answers(server)) continue;
    if (SendMessageW(server, kHllapiIsShortName, ShortNameParam(shortName), 0) != 0) return server;
  }
  return nullptr;
}

}  // namespace ql::hllapi
