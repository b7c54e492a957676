#include "tlschannel.h"

#include <openssl/err.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "clientcertificate.h"
#include "describecertificate.h"
#include "platform/errors.h"
#include "platform/net/tlscodes.h"
#include "socketfd.h"
#include "statustext.h"

namespace ql::net {

namespace {

// Encrypted bytes held for the socket before Write takes no more.
constexpr size_t kUnsentLimit = 64 * 1024;
// What one read from the socket asks for: a full TLS record.
constexpr size_t kSocketReadSize = 16 * 1024 + 512;

int CodeOfProblem(int verifyError) {
  switch (verifyError) {
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return kTlsHostNameMismatch;
    case X509_V_ERR_CERT_NOT_YET_VALID:
    case X509_V_ERR_CERT_HAS_EXPIRED:
      return kTlsCertificateDate;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_CERT_UNTRUSTED:
      return kTlsUntrustedCertificate;
    default:
      return kTlsInvalidCertificate;
  }
}

std::string ReasonText(unsigned long queuedError) {
  const char* reason = queuedError ? ERR_reason_error_string(queuedError) : nullptr;
  return reason ? reason : "";
}

int UseClientCertificate(SSL_CTX* context, const ClientCertificate& settings, std::string& detail) {
  ClientCredentials credentials;
  if (const int error = LoadClientCertificate(settings, credentials, detail)) return error;
  bool ok = SSL_CTX_use_certificate(context, credentials.certificate.get()) == 1 &&
            SSL_CTX_use_PrivateKey(context, credentials.key.get()) == 1;
  for (const X509Ptr& certificate : credentials.chain)
    ok = ok && SSL_CTX_add1_chain_cert(context, certificate.get()) == 1;
  if (ok) return 0;
  detail = "the client certificate cannot be used: " + ReasonText(ERR_peek_last_error());
  ERR_clear_error();
  return kTlsUnreadableCertificate;
}

}  // namespace

int TlsChannel::Prepare(const TlsOptions& options, const std::string& host, std::string& detail) {
  ERR_clear_error();
  verification_ = options.verification;
  int error = PrepareContext(options, detail);
  if (!error)
    error = PrepareSession(options.serverName.empty() ? host : options.serverName, options.resumeSession.get(), detail);
  ERR_clear_error();
  return error;
}

int TlsChannel::PrepareContext(const TlsOptions& options, std::string& detail) {
  context_.reset(SSL_CTX_new(TLS_client_method()));
  if (!context_ || !SSL_CTX_set_min_proto_version(context_.get(), TLS1_2_VERSION) ||
      !SSL_CTX_set_default_verify_paths(context_.get())) {
    detail = ReasonText(ERR_peek_last_error());
    return kTlsChannelError;
  }
  if (!options.trustedCaFile.empty() || !options.trustedCaDirectory.empty()) {
    const char* file = options.trustedCaFile.empty() ? nullptr : options.trustedCaFile.c_str();
    const char* directory = options.trustedCaDirectory.empty() ? nullptr : options.trustedCaDirectory.c_str();
    if (!SSL_CTX_load_verify_locations(context_.get(), file, directory)) {
      detail = options.trustedCaFile;
      return ERROR_FILE_NOT_FOUND;
    }
  }
  SSL_CTX_set_verify(context_.get(), SSL_VERIFY_PEER, nullptr);
  SSL_CTX_set_cert_verify_callback(context_.get(), VerifyPeer, this);
  if (options.clientCertificate.source == ClientCertificateSource::None) return 0;
  return UseClientCertificate(context_.get(), options.clientCertificate, detail);
}

int TlsChannel::PrepareSession(const std::string& serverName, const TlsSessionState* resume, std::string& detail) {
  ssl_.reset(SSL_new(context_.get()));
  input_ = BIO_new(BIO_s_mem());
  output_ = BIO_new(BIO_s_mem());
  if (!ssl_ || !input_ || !output_) {
    BIO_free(input_);
    BIO_free(output_);
    input_ = output_ = nullptr;
    return WSAENOBUFS;
  }
  // An empty input means "more to come" until the socket has ended.
  BIO_set_mem_eof_return(input_, -1);
  SSL_set_bio(ssl_.get(), input_, output_);
  SSL_set_app_data(ssl_.get(), this);
  SSL_set_connect_state(ssl_.get());
  X509_VERIFY_PARAM_set_hostflags(SSL_get0_param(ssl_.get()), X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  // A session the server no longer knows costs nothing: the handshake
  // then makes a new one, and verifies the certificate as always.
  if (resume && resume->Get()) SSL_set_session(ssl_.get(), resume->Get());
  if (ExpectServerName(serverName)) return 0;
  detail = "unusable server name " + serverName;
  return kTlsChannelError;
}

bool TlsChannel::ExpectServerName(const std::string& name) {
  SSL* ssl = ssl_.get();
  Endpoint numeric;
  if (ParseNumericEndpoint(name, 0, AddressFamily::Any, numeric) == 0) {
    const std::string address = numeric.Address();
    return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), address.substr(0, address.find('%')).c_str()) == 1;
  }
  return SSL_set_tlsext_host_name(ssl, name.c_str()) == 1 && SSL_set1_host(ssl, name.c_str()) == 1;
}

