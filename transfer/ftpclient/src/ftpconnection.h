// One connection of the FTP client: a TcpClient with what it reported, the
// bytes it received and the time anything last moved on it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/net/tcpclient.h"

namespace ql::ftp {

class FtpConnection : public net::TcpClientSink {
 public:
  // Called with the bytes received; without it they collect in Input().
  using DataHandler = std::function<void(const uint8_t* data, size_t length)>;

  explicit FtpConnection(uint64_t& lastMove) : lastMove_(lastMove) {}

  net::TcpClient& Client() { return client_; }
  const net::TcpClient& Client() const { return client_; }
  void SetDataHandler(DataHandler handler) { handler_ = std::move(handler); }
  std::string& Input() { return input_; }

  // Whether a connection attempt or handshake has an outcome since Arm.
  bool Settled() const { return settled_; }
  int Status() const { return status_; }
  bool Ended() const { return ended_; }
  int EndStatus() const { return endStatus_; }
  const std::string& Description() const { return description_; }
  // Forgets the last outcome, before a connect or handshake.
  void Arm();
  // Hands bytes to the connection; the count taken.
  size_t Send(const char* data, size_t length, int& error);

  void OnConnected(int status, const std::string& description) override;
  void OnDisconnected(int status, const std::string& description) override;
  void OnDataIn(const uint8_t* data, size_t length) override;

 private:
  uint64_t& lastMove_;
  net::TcpClient client_{*this};
  DataHandler handler_;
  std::string input_;
  bool settled_ = false;
  int status_ = 0;
  bool ended_ = false;
  int endStatus_ = 0;
  std::string description_;
};

// Milliseconds of a steady clock.
uint64_t NowMs();

}  // namespace ql::ftp
