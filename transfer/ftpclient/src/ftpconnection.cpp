#include "ftpconnection.h"

#include <chrono>

#include "platform/errors.h"

namespace ql::ftp {

uint64_t NowMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

void FtpConnection::Arm() {
  settled_ = false;
  status_ = 0;
  ended_ = false;
  endStatus_ = 0;
  description_.clear();
}

size_t FtpConnection::Send(const char* data, size_t length, int& error) {
  const net::SendResult result = client_.Send(data, length);
  error = result.error == WSAEWOULDBLOCK ? 0 : result.error;
  if (result.accepted) lastMove_ = NowMs();
  return result.accepted;
}

void FtpConnection::OnConnected(int status, const std::string& description) {
  settled_ = true;
  status_ = status;
  if (status) description_ = description;
  lastMove_ = NowMs();
}

void FtpConnection::OnDisconnected(int status, const std::string& description) {
  ended_ = true;
  endStatus_ = status;
  if (status || description_.empty()) description_ = description;
  lastMove_ = NowMs();
}

void FtpConnection::OnDataIn(const uint8_t* data, size_t length) {
  lastMove_ = NowMs();
  if (handler_)
    handler_(data, length);
  else
    input_.append(reinterpret_cast<const char*>(data), length);
}

}  // namespace ql::ftp
