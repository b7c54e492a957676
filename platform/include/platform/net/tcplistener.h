// A non-blocking TCP listener that hands accepted connections to TcpClient
// objects.
#pragma once

#include <string>

#include "platform/net/endpoint.h"
#include "platform/net/tcpclient.h"
#include "platform/win32types.h"

namespace ql::net {

class QL_PLATFORM_API TcpListener {
 public:
  TcpListener() = default;
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  // Listens on a numeric local address; port 0 takes a free port (see
  // LocalEndpoint). Returns 0 or a WinSock code: WSAEINVAL when already
  // listening, for a text that is not a numeric address, a port outside
  // 0..65535 or a negative backlog; WSAEADDRINUSE when the port is taken.
  int Listen(const std::string& address = "127.0.0.1", int port = 0, int backlog = 16);
  // Gives the next waiting connection to a disconnected client, with the
  // client's options; the client reports OnConnected(0) and OnReadyToSend
  // from its next DoEvents, as after a connect. With TLS on in the options
  // the client runs the TLS client handshake over the accepted socket (a
  // protocol whose server connects back to its client, which stays the TLS
  // client), checking the certificate against the options' server name; it
  // is Connecting until OnConnected reports the outcome, within the connect
  // time. Returns 0, WSAEWOULDBLOCK when no connection is waiting, WSAEISCONN
  // when the client is not disconnected (the connection keeps waiting),
  // WSAEINVAL when not listening or when TLS is on without a server name
  // (the connection keeps waiting), or the code of the failure (the
  // connection is closed).
  int Accept(TcpClient& client);
  void Close();

  bool IsListening() const { return fd_ >= 0; }
  // The listening socket: readable when a connection is waiting; -1 when
  // not listening.
  int Fd() const { return fd_; }
  Endpoint LocalEndpoint() const;

 private:
  int fd_ = -1;
};

}  // namespace ql::net
