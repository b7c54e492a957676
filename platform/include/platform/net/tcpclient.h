// A non-blocking TCP stream client driven by its owner's calls.
//
// The client never blocks and starts no thread. It reports what happens
// through a sink whose callbacks run only inside the client's own DoEvents and
// Disconnect calls, on the caller's thread. An owner drives it either by
// calling DoEvents from its loop, or by polling Fd() for PollEvents() with
// PollTimeoutMs() and calling DoEvents when poll returns.
//
// With TLS enabled in the options (tlsoptions.h), the connection runs a TLS
// handshake after the TCP connection is made, within the same connect time
// and still in the Connecting state; OnConnected announces the secure
// connection, and Send and Receive carry plain data.
//
// Codes are WinSock codes (platform/errors.h) and the TLS codes of
// tlscodes.h; the descriptions that events carry are ql::SystemErrorText's
// texts for them, or the TLS texts, with details in parentheses.
#pragma once

#include <poll.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/certificateinfo.h"
#include "platform/net/clock.h"
#include "platform/net/endpoint.h"
#include "platform/net/tcpoptions.h"
#include "platform/win32types.h"

namespace ql::net {

// The outcome of verifying the peer's certificate during a TLS handshake.
struct PeerCertificateCheck {
  // The peer's own certificate.
  CertificateInfo certificate;
  // The TLS code (tlscodes.h) of every problem found, each once, in the
  // order found; status is the first.
  std::vector<int> problems;
  int status = 0;
  // The status text, with the verifier's words for each problem.
  std::string description;
};

enum class PeerDecision { Accept, Refuse, Later };

// What a client reports. Every callback runs inside a call on the client; a
// callback may call any method of the same client (a nested DoEvents does
// nothing) but must not destroy it.
class QL_PLATFORM_API TcpClientSink {
 public:
  virtual ~TcpClientSink() = default;
  // A connection attempt ended: status 0 when the connection is up (followed
  // by OnReadyToSend), else the failure's code (followed by OnDisconnected
  // with the same code).
  virtual void OnConnected(int /*status*/, const std::string& /*description*/) {}
  // The connection, or the attempt, is over: 0 after Disconnect or an orderly
  // end by the peer, else the failure's code. When the peer ended it, this
  // fires only once every byte received before the end has been delivered or
  // taken, so the owner never loses the tail. Over TLS the orderly end is
  // the peer's close_notify; a peer that only closes the socket ends the
  // connection with WSAECONNRESET, since the tail may have been cut.
  virtual void OnDisconnected(int /*status*/, const std::string& /*description*/) {}
  // The client can take data: once after the connection comes up, and once
  // after a Send that did not take all its bytes, when there is room again.
  virtual void OnReadyToSend() {}
  // Received bytes, while AcceptData is on; valid only during the call.
  virtual void OnDataIn(const uint8_t* /*data*/, size_t /*length*/) {}
  // TLS with PeerVerification::Ask only: the peer's certificate failed
  // verification. Accept goes on with the handshake; Refuse ends the attempt
  // with check.status; Later holds the handshake, and stops its connect
  // time, until AnswerPeerCertificate. The default refuses.
  virtual PeerDecision OnPeerCertificate(const PeerCertificateCheck& /*check*/) { return PeerDecision::Refuse; }
};

enum class TcpState { Disconnected, Connecting, Connected };

struct SendResult {
  // 0 when bytes were taken, else why none were (see TcpClient::Send).
  int error = 0;
  // Bytes the client took; less than asked when the socket filled up.
  size_t accepted = 0;
};

class QL_PLATFORM_API TcpClient {
 public:
  explicit TcpClient(TcpClientSink& sink, const Clock& clock = SystemClock());
  // Closes any connection without reporting it.
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  TcpOptions& Options();
  const TcpOptions& Options() const;

