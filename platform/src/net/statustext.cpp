/*
 * Turns a numeric status into readable text by asking three sources in turn: the fixed TLS and SSH
 * sentences, the socket error text, then the system's error text. The first that has something to
 * say wins, and a numbered fallback keeps the result from being empty. The two-argument form adds
 * details to that same result.
 */
#include "statustext.h"

#include "platform/errors.h"
#include "platform/net/sshcodes.h"
#include "platform/net/tlscodes.h"
#include "text/utf16.h"

namespace ql::net {

namespace {

// Null means the code is not one of these, which sends StatusText on to its next source.
const char* SecureChannelText(int code) {
  switch (code) {
    case kTlsUnreadableCertificate:
      return "The certificate or key file could not be read.";
    case kTlsBadPassword:
      return "The password does not open the certificate or its private key.";
    case kTlsCertificateDate:
      return "The server's certificate has expired or is not yet valid.";
    case kTlsHostNameMismatch:
      return "The server's certificate was issued for another host name.";
    case kTlsUntrustedCertificate:
      return "The server's certificate was not issued by a trusted certification authority.";
    case kTlsInvalidCertificate:
      return "The server's certificate is not valid.";
    case kTlsClientCertificateRequired:
      return "The server requires a client certificate.";
    case kTlsChannelError:
      return "An error occurred in the secure channel.";
    case kSshProtocolError:
      return "The SSH connection failed.";
    case kSshHostKeyRefused:
      return "The server's host key was not accepted.";
    case kSshAuthenticationFailed:
      return "The server did not accept the logon.";
    case kSshKeyFileUnreadable:
      return "The key file is not a private key, or the pass phrase does not open it.";
    case kSshChannelRefused:
      return "The server refused the channel.";
    default:
      return nullptr;
  }
}

}  // namespace

// A socket error is named as the system names it, by errno's number and
// text.
std::string StatusText(int code) {
  if (const char* text = SecureChannelText(code)) return text;
  if (std::string text = SocketErrorText(code); !text.empty()) return text;
  std::string text;
  // Either a failed conversion to Latin-1 or an empty system text leads to the fallback, for
  // example "Socket error 12345" for code 12345.
  if (!Utf16ToLatin1(SystemErrorText(static_cast<DWORD>(code)), text) || text.empty())
    text = "Socket error " + std::to_string(code);
  return text;
}

std::string StatusText(int code, const std::string& detail) {
  return detail.empty() ? StatusText(code) : StatusText(code) + " (" + detail + ")";
}

}  // namespace ql::net
