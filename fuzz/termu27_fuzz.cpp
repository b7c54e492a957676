// The T27 module on arbitrary host bytes, fed in random pieces. The first
// byte chooses the personality (bits 0-1), the poll/select line with the
// address "00" (bit 2), the display not synchronised to blocks (bit 3)
// and the status lines off (bit 4); then each piece is a length byte and
// that many host bytes, which reach every parser state (the loads, the
// application status line), the line's selects, polls, blocks and checks,
// and the telnet end of record. After each piece one key byte presses an
// emulation key (1 to 86, the host's programmed strings of the loads
// among them) or types the byte after it (0). After each piece the loading buffer holds
// at most 512 units, the receive buffer at most 8191, the parser is in one
// of its six states, the type-ahead holds at most 80 keys and the cursor
// lies in the display window.
#include <cstdint>
#include <string>

#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "fuzzbytes.h"
#include "fuzzfail.h"
#include "termu27/t27emex.h"
#include "termu27/t27keys.h"
#include "termu27/t27module.h"
#include "termu27/t27sequences.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::t27::T27EmEx;
using ql::t27::T27Load;
using ql::t27::T27Properties;

void Check(const T27EmEx& terminal, ql::testing::EmulationHarness& harness) {
  if (terminal.HostLoad().Collected() > T27Load::kMostCollected) Fail("the loading buffer passed 512 units");
  if (terminal.ReceiveBuffer().size() > T27EmEx::kReceiveBufferUnits) Fail("the receive buffer passed 8191 units");
  const int32_t state = harness.Session().CurrentSequenceTable();
  if (state < 0 || state >= ql::t27::kStateCount) Fail("the parser left its six states");
  if (terminal.typeAhead.Count() > ql::t27::T27TypeAhead::kEntries) Fail("the type-ahead passed 80 keys");
  const ql::t27::BlockWindow* window = terminal.screen.Window(T27EmEx::kDisplayWindow);
  if (!window) Fail("the display window went");
  if (window->CursorRow() < 0 || window->CursorRow() >= window->Height() || window->CursorColumn() < 0 ||
      window->CursorColumn() > window->Width())
    Fail("the cursor left the display window");
}

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static EmulModule module(ql::t27::Descriptor());
  ql::testing::EmulationHarness harness(module);
  auto& terminal = static_cast<T27EmEx&>(harness.Emulation());
  FuzzBytes in(data, size);
  const uint8_t settings = in.Byte();
  terminal.Personality = settings & 0x03;
  terminal.Telnet = (settings & 0x04) ? T27Properties::kPollSelect : T27Properties::kTelnetProtocol;
  terminal.TerminalAddress = u"00";
  terminal.PPTAddress = u"01";
  terminal.SyncedDisplayUpdate = (settings & 0x08) == 0;
  terminal.ShowStatusLines = (settings & 0x10) == 0;
  terminal.GroupAfterSet();
  Check(terminal, harness);
  while (!in.Empty()) {
    harness.Feed(in.Take(in.Below(64) + 1));
    Check(terminal, harness);
    if (in.Empty()) break;
    const auto key = static_cast<int32_t>(in.Below(ql::t27::kKeyCount + 1));
    if (key > 0)
      harness.PressKey(key);
    else
      harness.Type(std::u16string(1, static_cast<char16_t>(in.Byte())));
    Check(terminal, harness);
  }
  return 0;
}

}  // namespace

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