int TlsChannel::VerifyPeer(X509_STORE_CTX* store, void* channel) {
  return static_cast<TlsChannel*>(channel)->Verify(store);
}

int TlsChannel::CollectProblem(int ok, X509_STORE_CTX* store) {
  if (!ok) {
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* channel = ssl ? static_cast<TlsChannel*>(SSL_get_app_data(ssl)) : nullptr;
    const int problem = X509_STORE_CTX_get_error(store);
    if (channel && std::find(channel->problems_.begin(), channel->problems_.end(), problem) == channel->problems_.end())
      channel->problems_.push_back(problem);
  }
  // Verification goes on, so that every problem is found.
  return 1;
}

int TlsChannel::Verify(X509_STORE_CTX* store) {
  X509* leaf = X509_STORE_CTX_get0_cert(store);
  if (decision_ == Decision::Refused) {
    verificationFailed_ = true;
    X509_STORE_CTX_set_error(store, problems_.front());
    return 0;
  }
  // The handshake the owner answered goes on; in a renegotiation the answer
  // holds for the certificate it was given only.
  if (decision_ == Decision::Accepted &&
      (!established_ || (leaf && peerCertificate_ && X509_cmp(leaf, peerCertificate_.get()) == 0)))
    return 1;
  problems_.clear();
  X509_STORE_CTX_set_verify_cb(store, CollectProblem);
  if (X509_verify_cert(store) <= 0 && problems_.empty()) {
    const int error = X509_STORE_CTX_get_error(store);
    problems_.push_back(error != X509_V_OK ? error : X509_V_ERR_UNSPECIFIED);
  }
  if (leaf) {
    X509_up_ref(leaf);
    peerCertificate_.reset(leaf);
  }
  if (problems_.empty()) return 1;
  BuildCheck();
  // Only the first handshake can wait for the owner: a certificate that a
  // renegotiation brings must pass verification on its own.
  if (verification_ == PeerVerification::Strict || established_) {
    verificationFailed_ = true;
    X509_STORE_CTX_set_error(store, problems_.front());
    return 0;
  }
  decision_ = Decision::Pending;
  return SSL_set_retry_verify(ssl_.get()) ? 1 : 0;
}

void TlsChannel::BuildCheck() {
  check_ = PeerCertificateCheck();
  if (peerCertificate_) check_.certificate = DescribeCertificate(peerCertificate_.get());
  std::string details;
  for (const int problem : problems_) {
    const int code = CodeOfProblem(problem);
    if (std::find(check_.problems.begin(), check_.problems.end(), code) == check_.problems.end())
      check_.problems.push_back(code);
    details += (details.empty() ? "" : "; ") + std::string(X509_verify_cert_error_string(problem));
  }
  check_.status = check_.problems.front();
  check_.description = StatusText(check_.status, details);
}

void TlsChannel::Decide(bool accept) {
  if (decision_ == Decision::Pending) decision_ = accept ? Decision::Accepted : Decision::Refused;
}

short TlsChannel::HandshakeEvents() const {
  if (decision_ == Decision::Pending) return HasUnsent() ? POLLOUT : 0;
  return static_cast<short>(POLLIN | (HasUnsent() ? POLLOUT : 0));
}

