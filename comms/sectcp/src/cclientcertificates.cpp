// The TLS side of a connection: the settings of the connect record, the
// client certificate (described by the caller or chosen from the store
// "My") and what happens to a server certificate that fails verification.
#include <algorithm>
#include <vector>

#include "cclient.h"
#include "framework/propertyvaluecertificate.h"
#include "platform/errors.h"
#include "platform/net/certstore.h"
#include "text/utf16.h"

namespace {

using ql::net::ClientCertificate;
using ql::net::ClientCertificateSource;

// Bits that only cause a trace line; whether the connect is refused depends on the TLS 1.2 bit
// alone.
constexpr int32_t kOlderProtocols = kProtocolSsl2 | kProtocolSsl3 | kProtocolTls1 | kProtocolTls11;
// Stands between the subjects offered to the handler in AutoSelectCertificate.
constexpr char16_t kChoiceSeparator = 0x01;

// The store type's name as the trace shows it.
std::u16string_view StoreTypeName(int32_t type) {
  switch (type) {
    case kCertStoreSystem: return u"CST_USER";
    case kCertStorePem: return u"CST_PEMKEY_FILE";
    case kCertStoreDer: return u"CST_PUBLIC_KEY_FILE";
    case kCertStoreP12: return u"CST_PFXFILE";
    // An unknown type leaves the name in the trace empty and is not an error here.
    default: return u"";
  }
}

// What the user is shown of a certificate that failed verification.
std::string QuestionText(const ql::net::PeerCertificateCheck& check) {
  return check.description + "\nSubject: " + ql::Utf16ToLatin1Lossy(check.certificate.subject) +
         "\nIssuer: " + ql::Utf16ToLatin1Lossy(check.certificate.issuer) +
         "\nSHA-256 fingerprint: " + check.certificate.sha256Fingerprint;
}

}  // namespace

CClient::Preparation CClient::PrepareTls(const TlsConnectParams& params, ql::net::TlsOptions& tls) {
  tls.enabled = true;
  tls.verification = params.strict ? ql::net::PeerVerification::Strict : ql::net::PeerVerification::Ask;
  // Kept for OnPeerCertificate, which runs later, when the connect record is no longer at hand.
  strict_ = params.strict != 0;
  Preparation preparation = Preparation::Ready;
  // A description without a store or file names no certificate (the
  // property's default): the connection goes without one.
  if (params.autoSelectCertificate) {
    Trace(u"SSL> Using Auto Certificate Selection\r\n");
    // Only a negative result stops the connect. With 0, an empty store, the connection goes on
    // without a client certificate.
    if (AutoSelectCertificate(tls.clientCertificate) < 0) return Preparation::NothingChosen;
  } else if (params.certificate && params.certificate->storeType != kCertStoreNone &&
             !params.certificate->store.empty()) {
    preparation = UseCertificateDescription(*params.certificate, tls.clientCertificate);
  }
  if (params.protocols & kOlderProtocols)
    Trace(u"SSL> SSL 2, SSL 3, TLS 1.0 and TLS 1.1 are not supported; TLS 1.2 and later are\r\n");
  // A mask of 0 sets no limit. TLS 1.1 together with TLS 1.2 passes with just the trace line
  // above, while TLS 1.1 alone is refused. An earlier refusal over the certificate keeps its own
  // code and text, because only Ready gets in here.
  if (preparation == Preparation::Ready && params.protocols != 0 && !(params.protocols & kProtocolTls12)) {
    refusalCode_ = WSAEPROTONOSUPPORT;
    refusalText_ = ql::Utf16ToLatin1Lossy(ql::SystemErrorText(WSAEPROTONOSUPPORT)) +
                   " (only TLS 1.2 and later can be used)";
    return Preparation::Refused;
  }
  return preparation;
}

CClient::Preparation CClient::UseCertificateDescription(const TSslCertificateProperty& certificate,
                                                         ClientCertificate& chosen) {
  Trace(u"SSL> Using SSLCertificate Property\r\n");
  Trace(u"SSL> StoreType = " + std::u16string(StoreTypeName(certificate.storeType)) + u"\r\n");
  Trace(u"SSL> SetSSLCertStoreType(StoreType)\r\n");
  Trace(u"SSL> Client->SetSSLCertStore(Certificate, strlen(Certificate))\r\n");
  // The password is traced as a fixed mask, so the real one stays out of the log.
  Trace(u"SSL> Client->SetSSLCertStorePassword(\"xxxx\")\r\n");
  Trace(u"SSL> Certificate subject: " + certificate.subject + u"\r\n");
  switch (certificate.storeType) {
    case kCertStorePem: chosen.source = ClientCertificateSource::PemFile; break;
    case kCertStoreP12: chosen.source = ClientCertificateSource::Pkcs12File; break;
    case kCertStoreDer:
      // A certificate alone cannot prove who the client is.
      refusalCode_ = ERROR_NOT_FOUND;
      refusalText_ = "A public key file holds no private key and cannot serve as a client certificate.";
      return Preparation::Refused;
    // Every type other than the three file kinds is looked up as a certificate store, with the
    // location as its name.
    default: chosen.source = ClientCertificateSource::Store; break;
  }
  chosen.location = certificate.store;
  chosen.password = certificate.storePassword;
  chosen.subject = certificate.subject;
  return Preparation::Ready;
}

