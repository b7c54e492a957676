// The nsvt session's construction, settings and module messages, and what
// its connection asks of it.
#include "commssession.h"

#include "api/commsmessages.h"
#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "commsbase/commslog.h"
#include "framework/environmenttext.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql::nsvt {

namespace {

// The pointer goes back to Communication first, the type it is taken to have had when it became
// void*. CommsSession has several bases, so a direct cast to it could give a wrong address.
CommsSession& Session(void* owner) { return static_cast<CommsSession&>(*static_cast<Communication*>(owner)); }

}  // namespace

// The answer is TE_OK even while no connection is open, when SetPrompt changes nothing; connect_IO
// sets the prompt again.
const TMessageHandlerEntry CommsSession::kHandlers[] = {
    {kCmMsgSetPrompt,
     [](void* owner, WPARAM, void*) -> LRESULT {
       Session(owner).SetPrompt();
       return TE_OK;
     }},
    {0, nullptr},
};

// The property set must exist before GroupAfterSet, which reads the trace settings and the host
// from it. The changed mark is cleared after that.
CommsSession::CommsSession(std::unique_ptr<TKernelInterface> kernel) : Communication(std::move(kernel)) {
  properties_ = std::make_unique<TNsVtPropertiesEx>(this, this);
  RegisterPropertySet(properties_.get());
  GroupAfterSet();
  SetChanged(false);
  SetMaxBlock(kMaxBlock);
  AddMessageHandlers(kStateHandlers);
  AddMessageHandlers(kHandlers);
}

CommsSession::~CommsSession() {
  // The connection closes before the log because it writes its lines through this session.
  CloseConnection(connection_);
  if (logOpen_) LogClose();
}

void CommsSession::GroupAfterSet() {
  SetTraceLevel(properties_->DoDebug, properties_->Verbose);
  LookUpHost();
}

// A kernel without a hosts table leaves the host as it is.
void CommsSession::LookUpHost() {
  TNsVtPropertiesEx& p = *properties_;
  HostLookupRecord record{};
  // The record points into the Host setting, which must stay unaltered during the kernel call.
  record.host = p.Host.c_str();
  std::u16string host = p.Host;
  if (KernelMessage(kKernelMsgHostLookup, 0, reinterpret_cast<LPARAM>(&record)) == TE_OK && record.found) {
    // Ends the answer within its array, so that reading it as text cannot run past the end.
    record.answer[std::size(record.answer) - 1] = 0;
    host = ql::View(record.answer);
  }
  p.hostName = ql::Utf16ToUtf8(host).substr(0, TNsVtPropertiesEx::kHostNameCapacity);
}

void CommsSession::SetPrompt() {
  VtConnection* connection = Connection();
  if (!connection) return;
  std::string& prompt = connection->Desc().prompt;
  // Clearing first means that switching UseCustomPrompt off also removes a prompt set earlier.
  prompt.clear();
  if (properties_->UseCustomPrompt) prompt = ql::Utf16ToLatin1Lossy(properties_->Prompt).substr(0, kPromptCapacity);
  Trace(3, "\nSetting VT Prompt to '%s'\n", prompt.empty() ? "(NULL)" : prompt.c_str());
}

// Refuses packets in every mode, and as a side effect puts the session into telnet mode 0.
bool CommsSession::PacketCapable(uint64_t /*mode*/) {
  SetTelnetMode(0);
  return false;
}

ql::CommsLogSettings CommsSession::LogSettings() const {
  ql::CommsLogSettings settings;
  settings.fileName = properties_->LogFileName;
  return settings;
}

// ---- what the connection asks ------------------------------------------------

bool CommsSession::Tracing(int32_t above) const {
  // The comparison is strict: with Verbose at 0, lines of level -1 are logged and those of level 0
  // are not.
  return properties_->DoDebug && properties_->Verbose > above && ql::CommsLogRunning();
}

void CommsSession::Log(std::string_view text) { ql::CommsLogWrite(*this, text); }

void CommsSession::LogHex(const uint8_t* bytes, size_t count) { ql::CommsLogHexDump(*this, bytes, count); }

void CommsSession::ShowBox(const std::u16string& text) {
  if (!properties_->SilentErrors) ShowErrorBox(text.c_str());
}

int32_t CommsSession::TypeaheadMessage(uint32_t argument, uint8_t& status) {
  return Kernel().Call(Kernel().ExpEmulMsg, TE_NOMODULE, kEmMsgTypeahead, WPARAM{argument},
                       reinterpret_cast<LPARAM>(&status));
}

uint64_t CommsSession::NowMs() const { return ModuleClock().NowMs(); }

std::string CommsSession::NodeName() const {
  std::string node = ql::Utf16ToLatin1Lossy(properties_->NodeName);
  ql::ExpandEnvironmentText(node);
  return node;
}

void CommsSession::ConnectionUp() {
  // The state changes before the notification, so whoever is notified finds the session connected.
  SetState(kStateConnected);
  NotifyState(false);
}

void CommsSession::Diagnostic(std::string_view text) {
  VtConnection* connection = Connection();
  if (properties_->ShowDiagnostics && connection) connection->Terminal().InsertString(text);
}

}  // namespace ql::nsvt