TlsChannel::Progress TlsChannel::Handshake(int fd) {
  if (decision_ == Decision::Pending) return Progress::AwaitingOwner;
  for (;;) {
    ERR_clear_error();
    const int result = SSL_do_handshake(ssl_.get());
    const int sslError = result == 1 ? SSL_ERROR_NONE : SSL_get_error(ssl_.get(), result);
    const unsigned long queuedError = ERR_peek_last_error();
    ERR_clear_error();
    TakeCiphertext();
    // A failed handshake is reported for what OpenSSL found, even when its
    // alert to the peer no longer gets through.
    const bool goesOn =
        sslError == SSL_ERROR_NONE || sslError == SSL_ERROR_WANT_RETRY_VERIFY || sslError == SSL_ERROR_WANT_READ;
    if (!Flush(fd) && goesOn) return Progress::Failed;
    switch (sslError) {
      case SSL_ERROR_NONE:
        established_ = true;
        return Progress::Established;
      case SSL_ERROR_WANT_RETRY_VERIFY:
        return Progress::AwaitingOwner;
      case SSL_ERROR_WANT_READ:
        switch (PullFromSocket(fd)) {
          case Pull::Data:
            continue;
          case Pull::Empty:
            return Progress::Pending;
          case Pull::Failed:
            return Progress::Failed;
        }
        break;
      default:
        break;
    }
    RecordFailure(sslError, queuedError);
    return Progress::Failed;
  }
}

void TlsChannel::RecordFailure(int sslError, unsigned long queuedError) {
  fatal_ = true;
  if (verificationFailed_) {
    error_ = check_.status;
    errorText_ = check_.description;
    return;
  }
  std::string detail;
  error_ = FailureCode(sslError, queuedError, detail);
  errorText_ = StatusText(error_, detail);
}

int TlsChannel::FailureCode(int sslError, unsigned long queuedError, std::string& detail) const {
  const char* stage = established_ ? "the peer ended the connection without closing the secure session"
                                   : "the peer ended the connection during the TLS handshake";
  if (sslError == SSL_ERROR_SYSCALL && queuedError == 0) {
    detail = stage;
    return WSAECONNRESET;
  }
  detail = ReasonText(queuedError);
  if (ERR_GET_LIB(queuedError) != ERR_LIB_SSL) return kTlsChannelError;
  switch (ERR_GET_REASON(queuedError)) {
    case SSL_R_UNSUPPORTED_PROTOCOL:
    case SSL_R_TLSV1_ALERT_PROTOCOL_VERSION:
    case SSL_R_NO_PROTOCOLS_AVAILABLE:
    case SSL_R_WRONG_SSL_VERSION:
      detail = "TLS 1.2 or later is required: " + detail;
      return WSAEPROTONOSUPPORT;
    case SSL_R_TLSV13_ALERT_CERTIFICATE_REQUIRED:
      return kTlsClientCertificateRequired;
    case SSL_R_UNEXPECTED_EOF_WHILE_READING:
      detail = stage;
      return WSAECONNRESET;
    default:
      return kTlsChannelError;
  }
}

void TlsChannel::TakeCiphertext() {
  char* data = nullptr;
  const long length = BIO_get_mem_data(output_, &data);
  if (length <= 0) return;
  unsent_.insert(unsent_.end(), data, data + length);
  (void)BIO_reset(output_);
}

