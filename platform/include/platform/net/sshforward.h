// A non-blocking SSH forward: a listener on 127.0.0.1 whose one connection is
// carried through an SSH server, over a direct-tcpip channel, to a target
// host and port that the server connects to.
//
// The forward listens from the moment it starts, so the owner can connect
// to LocalEndpoint() at once; the logon runs meanwhile. It accepts exactly
// one connection, and only one made from this process: a connection from
// another process is closed and the forward keeps listening. The listener
// closes with that accept. Once logged on with a connection accepted, the
// forward opens the channel and relays both ways, each way through a
// bounded queue (SshOptions::receiveQueueLimit towards the local
// connection, sendQueueLimit towards the channel), so that a side that does
// not read holds the other back. When the relay ends the forward is over.
//
// Like SshClient it never blocks and starts no thread; its callbacks run
// only inside its own DoEvents and Stop calls, on the caller's thread. It watches several
// descriptors: an owner polls those that AddPollFds gives, with
// PollTimeoutMs(), and calls DoEvents when poll returns.
//
// Events: OnStatus notes all along; OnHostKey, OnBanner, OnKeyboardPrompt as
// for SshClient; OnConnected with the logon's outcome; OnChannelOpened when
// the relay starts, or with the server's refusal; OnDisconnected when the
// forward is over.
#pragma once

#include <poll.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/net/clock.h"
#include "platform/net/endpoint.h"
#include "platform/net/sshlogon.h"
#include "platform/net/sshoptions.h"
#include "platform/win32types.h"

namespace ql::net {

class QL_PLATFORM_API SshForwardSink : public SshLogonSink {
 public:
  // The logon ended: 0 when logged on; else the failure's code, followed by
  // OnDisconnected with the same code.
  virtual void OnConnected(int /*status*/, const std::string& /*description*/) {}
  // The channel for the accepted connection: 0 when the server has
  // connected to the target and the relay runs; else the failure's code
  // (kSshChannelRefused with the server's reason), followed by
  // OnDisconnected with the same code.
  virtual void OnChannelOpened(int /*status*/, const std::string& /*description*/) {}
  // The forward is over: listener, local connection and SSH connection are
  // closed. 0 after Stop, or when the relay ended with both sides done; else
  // the failure's code.
  virtual void OnDisconnected(int /*status*/, const std::string& /*description*/) {}
};

class QL_PLATFORM_API SshForward {
 public:
  explicit SshForward(SshForwardSink& sink, const Clock& clock = SystemClock());
  // Closes everything without reporting it.
  ~SshForward();
  SshForward(const SshForward&) = delete;
  SshForward& operator=(const SshForward&) = delete;

  SshOptions& Options();
  const SshOptions& Options() const;

  // Listens on 127.0.0.1 and localPort (0: a free port) and starts the logon
  // to the SSH server; the target is what the server will connect to for
  // the accepted connection. Returns 0 when both started; WSAEALREADY while
  // running; WSAEINVAL for an empty host or target, a port outside 1..65535
  // (localPort 0..65535), an empty user name, a text holding a NUL or a
  // queue limit of 0; or the listener's failure (WSAEADDRINUSE …). Then
  // nothing started and no callback follows.
  int Start(const std::string& sshHost, int sshPort, const std::string& targetHost, int targetPort,
            int localPort = 0);
  // Ends the forward; fires OnDisconnected(0) before returning. Does
  // nothing when it is not running.
  void Stop();
  // Advances the forward without blocking: the accept, the logon, the
  // channel's opening and the relay.
  void DoEvents();
  // As for SshClient.
  int AnswerHostKey(bool accept);
  int AnswerKeyboardPrompt(bool answered, const std::string& answer = {});

  // Connecting while the logon runs, Connected once logged on, Disconnected
  // when not running.
  SshState State() const;
  SshChannelState ChannelState() const;
  // Whether the one connection has been accepted.
  bool Accepted() const;
  // The address it listens on, from Start until the forward is over (also
  // after the listener has closed with the accept).
  Endpoint LocalEndpoint() const;
  // The address of the SSH server's end of the connection; invalid when
  // there is no connection.
  Endpoint RemoteEndpoint() const;
  // The server's host key, from OnHostKey until the forward is over.
  bool HostKey(SshHostKey& key) const;

  // Appends the descriptors to poll, with the events awaited on each.
  void AddPollFds(std::vector<pollfd>& fds) const;
  // Milliseconds until DoEvents has work that no descriptor announces; 0
  // when it has work now, -1 when only descriptor events matter.
  int PollTimeoutMs() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ql::net
