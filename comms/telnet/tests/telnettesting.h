// Ground of the telnet module's tests: the test program is the telnet
// module; each test opens a session on the fake kernel whose connections
// run over a transport the test drives (what the host sends arrives one
// chunk per receive; what the session sends is recorded per send).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "commssession.h"
#include "telnetbytes.h"
#include "telnetchannel.h"
#include "telnettransport.h"
#include "testing/fakecommskernel.h"
#include "testing/temphome.h"

namespace telnettest {

class FakeTransport : public TelnetTransport {
 public:
  // ---- the script ---------------------------------------------------------
  // The status bits while connected (and after Connect).
  int32_t status = kTransportConnected;
  // Each receive takes at most one chunk.
  std::deque<std::string> chunks;
  // The most bytes each further send takes; everything when none is left.
  std::deque<int32_t> sendLimits;
  std::string localHost = "10.1.2.3";
  int32_t localPort = 40023;
  int32_t lastError = 0;

  // ---- what happened ------------------------------------------------------
  std::vector<std::string> sends;
  std::string host;
  int32_t port = 0;
  bool closed = false;

  // Everything sent, joined.
  std::string Sent() const;

  int32_t Open() override { return 0; }
  int32_t Connect(const std::string& to, int32_t toPort, int32_t timeoutSeconds) override;
  int32_t Status() override;
  int32_t Available() override;
  int32_t Recv(uint8_t* buffer, int32_t length) override;
  int32_t Send(const uint8_t* data, int32_t length) override;
  void Close() override { closed = true; }
  int32_t LastError() override { return lastError; }
  const char* LastErrorMessage() override { return nullptr; }
  std::string LocalHost() override { return localHost; }
  int32_t LocalPort() override { return localPort; }
  void DoEvents() override {}
  void SetUseIpv6(bool /*useIpv6*/) override {}
};

class TelnetTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  CommsSession& Session() const { return *static_cast<CommsSession*>(handle_); }
  TTelnetPropertiesEx& Properties() const { return Session().Properties(); }
  // Applies changed properties as a load does.
  void Apply() { Session().GroupAfterSet(); }
  // Connects (to the Host "host" when none is set and `defaultHost`) and
  // takes the transport the connection made.
  void Connect(bool defaultHost = true);
  FakeTransport& Transport() const { return *transport_; }
  uint8_t ChannelNumber() const { return Session().OpenChannelNumber(); }
  TelnetChannel& TheChannel() const { return Channel(ChannelNumber()); }

  // The host's bytes arrive, one receive per chunk; then the session reads
  // until nothing more is delivered. What it read.
  std::string Receive(const std::vector<std::string>& chunks);
  // Reads until nothing more is delivered.
  std::string ReadAll();
  // CmWriteBlock; the bytes taken.
  uint64_t Write(const std::string& bytes);
  // What the session sent since the last call.
  std::string TakeSent();

  ql::testing::FakeCommsKernel kernel_;
  void* handle_ = nullptr;
  FakeTransport* transport_ = nullptr;
  size_t sentSeen_ = 0;
};

}  // namespace telnettest
