// The session's life, its module messages, and what the SSH layer asks of
// it: state reports, the user's answers and the debug log.
#include "commssession.h"

#include <algorithm>

#include "api/commsmessages.h"
#include "api/kernelmessages.h"
#include "commsbase/commscodes.h"
#include "commsbase/commslog.h"
#include "framework/kernelerrors.h"
#include "platform/net/waketarget.h"
#include "text/utf16.h"

namespace ql {

namespace {

// What the size question (4196) is offered.
constexpr int64_t kBufferSize = 968;

CommsSession& Session(void* owner) { return static_cast<CommsSession&>(*static_cast<Communication*>(owner)); }

}  // namespace

const TMessageHandlerEntry CommsSession::kHandlers[] = {
    {kCmMsgSizeQuery,
     [](void*, WPARAM, void* record) -> LRESULT {
       if (!record) return TE_INVALID_PARAM;
       auto& size = *static_cast<SizeQueryRecord64*>(record);
       if (size.requested + size.offered >= kBufferSize) {
         size.status = 0;
         size.offered = kBufferSize;
       } else {
         size.status = TE_FAIL;
       }
       return TE_OK;
     }},
    {kCmMsgNothing4197, [](void*, WPARAM, void*) -> LRESULT { return TE_OK; }},
    {kCmMsgWindowSize,
     [](void* owner, WPARAM argument, void* record) -> LRESULT {
       const uint32_t size = TerminalSizeArgument(argument, record);
       Session(owner).SetWindowSize(static_cast<int32_t>(size & 0xFFFF), static_cast<int32_t>(size >> 16));
       return TE_OK;
     }},
    {0, nullptr},
};

CommsSession::CommsSession(std::unique_ptr<TKernelInterface> kernel)
    : Communication(std::move(kernel)), properties_(this, this), ssh_(*this, ql::kSshModuleFlavour) {
  RegisterPropertySet(&properties_);
  CopyWorkingValues();
  SetMaxBlock(kMaxBlock);
  SetChanged(false);
  AddMessageHandlers(kStateHandlers);
  AddMessageHandlers(kHandlers);
}

CommsSession::~CommsSession() {
  if (logOpen_) LogClose();
}

int32_t CommsSession::HandleMessage(uint32_t id, WPARAM argument, void* record) {
  if (id == kCmMsgNothing4404) return TE_OK;
  return Communication::HandleMessage(id, argument, record);
}

void CommsSession::SetWindowSize(int32_t rows, int32_t columns) {
  rows_ = rows;
  columns_ = columns;
  if (active_ && properties_.EnableWindowSize) ssh_.SetWindowSize(rows, columns);
}

void CommsSession::UpdateConnectState() {
  const uint32_t status = ssh_.Status();
  if (status & ql::kSshModuleFlavour.connectingBit)
    SetState(kStateIntermediate);
  else if (status & ql::kSshModuleFlavour.connectedBit)
    SetState(kStateConnected);
  else
    SetState(kStateIdle);
}

bool CommsSession::PromptUser(const std::string& prompt, bool echo, std::string& answer) {
  // The prompt's lines, without empty ones, joined with CR LF.
  std::string lines;
  size_t start = 0;
  while (start <= prompt.size()) {
    const size_t end = std::min(prompt.find_first_of("\r\n", start), prompt.size());
    if (end > start) {
      if (!lines.empty()) lines += "\r\n";
      lines += prompt.substr(start, end - start);
    }
    start = end + 1;
  }
  std::u16string text = ql::Latin1ToUtf16(lines);
  std::u16string reply(kAnswerUnits, u'\0');
  ConnectPromptRequest request;
  request.text1 = text.data();
  request.capacity1 = static_cast<uint32_t>(text.size() + 1);
  request.text2 = reply.data();
  request.capacity2 = static_cast<uint32_t>(reply.size());
  request.kind = echo ? kPromptVisibleAnswer : kPromptHiddenAnswer;
  if (KernelMessage(kKernelMsgConnectPrompt, 0, reinterpret_cast<LPARAM>(&request)) != TE_OK || request.answered != 0)
    return false;
  reply[kAnswerUnits - 1] = 0;
  answer = ql::Utf16ToUtf8(ql::View(reply.c_str()));
  return true;
}

// ---- what the SSH layer asks ------------------------------------------------

void CommsSession::SshConnectionClosed(bool userRequest) {
  const uint8_t before = State();
  UpdateConnectState();
  if (State() != before) NotifyState(userRequest);
  KernelMessage(kKernelMsgDataArrived, 0, 0);
}

// Data may arrive while the kernel only asks for the connection's state,
// which leaves it queued here: the wake brings the poll that reads it.
void CommsSession::SshDataArrived() {
  KernelMessage(kKernelMsgDataArrived, 0, 0);
  ql::net::Wake();
}

int32_t CommsSession::SshAskUser(const std::u16string& text, const char16_t* caption, int32_t flags) {
  return AskUser(text.c_str(), caption, flags);
}

void CommsSession::SshShowWarning(const std::u16string& text) {
  ShowMessage(kMessageKindError, text.c_str(), kMessageFlagsErrorReport);
}

bool CommsSession::SshPromptUser(const std::string& prompt, bool echo, std::string& answer) {
  return PromptUser(prompt, echo, answer);
}

void CommsSession::SshLogTrace(const std::string& text) {
  if (ql::CommsLogRunning()) ql::CommsLogWrite(*this, text);
}

// The text also went into the terminal; the host program hears of it as an
// error, as of a connection that could not start.
void CommsSession::SshLogonFailed(const std::string& text) {
  if (ql::CommsLogRunning()) ql::CommsLogWrite(*this, text + "\r\n");
  ShowErrorBox(ql::Utf8ToUtf16(text).c_str());
}

void CommsSession::CopyWorkingValues() {
  properties_.WorkingHost = properties_.Host;
  properties_.WorkingPort = properties_.Port;
  properties_.WorkingUsername = properties_.Username;
  properties_.WorkingPassword = properties_.Password;
  debugFile_ = properties_.DebugFile;
  SetTraceLevel(properties_.DoDebug, properties_.Verbose);
}

}  // namespace ql
