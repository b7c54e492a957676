// A transport for driving the telnet engine alone (benchmark, fuzz target):
// it takes everything the engine sends, never has anything to receive and
// always reports a live connection.
#pragma once

#include <cstdint>
#include <string>

#include "telnettransport.h"

namespace ql {

class SinkTransport : public TelnetTransport {
 public:
  int32_t Open() override { return 0; }
  int32_t Connect(const std::string&, int32_t, int32_t) override { return 0; }
  int32_t Status() override { return kTransportConnected; }
  int32_t Available() override { return 0; }
  int32_t Recv(uint8_t*, int32_t) override { return 0; }
  int32_t Send(const uint8_t*, int32_t length) override { return length; }
  void Close() override {}
  int32_t LastError() override { return 0; }
  const char* LastErrorMessage() override { return nullptr; }
  std::string LocalHost() override { return "127.0.0.1"; }
  int32_t LocalPort() override { return 23; }
  void DoEvents() override {}
  void SetUseIpv6(bool) override {}
};

}  // namespace ql
