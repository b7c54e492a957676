/*
 * Runs telnet sessions over a transport held in memory. SetUp installs MakeFake as the transport
 * factory; Connect makes the session call it and picks the new transport up through g_made.
 * Receive queues the host's bytes and reads them back through CmReadBlock, while bytes the session
 * sends gather in the transport until TakeSent hands out the new part. The factory's caller owns
 * the transport, so the fixture's pointer is good only while that owner keeps it.
 */
#include "telnettesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "commsbase/cmexports.h"
#include "commsbase/moduleglobals.h"
#include "framework/kernelerrors.h"
#include "securelayer.h"

namespace telnettest {

namespace {

// Points to the transport made last, without owning it.
FakeTransport* g_made = nullptr;

std::unique_ptr<TelnetTransport> MakeFake(CommsSession& /*owner*/) {
  auto transport = std::make_unique<FakeTransport>();
  g_made = transport.get();
  return transport;
}

}  // namespace

std::string FakeTransport::Sent() const {
  std::string all;
  for (const std::string& send : sends) all += send;
  return all;
}

int32_t FakeTransport::Connect(const std::string& to, int32_t toPort, int32_t /*timeoutSeconds*/) {
  host = to;
  port = toPort;
  return 0;
}

int32_t FakeTransport::Status() {
  if (closed) return -1;
  // Waiting data is reported only while some status bit is set, so a test that sets status to 0
  // hides queued chunks.
  return status | (chunks.empty() || status == 0 ? 0 : kTransportDataWaiting);
}

int32_t FakeTransport::Available() {
  size_t total = 0;
  for (const std::string& chunk : chunks) total += chunk.size();
  return static_cast<int32_t>(total);
}

int32_t FakeTransport::Recv(uint8_t* buffer, int32_t length) {
  if (chunks.empty()) return 0;
  std::string& chunk = chunks.front();
  // A receive never joins two chunks. With a chunk of 5 bytes and room for 3, it gives 3, then the
  // remaining 2, and only then the next chunk.
  const size_t n = std::min<size_t>(chunk.size(), static_cast<size_t>(length));
  std::memcpy(buffer, chunk.data(), n);
  chunk.erase(0, n);
  if (chunk.empty()) chunks.pop_front();
  return static_cast<int32_t>(n);
}

int32_t FakeTransport::Send(const uint8_t* data, int32_t length) {
  int32_t n = length;
  if (!sendLimits.empty()) {
    // Each send uses up one limit. With limits 3 and 0, sends of 10 bytes take 3, then 0, then all
    // 10; a send that takes nothing is not recorded.
    n = std::min(n, sendLimits.front());
    sendLimits.pop_front();
  }
  if (n > 0) sends.emplace_back(reinterpret_cast<const char*>(data), static_cast<size_t>(n));
  return n;
}

void TelnetTest::SetUp() {
  TempHomeTest::SetUp();
  ql::SetMessageBoxes(true);
  ql::LastConnectErrorText().clear();
  SecureLayer::SetTransportFactory(&MakeFake);
  kernel_.iniFile = Home().WidePath("quillon.ini");
  kernel_.configFile = Home().WidePath("session.qlc");
  ASSERT_EQ(CmInitialise(), TE_OK);
  ASSERT_EQ(CmOpen(kernel_.Session(), ql::testing::FakeCommsKernel::Module(), &handle_), TE_OK);
}

void TelnetTest::TearDown() {
  CmFinalise();
  SecureLayer::SetTransportFactory(nullptr);
  ql::SetMessageBoxes(true);
  TempHomeTest::TearDown();
}

void TelnetTest::Connect(bool defaultHost) {
  if (defaultHost && Properties().Host.empty()) Properties().Host = u"host";
  Apply();
  // Cleared so that the check after CmConnect proves this connection made a transport, not an
  // earlier one.
  g_made = nullptr;
  ASSERT_EQ(CmConnect(handle_, 0, 0, 0), TE_OK);
  ASSERT_NE(g_made, nullptr);
  transport_ = g_made;
  // A new transport starts with no sends, so the mark for TakeSent starts again too.
  sentSeen_ = 0;
}

std::string TelnetTest::Receive(const std::vector<std::string>& chunks) {
  for (const std::string& chunk : chunks) Transport().chunks.push_back(chunk);
  return ReadAll();
}

std::string TelnetTest::ReadAll() {
  std::string read;
  // One empty read may only mean that input was consumed without giving data, so reading ends
  // after three in a row.
  for (int idle = 0; idle < 3;) {
    char buffer[4096];
    uint64_t count = 0;
    if (CmReadBlock(handle_, buffer, sizeof buffer, &count) != TE_OK) break;
    read.append(buffer, count);
    idle = count == 0 ? idle + 1 : 0;
  }
  return read;
}

uint64_t TelnetTest::Write(const std::string& bytes) {
  uint64_t written = 0;
  EXPECT_EQ(CmWriteBlock(handle_, bytes.data(), bytes.size(), &written), TE_OK);
  return written;
}

std::string TelnetTest::TakeSent() {
  const std::string all = Transport().Sent();
  // The cap keeps substr from throwing if the record is shorter than the mark. After "abc" was
  // taken, a record of "abcde" gives "de".
  const std::string fresh = all.substr(std::min(sentSeen_, all.size()));
  sentSeen_ = all.size();
  return fresh;
}

}  // namespace telnettest
