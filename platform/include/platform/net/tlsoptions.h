// Settings of the TLS layer of a TCP client connection. TLS 1.2 is the
// oldest protocol version the client offers or accepts.
#pragma once

#include <memory>
#include <string>

namespace ql::net {

// The TLS session of a connection, as a later connection to the same server
// can resume it (TcpClient::ResumableSession).
class TlsSessionState;

// What happens when the peer's certificate fails verification: it is not
// issued by a trusted authority (the system's trusted authorities plus the
// extra ones below), has expired, or does not name the server.
enum class PeerVerification {
  // The connection attempt fails.
  Strict,
  // The owner decides (TcpClientSink::OnPeerCertificate).
  Ask,
};

// Where the client certificate comes from, when the server asks for one.
enum class ClientCertificateSource {
  None,
  // A certificate store of the user (see certstore.h): location is the
  // store's name.
  Store,
  // A PEM file holding the certificate and its private key, the key possibly
  // encrypted with the password.
  PemFile,
  // A PKCS#12 file protected by the password.
  Pkcs12File,
};

struct ClientCertificate {
  ClientCertificateSource source = ClientCertificateSource::None;
  // The store's name or the file's path.
  std::u16string location;
  // Opens a PKCS#12 file or an encrypted private key.
  std::u16string password;
  // Chooses among several certificates: the one whose subject equals the
  // text, ignoring case, else the first whose subject contains it. Empty:
  // the first certificate whose private key is at hand.
  std::u16string subject;
};

struct TlsOptions {
  // Off: the connection is plain TCP and the other settings are not read.
  bool enabled = false;
  // The name the server is asked for (SNI) and that its certificate must
  // carry; empty means the host given to Connect. A numeric address is
  // matched against the certificate's IP addresses and sent no SNI.
  std::string serverName;
  PeerVerification verification = PeerVerification::Strict;
  // A PEM file and an OpenSSL hashed directory of authorities trusted in
  // addition to the system's; empty for none.
  std::string trustedCaFile;
  std::string trustedCaDirectory;
  ClientCertificate clientCertificate;
  // A session of an earlier connection to the same server that the
  // handshake offers to resume; null for a new session. Whether the server
  // took it up: TcpClient::TlsSessionResumed.
  std::shared_ptr<const TlsSessionState> resumeSession;
};

}  // namespace ql::net
