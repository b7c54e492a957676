// The TLS client session of one connection, run over a non-blocking socket
// through memory buffers: OpenSSL never touches the socket, so the client
// decides when to read and write, takes exactly the bytes that fit, and can
// hold the handshake while its owner decides on the peer's certificate.
#pragma once

#include <poll.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bytequeue.h"
#include "opensslptr.h"
#include "platform/net/tcpclient.h"
#include "platform/net/tlsoptions.h"

namespace ql::net {

class TlsSessionState {
 public:
  explicit TlsSessionState(SslSessionPtr session) : session_(std::move(session)) {}
  SSL_SESSION* Get() const { return session_.get(); }

 private:
  SslSessionPtr session_;
};

class TlsChannel {
 public:
  enum class Progress { Pending, Established, AwaitingOwner, Failed };

  TlsChannel() = default;
  TlsChannel(const TlsChannel&) = delete;
  TlsChannel& operator=(const TlsChannel&) = delete;

  // Sets up the session for a connection to host: trusted authorities,
  // client certificate, server name. 0 or a code, with details.
  int Prepare(const TlsOptions& options, const std::string& host, std::string& detail);

  // Moves the handshake on over the connected socket without waiting.
  Progress Handshake(int fd);
  // The verification that AwaitingOwner asks about.
  const PeerCertificateCheck& Check() const { return check_; }
  // The owner's answer; the next Handshake goes on with it.
  void Decide(bool accept);
  // Why the session failed (after Failed, or a failure of Read or Write).
  int Error() const { return error_; }
  const std::string& ErrorText() const { return errorText_; }
  // Events to poll for during the handshake.
  short HandshakeEvents() const;

  // Decrypts received data into the queue, at most budget bytes. Returns
  // the count added; ended reports the end of the session: Error() is 0 when
  // the peer closed it properly.
  size_t Read(int fd, ByteQueue& queue, size_t& budget, bool& ended);
  // Whether the last Read stopped before the socket was drained, leaving
  // input to decrypt when the queue has room.
  bool InputWaiting() const { return inputWaiting_; }
  // Encrypts up to Room() bytes and sends what the socket takes; the rest
  // waits for Flush. Returns the count taken; false in ok when the session
  // failed (see Error()).
  size_t Write(int fd, const void* data, size_t length, bool& ok);
  // Sends encrypted bytes that are waiting; false when the socket failed.
  bool Flush(int fd);
  bool HasUnsent() const { return !unsent_.empty(); }
  // Bytes Write takes now.
  size_t Room() const;
  // Whether a sender held back by a full buffer may go on.
  bool HasRoomForMore() const;
  // Ends the session properly (close_notify), sending what the socket takes.
  void Close(int fd);
  // Sends the close_notify and nothing more, as Close does, but goes on
  // reading: the peer's data and its own close_notify still arrive.
  void EndSending(int fd);

  // The peer's certificate, once verification has seen it.
  bool PeerCertificate(CertificateInfo& certificate) const;
  // The session as it stands, for a later connection to resume; null
  // before the handshake.
  std::shared_ptr<const TlsSessionState> ResumableSession() const;
  bool Resumed() const;

 private:
  enum class Decision { None, Pending, Accepted, Refused };
  enum class Pull { Data, Empty, Failed };

  // The context: protocol versions, trusted authorities, verification,
  // client certificate.
  int PrepareContext(const TlsOptions& options, std::string& detail);
  // The session over memory buffers, for a server of that name.
  int PrepareSession(const std::string& serverName, const TlsSessionState* resume, std::string& detail);
  // Sets the name the server is asked for and must prove: a host name goes
  // out as SNI and is matched against the certificate's names; a numeric
  // address (scope left out) against its IP addresses.
  bool ExpectServerName(const std::string& name);
  static int VerifyPeer(X509_STORE_CTX* store, void* channel);
  static int CollectProblem(int ok, X509_STORE_CTX* store);
  int Verify(X509_STORE_CTX* store);
  void BuildCheck();

  // Moves what OpenSSL wrote into the unsent bytes.
  void TakeCiphertext();
  // Reads what the socket has into OpenSSL's input.
  Pull PullFromSocket(int fd);
  // Keeps the code and text of a failed OpenSSL call; the session is over.
  void RecordFailure(int sslError, unsigned long queuedError);
  // The code of a failed OpenSSL call, with details.
  int FailureCode(int sslError, unsigned long queuedError, std::string& detail) const;

  SslCtxPtr context_;
  SslPtr ssl_;
  // OpenSSL's input and output, owned by ssl_.
  BIO* input_ = nullptr;
  BIO* output_ = nullptr;
  PeerVerification verification_ = PeerVerification::Strict;
  Decision decision_ = Decision::None;
  // OpenSSL's codes of the problems verification found, in order.
  std::vector<int> problems_;
  bool verificationFailed_ = false;
  PeerCertificateCheck check_;
  X509Ptr peerCertificate_;
  std::vector<uint8_t> unsent_;
  bool inputWaiting_ = false;
  bool fatal_ = false;
  bool established_ = false;
  int error_ = 0;
  std::string errorText_;
};

}  // namespace ql::net
