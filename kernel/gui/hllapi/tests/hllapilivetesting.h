// The HLLAPI live tests' shared parts: the test client in another process
// (QL_HLLAPI_CLIENT) talking to a qln4gui.so session's server, requests
// sent as the client's request line or as a block of bytes, and the reply
// block read back. HllapiLive<SessionTest> puts them on the fixture of
// the session the test runs (a fake emulation's, a telnet host's).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "api/kernelmessages.h"
#include "hllapiclient/hllapiclientprocess.h"
#include "platform/messages.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gui::test {

// The value stored at the offset of the bytes; 0 where they end before it.
template <typename T>
T ValueAt(const std::string& bytes, size_t offset) {
  T value{};
  if (offset + sizeof value <= bytes.size()) memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}
inline int32_t Int32At(const std::string& bytes, size_t offset) { return ValueAt<int32_t>(bytes, offset); }

// The request block's header with its value, options and length; the
// data bytes follow it.
inline std::string RequestHeader(int32_t value, int32_t options, int32_t length) {
  HllapiRequest header{};
  header.value = value;
  header.options = options;
  header.length = length;
  return std::string(reinterpret_cast<const char*>(&header), sizeof header);
}

// What one request brought back: no reply at all, or the first block's
// return code, number and data (the block whole beside them), and how
// many blocks came.
struct HllapiReply {
  bool answered = false;
  size_t blocks = 0;
  int32_t code = -1;
  int32_t number = 0;
  std::string data;
  std::string block;
};

inline HllapiReply ReplyOf(const ql::testing::HllapiClientProcess::Answer& answer) {
  HllapiReply reply;
  if (answer.blocks.empty()) return reply;
  reply.answered = true;
  reply.blocks = answer.blocks.size();
  reply.block = answer.blocks[0].bytes;
  reply.code = Int32At(reply.block, 0);
  reply.number = Int32At(reply.block, 24);
  if (reply.block.size() > 32) reply.data = reply.block.substr(28, static_cast<size_t>(reply.number));
  return reply;
}

// A session's fixture with the test client beside it: the fixture's SetUp
// calls StartClient once the session serves.
template <typename SessionTest>
class HllapiLive : public SessionTest {
 protected:
  // The client in another process, ready and finding the one server;
  // requests may take long on a busy machine.
  void StartClient() {
    ql::SetRemoteMessageTimeout(30000);
    client_ = std::make_unique<ql::testing::HllapiClientProcess>(QL_HLLAPI_CLIENT, [] { ql::testing::RunPending(); });
    ASSERT_TRUE(client_->Ready());
    ASSERT_EQ(client_->Command("walk"), std::string("servers 1"));
  }
  void TearDown() override {
    client_.reset();
    ql::SetRemoteMessageTimeout(500);
    SessionTest::TearDown();
  }

  // The client's request line to the first session: function, value,
  // options, token, length and text ("-" for none), the reply to the
  // client's window.
  HllapiReply SendRequest(int function, int32_t value, int32_t options, uint64_t token, int32_t length,
                          const std::string& text) {
    return ReplyOf(client_->Ask("request 0 " + std::to_string(function) + " " + std::to_string(value) + " " +
                                std::to_string(options) + " " + std::to_string(token) + " " + std::to_string(length) +
                                " " + text + " self"));
  }
  // A request block of these bytes, as they stand, to the first session.
  HllapiReply SendBlock(int function, const std::string& block) {
    return ReplyOf(client_->AskRaw(0, static_cast<uint64_t>(function), block));
  }

  std::unique_ptr<ql::testing::HllapiClientProcess> client_;
};

}  // namespace ql::gui::test
