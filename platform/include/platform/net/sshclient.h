// A non-blocking SSH client for one interactive session: it logs on, opens a
// session channel with a pseudo-terminal and a shell, and carries the
// shell's bytes both ways.
//
// The client never blocks and starts no thread. It reports what happens
// through a sink whose callbacks run only inside the client's own DoEvents
// and Disconnect calls, on the caller's thread. An owner
// drives it by calling DoEvents from its loop, or by polling Fd() for
// PollEvents() with PollTimeoutMs() and calling DoEvents when poll returns.
//
// A connection goes through these events:
//   OnStatus notes all along;
//   OnHostKey, once the key exchange is done, before anything is sent for
//   the user;
//   OnBanner, when the server sends one, and OnKeyboardPrompt for each
//   keyboard-interactive question, during the authentication;
//   OnConnected with the logon's outcome;
//   after OpenShell: OnChannelOpened, then OnReadyToSend and OnDataIn;
//   OnChannelClosed when the shell ends;
//   OnDisconnected when the connection is over.
//
// Codes are WinSock codes (platform/errors.h) and the SSH codes of
// sshcodes.h; the descriptions that events carry are their texts, with
// details in parentheses.
#pragma once

#include <poll.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/clock.h"
#include "platform/net/endpoint.h"
#include "platform/net/sshlogon.h"
#include "platform/net/sshoptions.h"
#include "platform/net/tcpclient.h"
#include "platform/win32types.h"

namespace ql::net {

class QL_PLATFORM_API SshClientSink : public SshLogonSink {
 public:
  // The logon ended: 0 when the server is connected, its host key accepted
  // and the user authenticated (the owner may then open the shell); else the
  // failure's code, followed by OnDisconnected with the same code.
  virtual void OnConnected(int /*status*/, const std::string& /*description*/) {}
  // OpenShell's outcome: 0 when the shell runs (followed by OnReadyToSend),
  // else the failure's code, followed by OnDisconnected with the same code.
  virtual void OnChannelOpened(int /*status*/, const std::string& /*description*/) {}
  // The server ended the shell's channel. Fires once every byte received on
  // it has been delivered or taken; the connection stays until Disconnect.
  virtual void OnChannelClosed() {}
  // The connection, or the attempt, is over: 0 after Disconnect, or when the
  // server ended the connection after the shell's channel had closed; else
  // the failure's code.
  virtual void OnDisconnected(int /*status*/, const std::string& /*description*/) {}
  // The client can take data: once after the shell has started, and once
  // after a Send that did not take all its bytes, when there is room again.
  virtual void OnReadyToSend() {}
  // Bytes the shell wrote (its output and error streams), while AcceptData
  // is on; valid only during the call.
  virtual void OnDataIn(const uint8_t* /*data*/, size_t /*length*/) {}
};

class QL_PLATFORM_API SshClient {
 public:
  explicit SshClient(SshClientSink& sink, const Clock& clock = SystemClock());
  // Closes any connection without reporting it.
  ~SshClient();
  SshClient(const SshClient&) = delete;
  SshClient& operator=(const SshClient&) = delete;

  SshOptions& Options();
  const SshOptions& Options() const;

  // Starts the logon to a numeric address, at once, or to a host name, which
  // is resolved without blocking. Returns 0 when the attempt started: its
  // outcome arrives through the sink from DoEvents. Returns WSAEALREADY while
  // connecting, WSAEISCONN while connected, and WSAEINVAL for an empty host,
  // a port outside 1..65535, an empty user name, a text holding a NUL or a
  // queue limit of 0; then nothing started and no callback follows.
  int Connect(const std::string& host, int port);
  // Opens the session channel, asks for a pseudo-terminal of the type and
  // size, and starts the shell; the outcome arrives as OnChannelOpened. A
  // server that refuses the pseudo-terminal gets the shell without one (a
  // note says so). Returns 0; WSAENOTCONN before the logon; WSAEALREADY when
  // the channel was opened already; WSAEINVAL for an empty terminal type, a
  // NUL in it, or a size outside 1..65535.
  int OpenShell(const std::string& terminalType, int columns, int rows);
  // Tells the server the terminal's new size (a window-change request, no
  // reply asked). Returns 0; WSAENOTCONN while the channel is not open;
  // WSAEINVAL for a size outside 1..65535.
  int SetWindowSize(int columns, int rows);
  // Ends the connection, or abandons the attempt, dropping received bytes
  // not yet taken; fires OnDisconnected(0) before returning. Does nothing
  // when disconnected.
  void Disconnect();
  // Advances the connection without blocking: the logon, the channel's
  // opening, sending, reading into the receive queue, delivering data,
  // keep-alive messages, and the end of the channel and of the connection.
  void DoEvents();
  // Answer the questions that OnHostKey or OnKeyboardPrompt left open with
  // Later; the next DoEvents goes on. Returns 0, or WSAEINVAL when no such
  // question is open.
  int AnswerHostKey(bool accept);
  int AnswerKeyboardPrompt(bool answered, const std::string& answer = {});

  // Hands bytes to the shell without blocking, as far as the send queue has
  // room. The error is 0 when some or all were taken (a zero length takes
  // none); WSAEWOULDBLOCK when the queue is full, and before the shell has
  // started (either way OnReadyToSend follows); WSAESHUTDOWN after the
  // channel has closed; WSAENOTCONN when not connected; WSAEFAULT for null
  // data.
  SendResult Send(const void* data, size_t length);
  // Takes up to size received bytes out of the receive queue; returns the
  // count (0 when none are queued).
  size_t Receive(void* buffer, size_t size);
  // On (the default): received bytes go to OnDataIn. Off: they stay in the
  // receive queue for Receive; a full queue stops reading the channel.
  void SetAcceptData(bool accept);
  bool AcceptData() const;
  size_t ReceiveQueued() const;

  SshState State() const;
  SshChannelState ChannelState() const;
  // The socket to poll, or -1 (while a name is resolved or when
  // disconnected). It changes while an attempt tries several addresses:
  // read it before each poll.
  int Fd() const;
  // POLLIN and POLLOUT as the client waits for them on Fd().
  short PollEvents() const;
  // Milliseconds until DoEvents has work that no socket event announces
  // (a timeout, a keep-alive, data waiting for delivery, an answered
  // question); 0 when it has work now, -1 when only socket events matter.
  int PollTimeoutMs() const;

  // Addresses of the TCP connection; invalid when there is none.
  Endpoint LocalEndpoint() const;
  Endpoint RemoteEndpoint() const;
  // The server's host key, from OnHostKey until the connection ends.
  bool HostKey(SshHostKey& key) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ql::net
