// Codes of TLS and certificate failures, reported beside the WinSock codes
// of the socket layer. Each has a text (events carry it with details).
#pragma once

namespace ql::net {

enum : int {
  // Files of a client certificate.
  kTlsUnreadableCertificate = 13,
  kTlsBadPassword = 86,
  // The peer's certificate; a certificate with several problems reports the
  // first one found.
  kTlsCertificateDate = 12037,
  kTlsHostNameMismatch = 12038,
  kTlsUntrustedCertificate = 12045,
  kTlsInvalidCertificate = 12169,
  // The handshake and the secure channel.
  kTlsClientCertificateRequired = 12044,
  kTlsChannelError = 12157,
};

// Besides these, TLS connections report:
//   WSAEPROTONOSUPPORT  the server offers only protocol versions older than
//                       TLS 1.2
//   WSAECONNRESET       the peer ended the connection without closing the
//                       secure session (also during the handshake)
//   WSAETIMEDOUT        the handshake did not finish in the connect time
//   ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND
//                       a client certificate file or store is missing
//   ERROR_NOT_FOUND     no certificate of the client certificate's subject,
//                       or none with its private key

}  // namespace ql::net
