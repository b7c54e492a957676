#include "securelayer.h"

#include "commssession.h"
#include "sslip.h"
#include "text/utf16.h"

namespace {

SecureLayer::TransportFactory g_factory = nullptr;

}  // namespace

void SecureLayer::SetTransportFactory(TransportFactory factory) { g_factory = factory; }

SecureLayer::SecureLayer(CommsSession& owner, int32_t traceLevel) : owner_(owner), traceLevel_(traceLevel) {}

SecureLayer::~SecureLayer() = default;

bool SecureLayer::EnsureTls() {
  if (!transport_) {
    if (g_factory) {
      transport_ = g_factory(owner_);
      return transport_ != nullptr;
    }
    auto tls = std::make_unique<SSL_IP>(owner_, static_cast<uint32_t>(traceLevel_));
    tls_ = tls.get();
    transport_ = std::move(tls);
  }
  return !tls_ || tls_->Loaded();
}

bool SecureLayer::UseTransport(std::unique_ptr<TelnetTransport> transport) {
  if (!transport) return false;
  transport_ = std::move(transport);
  tls_ = nullptr;
  return true;
}

void SecureLayer::SetTlsParams(bool strict, int32_t protocols, bool autoSelect,
                               const TSslCertificateProperty* certificate, const std::u16string& knownHosts) {
  if (!EnsureTls() || !tls_) return;
  // A path, in the file system's encoding as the SSH transports pass theirs.
  tls_->SetTls(true, strict, protocols, autoSelect, certificate, ql::Utf16ToUtf8(knownHosts));
}

int32_t SecureLayer::Open() {
  if (!transport_) return 0;
  return transport_->Open() == 0 ? 0 : -1;
}

int32_t SecureLayer::Connect(const std::u16string& host, int32_t port, int32_t timeoutSeconds) {
  if (!transport_) return 0;
  transport_->SetUseIpv6(useIpv6_);
  const int32_t result = transport_->Connect(ql::Utf16ToLatin1Lossy(host), port, timeoutSeconds);
  localPort_ = transport_->LocalPort();
  localHost_ = transport_->LocalHost();
  return result;
}

int32_t SecureLayer::Status() { return transport_ ? transport_->Status() : 0; }

int32_t SecureLayer::Available() { return transport_ ? transport_->Available() : 0; }

int32_t SecureLayer::Recv(uint8_t* buffer, int32_t length) {
  return transport_ ? transport_->Recv(buffer, length) : 0;
}

int32_t SecureLayer::Send(const uint8_t* data, int32_t length) {
  return transport_ ? transport_->Send(data, length) : 0;
}

void SecureLayer::Close() {
  if (transport_) transport_->Close();
}

int32_t SecureLayer::LastError() { return transport_ ? transport_->LastError() : 0; }

const char* SecureLayer::LastErrorMessage() { return transport_ ? transport_->LastErrorMessage() : nullptr; }

std::string SecureLayer::LocalHost() {
  if (transport_) {
    std::string host = transport_->LocalHost();
    if (!host.empty()) return host;
  }
  return localHost_;
}

int32_t SecureLayer::LocalPort() {
  if (transport_) {
    const int32_t port = transport_->LocalPort();
    if (port != 0) return port;
  }
  return localPort_;
}

void SecureLayer::DoEvents() {
  if (transport_) transport_->DoEvents();
}

void SecureLayer::SetWindowSize(int32_t rows, int32_t columns) {
  if (transport_) transport_->SetWindowSize(rows, columns);
}

int64_t SecureLayer::GetCertStores(char* buffer, uint64_t* length) {
  if (!EnsureTls() || !tls_) return 0;
  return tls_->GetCertStores(buffer, length);
}

int64_t SecureLayer::GetCertificates(const char* store, char* buffer, uint64_t* length) {
  if (!EnsureTls() || !tls_) return 0;
  return tls_->GetCertificates(store, buffer, length);
}
