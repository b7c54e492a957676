// Arbitrary text as a JSON request (HLLAPI function 1000) through the
// request dispatch of a server in this process on a stand-in session with
// a display of its own (no sockets): every reply is a header reply or a
// reply block holding zero-terminated JSON text that reads back as an
// object with the request's envelope and a "result" object.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "display/display.h"
#include "fuzzfail.h"
#include "guijson/jsonreader.h"
#include "guijson/jsonvalue.h"
#include "hllapi/hllapiserver.h"
#include "standinsessionlink.h"

namespace ql::fuzz {
namespace {

// Stands in for the window messages between server and client: a reply the server sends ends up in
// the replies vector, where the entry function counts it and hands it to CheckReply. The other
// calls give fixed answers, so no real window is needed.
class CapturingTransport final : public HllapiTransport {
 public:
  bool Publish(HWND) override { return true; }
  HWND ReplyWindow(uint64_t number) override {
    // The handle is a made-up number that only has to be non-null: client 1 gets 0x1001, and
    // 0x10000 wraps to 0x1000. Number 0 stands for no window and gives null.
    return number ? reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1000 + (number & 0xFFFF))) : nullptr;
  }
  bool SendCopyData(HWND, HWND, const COPYDATASTRUCT& record) override {
    if (record.dwData != kHllapiReplyData) Fail("a reply with another data word");
    // The bytes are copied, since the check runs after the send has returned and must not depend
    // on the sender's buffer.
    replies.emplace_back(static_cast<const char*>(record.lpData),
                         static_cast<const char*>(record.lpData) + record.cbData);
    return true;
  }
  bool PostCopyData(HWND, HWND, const COPYDATASTRUCT&) override { return true; }
  void EndRequest(LRESULT) override {}
  LRESULT Ask(HWND, UINT, WPARAM, LPARAM) override { return kHllapiAliveAnswer; }

  std::vector<std::vector<char>> replies;
};

// The display's session: it listens to nothing.
class QuietDisplaySession final : public TDisplaySessionLink {
 public:
  bool HasEventHandlers(int32_t) override { return false; }
  void FireEvent(int32_t, uint64_t, uint64_t) override {}
  void QueueEvent(int32_t, uint64_t, uint64_t) override {}
  void QueueEventData(int32_t, uint64_t, const void*, uint32_t) override {}
  void QueueImageChanged(const ImageChangeInfo&, int32_t) override {}
  bool EmulationEventFlag(int32_t) override { return true; }
  void EmulationClearScreen() override {}
  void SendCommsMessage(uint32_t, WPARAM, LPARAM) override {}
  void RecordKeyboardState(int32_t) override {}
  bool ClearScreenBuffer() override { return false; }
  std::u16string LineDrawOverride(std::u16string_view) override { return {}; }
  std::u16string UserLocalConfigDir() override { return u"/tmp"; }
  void AddError(int32_t, const std::u16string&) override {}
  TDebugLog* TraceLog() override { return nullptr; }
};

// The member order matters: the session exists before the display built on it, and the server,
// declared last, is destroyed first, while the transport and display it works with are still
// there.
struct Fixture {
  Fixture() : display(session) {
    const std::u16string row = u"The quick brown fox \u00e9 jumps over the lazy dog";
    // Text goes on every third row, 0 to 21, which leaves blank rows between; the é puts a
    // character outside ASCII on the screen.
    for (int32_t r = 0; r < 24; r += 3) display.WriteString(r, 0, row.c_str(), static_cast<int32_t>(row.size()), {}, {});
    auto standIn = std::make_unique<test::StandInSessionLink>();
    standIn->display = &display;
    server = std::make_unique<HllapiServer>(std::move(standIn), transport);
    // A client that gave its window: the connection has its executor.
    server->Connect('A', 1);
  }
  CapturingTransport transport;
  QuietDisplaySession session;
  TDisplay display;
  std::unique_ptr<HllapiServer> server;
};

void CheckReply(const std::vector<char>& reply) {
  if (reply.size() < kHllapiReplyHeaderBytes) Fail("a reply shorter than its head");
  int32_t code = 0, length = 0;
  memcpy(&code, reply.data(), sizeof code);
  memcpy(&length, reply.data() + 24, sizeof length);
  // A bare header is accepted only with a nonzero code; with code 0 it goes on and must pass the
  // size check below.
  if (reply.size() == kHllapiReplyHeaderBytes && code != 0) return;
  if (code != 0) Fail("JSON with a return code");
  // The sign is tested before the cast, which would turn -1 into a huge size.
  if (length < 0 || reply.size() != static_cast<size_t>(length) + 1 + kHllapiReplyExtraBytes)
    Fail("a reply whose size disagrees with its text");
  // The text starts at offset 28, so a text of 5 bytes fills 28 to 32 and its zero is at 33.
  if (reply[28 + static_cast<size_t>(length)] != '\0') Fail("a text without its zero byte");
  const std::string text(reply.data() + 28, static_cast<size_t>(length));
  try {
    JsonRef root = JsonParse(text);
    if (root->Kind() != JsonKind::kObject) Fail("a reply that is no object");
    // The values are dropped: a missing member is noticed only by an exception from At, caught
    // below.
    for (const char* member : {"class", "function", "cbhandle"}) root.At(member);
    if (root.At("result")->Kind() != JsonKind::kObject) Fail("a result that is no object");
  } catch (const std::exception&) {
    std::fprintf(stderr, "%s\n", text.c_str());
    Fail("a reply that does not read back");
  }
}

}  // namespace
}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ql;
  using namespace ql::fuzz;
  // Built at the first input and kept, so server and display state carries over from one input to
  // the next.
  static Fixture fixture;
  HllapiRequest header{};
  header.length = static_cast<int32_t>(size);
  // The extra byte is the text's terminating zero: for 5 input bytes the header's length says 5,
  // while the record holds the header and 6 bytes.
  std::vector<char> bytes(sizeof header + size + 1, '\0');
  memcpy(bytes.data(), &header, sizeof header);
  // Empty input may come with a null pointer, which memcpy must not be given.
  if (size) memcpy(bytes.data() + sizeof header, data, size);
  const COPYDATASTRUCT record{1000, static_cast<DWORD>(bytes.size()), bytes.data()};
  fixture.transport.replies.clear();
  fixture.server->OnCopyData(1, reinterpret_cast<LPARAM>(&record));
  // The reply has to be sent before OnCopyData returns; posted records are not counted.
  if (fixture.transport.replies.size() != 1) Fail("not exactly one reply");
  CheckReply(fixture.transport.replies[0]);
  return 0;
}