  // Starts connecting to a numeric address, at once, or to a host name, which
  // is resolved without blocking. Returns 0 when the attempt started: its
  // outcome, success or failure, arrives through the sink from DoEvents.
  // Returns WSAEALREADY while connecting, WSAEISCONN while connected, and
  // WSAEINVAL for an empty host, a port outside 1..65535 or an unusable
  // option; then nothing started and no callback follows. TLS settings that
  // cannot be used (a client certificate that is missing or does not open,
  // an extra authority file that is missing) end the attempt from the first
  // DoEvents, with their code, before anything is sent.
  int Connect(const std::string& host, int port);
  // Closes the connection, or abandons the attempt, dropping received bytes
  // not yet taken; fires OnDisconnected(0) before returning. Does nothing
  // when disconnected. A TLS connection is ended with a close_notify unless
  // the close is abortive; encrypted bytes still waiting for room in the
  // socket are dropped.
  void Disconnect();
  // Ends the sending side and keeps receiving: a protocol that marks the
  // end of its data by the end of the stream (an FTP upload) gets every
  // byte to the peer this way, which a Disconnect right after the last
  // Send cannot promise. Bytes Send took still go out first; then a TLS
  // connection sends its close_notify and the socket's sending side is
  // shut. The connection ends when the peer ends it (OnDisconnected).
  // Returns 0, also when it was called before; WSAENOTCONN when not
  // connected. Sends fail with WSAESHUTDOWN afterwards.
  int Shutdown();
  // Advances the connection without blocking: finishes the attempt, reads
  // into the receive queue, delivers data, reports room to send and the end
  // of the connection.
  void DoEvents();
  // Answers the question that OnPeerCertificate left open with Later; the
  // next DoEvents goes on with the handshake or ends the attempt. Returns 0,
  // or WSAEINVAL when no question is open.
  int AnswerPeerCertificate(bool accept);
  // Secures an open plain connection with the TLS options (which must be
  // enabled), for the host given to Connect or the options' server name: a
  // protocol that agrees on TLS in plain text first starts it here. The
  // client is Connecting again until OnConnected reports the outcome, as
  // after Connect, within the connect time; a failure ends the connection
  // (OnDisconnected follows). Returns 0 when the handshake started;
  // WSAENOTCONN when not connected; WSAEISCONN when the connection is
  // secured already; WSAEINVAL when TLS is off in the options, when the
  // connection has no host name to check (an accepted one without a server
  // name), or while received bytes are still queued or undelivered: they
  // came before the handshake and cannot be told from secured ones.
  int StartTls();

  // Hands bytes to the connection without blocking. The error is 0 when the
  // socket took some or all of them (a zero length takes none);
  // WSAEWOULDBLOCK when it has no room now, and while connecting (either way
  // OnReadyToSend follows); WSAENOTCONN when disconnected; WSAEFAULT for null
  // data. Any other code ended the connection: later sends return it too, and
  // OnDisconnected with it follows from DoEvents. On a TLS connection the
  // client holds up to 64 KiB of encrypted bytes that the socket has no
  // room for yet, and takes no more while it holds that much.
  SendResult Send(const void* data, size_t length);
  // Takes up to size received bytes out of the receive queue; returns the
  // count (0 when none are queued).
  size_t Receive(void* buffer, size_t size);
  // On (the default): received bytes go to OnDataIn. Off: they stay in the
  // receive queue for Receive; a full queue stops reading the socket.
  void SetAcceptData(bool accept);
  bool AcceptData() const;
  size_t ReceiveQueued() const;

  TcpState State() const;
  // The socket to poll, or -1 (while a name is resolved or when
  // disconnected). It changes while an attempt tries several addresses:
  // read it before each poll.
  int Fd() const;
  // POLLIN and POLLOUT as the client waits for them on Fd().
  short PollEvents() const;
  // Milliseconds until DoEvents has work that no socket event announces
  // (a timeout, name resolution, data waiting for delivery); 0 when it has
  // work now, -1 when only socket events matter.
  int PollTimeoutMs() const;

  // Addresses of the connection; invalid when there is no socket.
  Endpoint LocalEndpoint() const;
  Endpoint RemoteEndpoint() const;
  // The TLS peer's certificate, from its verification until the connection
  // ends; false on a plain connection and before.
  bool PeerCertificate(CertificateInfo& certificate) const;
  // The TLS session for TlsOptions::resumeSession of a later connection to
  // the same server; null on a plain connection and before the handshake.
  // Under TLS 1.3 the server's tickets arrive after the handshake, with
  // the first data read.
  std::shared_ptr<const TlsSessionState> ResumableSession() const;
  // Whether the handshake resumed the offered session.
  bool TlsSessionResumed() const;

 private:
  friend class TcpListener;
  // Takes over an accepted socket; 0 or the code of a failed option.
  int AdoptAccepted(int fd);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ql::net
