// The NS/VT framing and message handling on arbitrary host bytes: the bytes
// arrive in pieces through the framer, the terminal manager reads until
// nothing more comes after each piece, and typed input goes in between.
// The first byte chooses the size of the pieces (bits 0 to 5) and whether
// a line is typed after each (bit 6) and a single control byte (bit 7).
// Every message sent must carry its own length; every read must end; the
// queues must stay within their bounds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commsbase/commscodes.h"
#include "fuzzfail.h"
#include "terminalmanager.h"
#include "vtdesc.h"
#include "vtframer.h"
#include "vtlink.h"
#include "vtprotocol.h"

namespace ql::fuzz {

namespace {

using namespace ql::nsvt;

class FuzzLink final : public VtLink, public VtServices {
 public:
  VtFramer framer;
  uint64_t now = 0;

  bool SendPacket(const uint8_t* message, size_t length) override {
    if (length < 2 || Word(message, kLengthAt) != length) Fail("a message sent without its own length");
    if (length > kLongestOutgoing) Fail("a message longer than the longest");
    return true;
  }
  size_t NextMessage(uint8_t* message) override { return framer.Take(message); }
  bool Tracing(int32_t) const override { return false; }
  void Log(std::string_view) override {}
  void LogHex(const uint8_t*, size_t) override {}
  void ShowBox(const std::u16string&) override {}
  int32_t TypeaheadMessage(uint32_t, uint8_t&) override { return 500; }
  // Moved a second before every read, so that reads time out.
  uint64_t NowMs() const override { return now; }
  std::string NodeName() const override { return "FUZZNODE"; }
};

void ReadAll(VtDesc& desc, TerminalManager& terminal, FuzzLink& link) {
  for (int guard = 0;; ++guard) {
    if (guard > 10000) Fail("the reads did not end");
    uint8_t buffer[4096];
    uint32_t count = sizeof buffer;
    link.now += 1000;
    const int32_t code = terminal.ReadBlock(buffer, count);
    if (count > sizeof buffer) Fail("more handed out than asked");
    if (desc.insert.Waiting() > kQueueCapacity || desc.typeahead.Waiting() > kQueueCapacity)
      Fail("a queue grew past its capacity");
    if (desc.output.Waiting() > kMessageCapacity + 2 + 64) Fail("the output grew past a write and its spacing");
    if (code == COMM_DEVICE_ERROR) return;
    if (code != COMM_TAKE_MORE && !(terminal.HandledMessage() && link.framer.HasMessage())) return;
  }
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t modes = data[0];
  const size_t piece = modes % 64 + 1;
  ++data;
  --size;
  FuzzLink link;
  VtDesc desc;
  VtProtocol protocol(desc, link, link);
  TerminalManager terminal(desc, protocol, link);
  desc.prompt = "HP:";
  for (size_t at = 0; at < size; at += piece) {
    const size_t n = std::min({piece, size - at, link.framer.FreeCount()});
    std::memcpy(link.framer.FreeSpace(), data + at, n);
    link.framer.Received(n);
    ReadAll(desc, terminal, link);
    if (modes & 0x40) {
      uint32_t count = 5;
      terminal.WriteBlock(reinterpret_cast<const uint8_t*>("ab\bc\r"), count);
    }
    if (modes & 0x80) {
      const uint8_t control = data[at];
      uint32_t one = 1;
      terminal.WriteBlock(&control, one);
    }
    if (link.framer.Broken()) break;
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
