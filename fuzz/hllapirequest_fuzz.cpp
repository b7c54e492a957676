// HLLAPI requests of any function number, cbData and bytes through the
// request dispatch of a server in this process (no sockets): a request is
// read only within its bytes, and every reply that goes out is a reply
// block of the size it claims.
//
// Input: 4 bytes function number (a known number when its high byte is
// below 0x80: the low byte picks it), 4 bytes cbData (cut to what follows),
// 1 byte reply window (0: none), then the request's bytes.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzzfail.h"
#include "hllapi/hllapiserver.h"
#include "standinsessionlink.h"

namespace ql::fuzz {
namespace {

constexpr uint32_t kKnown[] = {3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 14,  15,  20,  22,  23,  24,  25,  30,   31,   32,  33,
                               34, 37, 40, 41, 42, 43, 50, 51, 52, 53, 90, 91, 99, 101, 102, 103, 104, 105, 106, 200, 1000};

class CapturingTransport final : public HllapiTransport {
 public:
  bool Publish(HWND) override { return true; }
  HWND ReplyWindow(uint64_t number) override {
    return number ? reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1000 + number)) : nullptr;
  }
  bool SendCopyData(HWND, HWND, const COPYDATASTRUCT& record) override {
    if (record.dwData != kHllapiReplyData) Fail("a reply with another data word");
    if (record.cbData < kHllapiReplyHeaderBytes) Fail("a reply shorter than its head");
    replies.emplace_back(static_cast<const char*>(record.lpData),
                         static_cast<const char*>(record.lpData) + record.cbData);
    return true;
  }
  bool PostCopyData(HWND, HWND, const COPYDATASTRUCT&) override { return true; }
  void EndRequest(LRESULT result) override {
    if (result != kHllapiRequestAnswered) Fail("a request ended with another result");
    ++ended;
  }
  LRESULT Ask(HWND, UINT, WPARAM, LPARAM) override { return 0; }

  std::vector<std::vector<char>> replies;
  int ended = 0;
};

uint32_t Read32(const uint8_t* data) {
  uint32_t value = 0;
  memcpy(&value, data, sizeof value);
  return value;
}

}  // namespace
}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ql;
  using namespace ql::fuzz;
  static CapturingTransport transport;
  static HllapiServer server(std::make_unique<test::StandInSessionLink>(), transport);
  if (size < 9) return 0;
  uint32_t function = Read32(data);
  if ((function >> 24) < 0x80) function = kKnown[(function & 0xFF) % std::size(kKnown)];
  const size_t rest = size - 9;
  const uint32_t cbData = static_cast<uint32_t>(std::min<size_t>(Read32(data + 4), rest));
  const uint64_t replyWindow = data[8];
  // Exactly the bytes the record covers: AddressSanitizer sees any read
  // beyond them.
  std::unique_ptr<char[]> bytes(cbData ? new char[cbData] : nullptr);
  if (cbData) memcpy(bytes.get(), data + 9, cbData);
  const COPYDATASTRUCT record{function, cbData, bytes.get()};
  transport.replies.clear();
  transport.ended = 0;
  if (server.OnCopyData(static_cast<WPARAM>(replyWindow), reinterpret_cast<LPARAM>(&record)) != 0)
    Fail("a request answered other than 0");
  if (transport.replies.size() > 1 || transport.ended != static_cast<int>(transport.replies.size()))
    Fail("more than one reply, or a reply that did not end the request");
  if (!transport.replies.empty()) {
    if (replyWindow == 0) Fail("a reply without a reply window");
    const std::vector<char>& reply = transport.replies[0];
    int32_t length = 0;
    memcpy(&length, reply.data() + 24, sizeof length);
    if (reply.size() != kHllapiReplyHeaderBytes &&
        reply.size() != static_cast<size_t>(std::max(length, 1)) + kHllapiReplyExtraBytes)
      Fail("a reply whose size disagrees with its data");
  }
  return 0;
}