bool TlsChannel::Flush(int fd) {
  size_t sent = 0;
  while (sent < unsent_.size()) {
    const ssize_t count = send(fd, unsent_.data() + sent, unsent_.size() - sent, MSG_NOSIGNAL);
    if (count > 0) {
      sent += static_cast<size_t>(count);
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else if (count < 0 && errno == EAGAIN) {
      break;
    } else {
      fatal_ = true;
      error_ = count < 0 ? LastSocketError() : WSAECONNRESET;
      errorText_ = StatusText(error_);
      return false;
    }
  }
  unsent_.erase(unsent_.begin(), unsent_.begin() + static_cast<ptrdiff_t>(sent));
  return true;
}

TlsChannel::Pull TlsChannel::PullFromSocket(int fd) {
  uint8_t buffer[kSocketReadSize];
  for (;;) {
    const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
    if (count > 0) {
      BIO_write(input_, buffer, static_cast<int>(count));
      return Pull::Data;
    }
    if (count == 0) {
      // The end of the socket: OpenSSL sees it after the bytes it holds.
      BIO_set_mem_eof_return(input_, 0);
      return Pull::Data;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN) return Pull::Empty;
    fatal_ = true;
    error_ = LastSocketError();
    errorText_ = StatusText(error_);
    return Pull::Failed;
  }
}

size_t TlsChannel::Read(int fd, ByteQueue& queue, size_t& budget, bool& ended) {
  size_t total = 0;
  ended = false;
  inputWaiting_ = true;
  while (!queue.IsFull() && budget > 0) {
    const std::span<uint8_t> room = queue.FreeSpace();
    ERR_clear_error();
    const int count =
        SSL_read(ssl_.get(), room.data(), static_cast<int>(std::min({room.size(), budget, size_t{INT32_MAX}})));
    if (count > 0) {
      queue.Commit(static_cast<size_t>(count));
      total += static_cast<size_t>(count);
      budget -= static_cast<size_t>(count);
      continue;
    }
    const int sslError = SSL_get_error(ssl_.get(), count);
    const unsigned long queuedError = ERR_peek_last_error();
    ERR_clear_error();
    if (sslError == SSL_ERROR_WANT_READ) {
      const Pull pulled = PullFromSocket(fd);
      if (pulled == Pull::Data) continue;
      if (pulled == Pull::Empty) inputWaiting_ = false;
      ended = pulled == Pull::Failed;
      break;
    }
    ended = true;
    if (sslError == SSL_ERROR_ZERO_RETURN) {
      error_ = 0;
      errorText_ = StatusText(0);
    } else {
      RecordFailure(sslError, queuedError);
    }
    break;
  }
  // Reading may have produced answers to the peer (key updates).
  TakeCiphertext();
  if (!ended && !Flush(fd)) ended = true;
  if (ended) inputWaiting_ = false;
  return total;
}

size_t TlsChannel::Room() const { return unsent_.size() < kUnsentLimit ? kUnsentLimit - unsent_.size() : 0; }

bool TlsChannel::HasRoomForMore() const { return unsent_.size() <= kUnsentLimit / 2; }

size_t TlsChannel::Write(int fd, const void* data, size_t length, bool& ok) {
  ok = true;
  if (!Flush(fd)) {
    ok = false;
    return 0;
  }
  const size_t take = std::min({length, Room(), size_t{INT32_MAX}});
  if (take == 0) return 0;
  ERR_clear_error();
  const int written = SSL_write(ssl_.get(), data, static_cast<int>(take));
  if (written <= 0) {
    const int sslError = SSL_get_error(ssl_.get(), written);
    const unsigned long queuedError = ERR_peek_last_error();
    ERR_clear_error();
    // A renegotiation the peer asked for may need its answer first.
    if (sslError == SSL_ERROR_WANT_READ || sslError == SSL_ERROR_WANT_WRITE) {
      TakeCiphertext();
      ok = Flush(fd);
      return 0;
    }
    RecordFailure(sslError, queuedError);
    ok = false;
    return 0;
  }
  TakeCiphertext();
  ok = Flush(fd);
  return static_cast<size_t>(written);
}

void TlsChannel::EndSending(int fd) {
  if (!established_ || fatal_) return;
  ERR_clear_error();
  SSL_shutdown(ssl_.get());
  ERR_clear_error();
  TakeCiphertext();
  Flush(fd);
}

void TlsChannel::Close(int fd) {
  if (!established_ || fatal_) return;
  EndSending(fd);
  // Unread input would make the system answer the peer with a reset, which
  // can overtake the close_notify.
  uint8_t buffer[kSocketReadSize];
  for (size_t budget = kUnsentLimit; budget > 0;) {
    const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
    if (count <= 0) break;
    budget -= std::min(budget, static_cast<size_t>(count));
  }
}

bool TlsChannel::PeerCertificate(CertificateInfo& certificate) const {
  if (!peerCertificate_) return false;
  certificate = DescribeCertificate(peerCertificate_.get());
  return true;
}

std::shared_ptr<const TlsSessionState> TlsChannel::ResumableSession() const {
  if (!established_) return nullptr;
  SslSessionPtr session(SSL_get1_session(ssl_.get()));
  if (!session || !SSL_SESSION_is_resumable(session.get())) return nullptr;
  return std::make_shared<const TlsSessionState>(std::move(session));
}

bool TlsChannel::Resumed() const { return established_ && SSL_session_reused(ssl_.get()) == 1; }

}  // namespace ql::net