int32_t CClient::AutoSelectCertificate(ClientCertificate& chosen) {
  Trace(u"\r\nSSL> AutoSelectCertificate()");
  std::vector<ql::net::CertificateInfo> certificates;
  ql::net::ListCertificates(u"My", certificates);
  Trace(u"\r\nSSL> Available certificates in My Store:");
  for (const ql::net::CertificateInfo& certificate : certificates)
    Trace(u"\r\nSSL>     Subject: " + certificate.subject + u"\r\nSSL>     Issuer: " + certificate.issuer +
          u"\r\nSSL>     possible to use.\r\n");
  if (certificates.empty()) return 0;

  // A single certificate is taken without asking; the handler is only involved from two on.
  std::u16string subject = certificates.front().subject;
  if (certificates.size() > 1) {
    std::string subjects;
    size_t longest = 0;
    for (const ql::net::CertificateInfo& certificate : certificates) {
      // Two subjects "CN=A" and "CN=B" become "CN=A", the byte 0x01, "CN=B", with no separator at
      // the end.
      if (!subjects.empty()) subjects += static_cast<char>(kChoiceSeparator);
      const std::string narrow = ql::Utf16ToLatin1Lossy(certificate.subject);
      subjects += narrow;
      longest = std::max(longest, narrow.size());
    }
    // Room for the longest subject and its null: with subjects of 25, 23 and 34 characters the
    // handler gets 35 bytes.
    std::string answer(longest + 1, '\0');
    // Both sizes count the terminating null. The last field starts at 1, and a handler that leaves
    // answered at 1 has chosen nothing. The record points into local strings, so it is valid only
    // during the event.
    CertChoice choice{subjects.c_str(), subjects.size() + 1, answer.data(), answer.size(), 1};
    Raise(kSectcpEventChooseCertificate, reinterpret_cast<uint64_t>(&choice), nullptr);
    if (!handler_ || choice.answered == 1) return -1;
    // Cuts the buffer at the first null, so that the comparison below sees the bare answer; an
    // answer without a null keeps its full length.
    answer.resize(std::find(answer.begin(), answer.end(), '\0') - answer.begin());
    // The candidate's own subject when the answer names one, so that
    // characters Latin-1 lacks survive the round trip.
    subject = ql::Latin1ToUtf16(answer);
    // Comparison is done on the narrowed texts, since that is the form the handler was shown. An
    // answer that matches no candidate is still used, widened as it stands. If several candidates
    // narrow to the same text, the last one wins.
    for (const ql::net::CertificateInfo& certificate : certificates)
      if (ql::Utf16ToLatin1Lossy(certificate.subject) == answer) subject = certificate.subject;
  }
  Trace(u"\r\nSSL> SetSSLCertStoreType(CST_USER)");
  Trace(u"\r\nSSL> Client->SetSSLCertStore(certStore, strlen(certStore))");
  Trace(u"\r\nSSL> Certificate subject: " + subject + u"\r\n");
  chosen.source = ClientCertificateSource::Store;
  chosen.location = u"My";
  chosen.password.clear();
  chosen.subject = subject;
  return 1;
}

ql::net::PeerDecision CClient::OnPeerCertificate(const ql::net::PeerCertificateCheck& check) {
  Trace(u"SSL> Server certificate: " + ql::Latin1ToUtf16(check.description) + u"\r\n");
  // Strict connections refuse without raising the question.
  if (strict_) return ql::net::PeerDecision::Refuse;
  const std::string text = QuestionText(check);
  // accept starts at 0 and only the value 1 lets the connection go on, so a session without a
  // handler refuses. The text is local and gone once the event returns.
  ServerCertificateQuestion question{text.c_str(), text.size() + 1, check.status, 0};
  Raise(kSectcpEventServerCertificate, reinterpret_cast<uint64_t>(&question), nullptr);
  if (question.accept != 1) return ql::net::PeerDecision::Refuse;
  // Drops the error text so that an accepted certificate does not leave an old message behind;
  // OnConnected does not touch the text on success.
  lastErrorText_.clear();
  Trace(u"SSL> Server certificate accepted by the user\r\n");
  return ql::net::PeerDecision::Accept;
}
