// The telnet session's transport holder: it makes the transport a
// connection runs over and routes the session's socket-level calls to it.
// Today that is the TLS layer over the secure TCP library, with TLS on or
// off; a transport of another kind plugs in through TelnetTransport.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "telnettransport.h"

namespace ql {

class CommsSession;
class SSL_IP;

class TSslCertificateProperty;

class SecureLayer {
 public:
  // The session's kernel binding answers the TLS layer's questions.
  SecureLayer(CommsSession& owner, int32_t traceLevel);
  ~SecureLayer();
  SecureLayer(const SecureLayer&) = delete;
  SecureLayer& operator=(const SecureLayer&) = delete;

  // Makes the TLS layer on first need; whether it is usable (the library
  // and its exports were found).
  bool EnsureTls();
  // The TLS layer with TLS on and these settings; nothing more when the
  // layer is not usable.
  void SetTlsParams(bool strict, int32_t protocols, bool autoSelect, const TSslCertificateProperty* certificate,
                    const std::u16string& knownHosts);
  void SetUseIpv6(bool useIpv6) { useIpv6_ = useIpv6; }
  // Runs the connection over this transport instead of the TLS layer;
  // false for none.
  bool UseTransport(std::unique_ptr<TelnetTransport> transport);

  // 0, or -1 when the transport could not be opened; 0 without one.
  int32_t Open();
  int32_t Connect(const std::u16string& host, int32_t port, int32_t timeoutSeconds);
  int32_t Status();
  int32_t Available();
  int32_t Recv(uint8_t* buffer, int32_t length);
  int32_t Send(const uint8_t* data, int32_t length);
  void Close();
  int32_t LastError();
  // Null without a transport or without a text.
  const char* LastErrorMessage();
  std::string LocalHost();
  int32_t LocalPort();
  void DoEvents();
  void SetWindowSize(int32_t rows, int32_t columns);
  bool HasTransport() const { return transport_ != nullptr; }

  // The secure TCP library's listings (fnSectcpipGetCertStores and
  // fnSectcpipGetCertificates); 0 when the TLS layer is not usable.
  int64_t GetCertStores(char* buffer, uint64_t* length);
  int64_t GetCertificates(const char* store, char* buffer, uint64_t* length);

  // Test seam: transports made from now on come from the factory (null:
  // the TLS layer over the secure TCP library).
  using TransportFactory = std::unique_ptr<TelnetTransport> (*)(CommsSession& owner);
  static void SetTransportFactory(TransportFactory factory);

 private:
  CommsSession& owner_;
  std::unique_ptr<TelnetTransport> transport_;
  // The transport when it is the TLS layer.
  SSL_IP* tls_ = nullptr;
  bool useIpv6_ = false;
  int32_t traceLevel_;
  std::string localHost_;
  int32_t localPort_ = 0;
};

}  // namespace ql
