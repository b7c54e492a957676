#include "sslip.h"

#include <algorithm>
#include <cstring>

#include "api/kernelmessages.h"
#include "commsbase/commscodes.h"
#include "commsbase/commsmodule.h"
#include "commsbase/moduleglobals.h"
#include "commssession.h"
#include "framework/debuglog.h"
#include "platform/loader.h"
#include "platform/net/waketarget.h"
#include "platform/ticks.h"
#include "telnettrace.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr char16_t kLibraryName[] = u"sectcp.dll";

TTraceOutput* ModuleTraceLog() {
  CommsModule* module = ql::LoadedCommsModule();
  return module ? module->TraceLog() : nullptr;
}

template <typename Fn>
void Bind(HMODULE library, Fn& export_, const char* name, bool& allFound, bool required = true) {
  export_ = reinterpret_cast<Fn>(GetProcAddress(library, name));
  if (!export_ && required) allFound = false;
}

}  // namespace

SSL_IP::SSL_IP(CommsSession& owner, uint32_t verbosity)
    : owner_(owner), verbosity_(verbosity), queueLock_(&ql::telnet::TraceLogPlace()) {
  ql::telnet::TraceLogPlace() = ModuleTraceLog();
  library_ = LoadLibraryW(kLibraryName);
  if (!library_) return;
  bool allFound = true;
  Bind(library_, openSession_, "fnSectcpipOpenSession", allFound);
  Bind(library_, closeSession_, "fnSectcpipCloseSession", allFound);
  Bind(library_, connect_, "fnSectcpipConnect", allFound);
  Bind(library_, connectEx_, "fnSectcpipConnectEx", allFound);
  Bind(library_, disconnect_, "fnSectcpipDisconnect", allFound);
  Bind(library_, send_, "fnSectcpipSend", allFound);
  Bind(library_, recv_, "fnSectcpipRecv", allFound);
  Bind(library_, status_, "fnSectcpipStatus", allFound);
  Bind(library_, getLastError_, "fnSectcpipGetLastError", allFound);
  Bind(library_, getLastErrorMessage_, "fnSectcpipGetLastErrorMessage", allFound);
  Bind(library_, setEventHandler_, "fnSectcpipSetEventHandler", allFound);
  Bind(library_, getLocalHost_, "fnSectcpipGetLocalHost", allFound);
  Bind(library_, getLocalPort_, "fnSectcpipGetLocalPort", allFound, false);
  Bind(library_, doEvents_, "fnSectcpipDoEvents", allFound);
  Bind(library_, getCertStores_, "fnSectcpipGetCertStores", allFound);
  Bind(library_, getCertificates_, "fnSectcpipGetCertificates", allFound);
  if (allFound) loadStatus_ = 0;
}

SSL_IP::~SSL_IP() {
  if (library_) FreeLibrary(library_);
}

void SSL_IP::SetTls(bool enabled, bool strict, int32_t protocols, bool autoSelect,
                    const TSslCertificateProperty* certificate, std::string knownHosts) {
  tlsEnabled_ = enabled;
  strict_ = strict;
  protocols_ = protocols;
  autoSelect_ = autoSelect;
  certificate_ = certificate;
  knownHosts_ = std::move(knownHosts);
}

int32_t SSL_IP::Open() {
  if (!openSession_) return -2;
  handle_ = openSession_(nullptr, &SSL_IP::OnTrace, verbosity_);
  if (!handle_) return -1;
  setEventHandler_(handle_, this, &SSL_IP::OnEvent);
  return 0;
}

int32_t SSL_IP::Connect(const std::string& host, int32_t port, int32_t timeoutSeconds) {
  if (!handle_) return -1;
  timeoutSeconds_ = timeoutSeconds;
  timedOut_ = false;
  if (!connect_) return -2;
  TlsConnectParams params{};
  params.size = sizeof params;
  params.host = host.c_str();
  params.port = port;
  params.useIpv6 = useIpv6_ ? 1 : 0;
  params.tlsEnabled = tlsEnabled_ ? 1 : 0;
  params.strict = strict_ ? 1 : 0;
  params.autoSelectCertificate = autoSelect_ ? 1 : 0;
  params.certificate = certificate_;
  params.knownHosts = knownHosts_.c_str();
  params.protocols = protocols_;
  return connectEx_(handle_, &params);
}

bool SSL_IP::TimedOut() const {
  const DWORD now = GetTickCount();
  if (timerDeadline_ > timerStart_) return now >= timerDeadline_;
  if (timerDeadline_ < timerStart_) return timerDeadline_ <= now && now < timerStart_;
  return false;
}

void SSL_IP::PumpUnlessFull(fnSectcpipDoEventsFn pump) {
  {
    TCritSecLock lock(&queueLock_, u"SSL_IP::PumpUnlessFull", true);
    if (Queued() >= kQueueLimit) return;
  }
  pump(handle_);
}

int32_t SSL_IP::Status() {
  if (!handle_) return -1;
  PumpUnlessFull(status_);
  if (timeoutSeconds_ != 0 && TimedOut()) {
    timedOut_ = true;
    timerStart_ = timerDeadline_ = 0;
    disconnect_(handle_);
  }
  TCritSecLock lock(&queueLock_, u"SSL_IP::Status", true);
  return statusBits_ | (Queued() == 0 ? 0 : kTransportDataWaiting);
}

int32_t SSL_IP::Available() {
  TCritSecLock lock(&queueLock_, u"SSL_IP::Available", true);
  return static_cast<int32_t>(std::min<size_t>(Queued(), INT32_MAX));
}

