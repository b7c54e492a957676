// File transfers a client asks for: started by the program that handles
// NEV_APPMSG (16 send, 17 receive, with the client's names as wide text),
// their outcome told back from the transfer events.
#include <algorithm>
#include <cstring>
#include <string>

#include "api/events.h"
#include "hllapi/hllapiserver.h"
#include "text/utf16.h"

namespace ql {
namespace {

// The client's text: the request's data of its length as UTF-16 units (a
// last odd byte belongs to no unit) up to the first zero unit.
std::u16string ClientTransferText(const HllapiRequestView& request) {
  const std::string_view bytes = request.Bytes().substr(0, static_cast<size_t>(request.Length()));
  std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
  memcpy(text.data(), bytes.data(), text.size() * sizeof(char16_t));
  text.resize(std::find(text.begin(), text.end(), u'\0') - text.begin());
  return text;
}

}  // namespace

void HllapiServer::SendFile(HWND client, const HllapiRequestView& request) {
  Transfer(client, request, kAppMsgSendFile);
}

void HllapiServer::ReceiveFile(HWND client, const HllapiRequestView& request) {
  Transfer(client, request, kAppMsgReceiveFile);
}

void HllapiServer::Transfer(HWND client, const HllapiRequestView& request, WPARAM kind) {
  const auto length = static_cast<size_t>(request.Length());
  if (transferBusy_) return SendHeader(client, 4);
  // A first data byte of 0 asks how the last transfer ended: a client that
  // polls clears only that byte of its buffer.
  if (request.Byte(0) != '\0') {
    const std::u16string command = ClientTransferText(request);
    // Less than one character names nothing to transfer.
    if (command.empty()) return SendHeader(client, 2);
    transferBusy_ = true;
    lastTransferResult_ = 0;
    transferText_.clear();
    // The program that starts the transfer reads the names as wide text
    // with its terminator.
    link_->NotifyApplication(kind, command.c_str(), (command.size() + 1) * sizeof(char16_t));
    HllapiReplyBlock block = NewReply(length);
    block.SetReturnCode(0);
    return SendReplyData(client, block);
  }
  // A status request needs room for at least a digit and the zero byte.
  if (length < 2) return SendHeader(client, 2);
  HllapiReplyBlock block = NewReply(length);
  if (lastTransferResult_ == 0) {
    block.SetReturnCode(2);
    return SendReplyData(client, block);
  }
  const std::u16string message =
      kind == kAppMsgSendFile && !transferText_.empty() ? transferText_ : link_->ErrorText(lastTransferResult_);
  const std::string text = std::to_string(lastTransferResult_) + ": " + Utf16ToLatin1Lossy(message);
  memcpy(block.Data(), text.data(), std::min(text.size(), length - 1));
  block.SetReturnCode(9);
  SendReplyData(client, block);
}

}  // namespace ql