int32_t SSL_IP::Recv(uint8_t* buffer, int32_t length) {
  if (!handle_) return -1;
  TCritSecLock lock(&queueLock_, u"SSL_IP::Recv", true);
  if (length <= 0) return 0;
  const size_t n = std::min(Queued(), static_cast<size_t>(length));
  std::memcpy(buffer, queue_.data() + queueFront_, n);
  queueFront_ += n;
  if (queueFront_ == queue_.size()) {
    queue_.clear();
    queueFront_ = 0;
  }
  return static_cast<int32_t>(n);
}

int32_t SSL_IP::Send(const uint8_t* data, int32_t length) {
  if (!handle_) return -1;
  return send_(handle_, data, length);
}

void SSL_IP::Close() {
  if (!handle_) return;
  closeSession_(handle_);
  handle_ = nullptr;
}

int32_t SSL_IP::LastError() { return handle_ ? getLastError_(handle_) : -1; }

const char* SSL_IP::LastErrorMessage() {
  if (timedOut_) return kTimedOutText;
  if (!handle_) return nullptr;
  const char* text = nullptr;
  getLastErrorMessage_(handle_, &text);
  return text;
}

std::string SSL_IP::LocalHost() {
  if (!handle_) return {};
  const char* text = nullptr;
  getLocalHost_(handle_, &text);
  return text ? text : "";
}

int32_t SSL_IP::LocalPort() {
  if (!handle_ || !getLocalPort_) return 0;
  int32_t port = 0;
  getLocalPort_(handle_, &port);
  return port;
}

void SSL_IP::DoEvents() {
  if (handle_) PumpUnlessFull(doEvents_);
}

int64_t SSL_IP::GetCertStores(char* buffer, uint64_t* length) { return getCertStores_(buffer, length); }

int64_t SSL_IP::GetCertificates(const char* store, char* buffer, uint64_t* length) {
  return getCertificates_(store, buffer, length);
}

int32_t SSL_IP::OnEvent(void* layer, int32_t type, uint64_t argument, void* extra) {
  auto& self = *static_cast<SSL_IP*>(layer);
  switch (type) {
    // A new state and received bytes are taken up by the session's next
    // poll, which no descriptor announces: it runs at once.
    case kSectcpEventStatus:
      self.OnStatus(static_cast<int32_t>(argument));
      ql::net::Wake();
      break;
    case kSectcpEventData:
      if (extra) self.OnDataIn(reinterpret_cast<const uint8_t*>(argument), *static_cast<const int32_t*>(extra));
      ql::net::Wake();
      break;
    case kSectcpEventChooseCertificate:
      if (argument) self.ChooseCertificate(*reinterpret_cast<CertChoice*>(argument));
      break;
    case kSectcpEventServerCertificate:
      if (argument) self.ServerCertificate(*reinterpret_cast<ServerCertificateQuestion*>(argument));
      break;
    default: break;
  }
  return 0;
}

void SSL_IP::OnTrace(int32_t level, const char16_t* text) {
  if (text && ql::telnet::Verbose() >= level) ql::telnet::LogText(ql::Utf16LowBytes(ql::View(text)));
}

void SSL_IP::OnStatus(int32_t bits) {
  statusBits_ = bits;
  if (timeoutSeconds_ == 0) return;
  if (bits == kTransportConnecting) {
    timerStart_ = GetTickCount();
    timerDeadline_ = timerStart_ + static_cast<DWORD>(timeoutSeconds_) * 1000u;
  } else {
    timerStart_ = timerDeadline_ = 0;
  }
}

void SSL_IP::OnDataIn(const uint8_t* data, int32_t count) {
  if (!data || count <= 0) return;
  TCritSecLock lock(&queueLock_, u"SSL_IP::OnDataIn", true);
  // Bytes already taken make room at the front once they are as many as
  // those still queued: a byte is moved at most once while it waits, not
  // at every delivery behind it.
  if (queueFront_ > 0 && queueFront_ >= Queued()) {
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<ptrdiff_t>(queueFront_));
    queueFront_ = 0;
  }
  queue_.insert(queue_.end(), data, data + count);
}

// The host picks one of the candidate subjects. Only an answer the kernel
// took (0) with the prompt confirmed names one; an answer longer than the
// library's buffer names no candidate and is refused.
void SSL_IP::ChooseCertificate(CertChoice& choice) {
  if (!choice.subjects || choice.subjectsLength == 0 || !choice.answer || choice.answerSize == 0) return;
  std::u16string subjects = ql::Latin1ToUtf16(std::string_view(choice.subjects, choice.subjectsLength - 1));
  std::u16string answer(choice.answerSize, u'\0');
  ConnectPromptRequest request{};
  request.size = sizeof request;
  request.text1 = subjects.data();
  request.capacity1 = static_cast<uint32_t>(subjects.size() + 1);
  request.text2 = answer.data();
  request.capacity2 = static_cast<uint32_t>(answer.size());
  request.kind = kPromptClientCertificate;
  request.answered = 1;
  const int32_t result = owner_.KernelMessage(kKernelMsgConnectPrompt, 0, reinterpret_cast<LPARAM>(&request));
  if (result != 0 || request.answered != 0) return;
  const std::string chosen = ql::Utf16ToLatin1Lossy(ql::View(answer.c_str()));
  if (chosen.size() >= choice.answerSize) return;
  std::memcpy(choice.answer, chosen.c_str(), chosen.size() + 1);
  choice.answered = 0;
}

// A server certificate that failed verification on a connection that is not
// strict: the user decides.
void SSL_IP::ServerCertificate(ServerCertificateQuestion& question) {
  if (!ql::MessageBoxesOn() || !question.text) return;
  const std::u16string text = ql::Latin1ToUtf16(question.text) + u"\nAccept this certificate and connect?";
  if (owner_.AskUser(text.c_str(), u"Telnet", kAskYesNoWarning) == kAnswerYes) question.accept = 1;
}

}  // namespace ql
