// The Tandem 6530 terminal on arbitrary host bytes and keys, writing into
// the real display model. The first byte chooses settings (bit 0 a
// poll/select line instead of telnet framing, bit 1 a terminal window with
// its default attribute, bit 2 a key before each piece, chosen by the
// piece's first byte, bit 3 ModeSwitchAck, bit 4 half duplex, bit 5 insert
// mode, bit 6 the inline editor, which the kernel opens, bit 7 a reset
// before each piece whose first byte is a multiple of 7, of the kind its
// second byte chooses), the second the size of the pieces the rest is fed
// in, so that sequences, line control, extended field definitions, the
// dropped characters and the host's loads (ESC u, ESC r, the colour map)
// arrive split across calls, cut by resets, and all three tables are
// reached; a key that finds the keyboard locked waits and comes once the
// host frees it. After every piece the cursor must lie in the current
// window, at most 100 keys may wait, and none while nothing holds them;
// table 2 is current only while a definition runs; the pages shown and
// written are pages of the layout; the characters still to be dropped are
// at most the longest status data; and the character classes, the Return
// key's text and the colour map stay within their loads' bounds.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "api/emulationmessages.h"
#include "api/records.h"
#include "emulbase/emulmodule.h"
#include "framework/kernelerrors.h"
#include "fuzzfail.h"
#include "tandem653/tandem653ex.h"
#include "tandem653/tandem653module.h"
#include "tandem653/tandem653sequences.h"
#include "tandem653/tandem653tables.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::tandem::Tandem653EmEx;

// The status data of one ESC "-" 0 ; P2 ; P3 "t": 16 pairs.
constexpr int32_t kMostDropped = 32;
// What a Return key text load keeps at most.
constexpr size_t kMostReturnKeyText = 18;
// ResetTerminal's kinds.
constexpr int32_t kResetKinds = 5;

void Check(const Tandem653EmEx& terminal, ql::testing::EmulationHarness& harness) {
  const ql::block::BlockWindow* window = terminal.store.CurrentWindow();
  if (!window) Fail("no current window");
  const ql::block::CellPosition cursor = window->Cursor();
  if (cursor.row < 0 || cursor.row >= window->Height() || cursor.column < 0 || cursor.column >= window->Width())
    Fail("the cursor outside the current window");
  if (terminal.pendingKeys.Count() > ql::tandem::PendingKeys::kCapacity) Fail("more than 100 keys wait");
  EmulSession& session = harness.Session();
  const bool definition = session.CurrentSequenceTable() == ql::tandem::kFieldDefinitionTable;
  if (definition && !terminal.extendedField.Collecting()) Fail("table 2 without a definition");
  const bool free = !terminal.keyboardLocked && !terminal.hostBlockActive && terminal.hostCharsToDrop == 0 &&
                    !terminal.download.Active() && !session.CollectingSequence() && !definition;
  if (free && !terminal.pendingKeys.Empty()) Fail("keys wait on a free keyboard");
  if (terminal.displayPage < 0 || terminal.displayPage > terminal.currentPages) Fail("a page shown outside the layout");
  if (terminal.writePage < 1 || terminal.writePage > terminal.currentPages) Fail("a page written outside the layout");
  if (terminal.hostCharsToDrop < 0 || terminal.hostCharsToDrop > kMostDropped) Fail("characters to drop out of bounds");
  if (!terminal.InBlockMode() && terminal.protectSubmode) Fail("the protect submode outside block mode");
  if (terminal.download.Text().size() > 2 * ql::tandem::Tandem653Em::kCharClassCount) Fail("a load kept past its bound");
  const std::optional<std::u16string_view> returnText = session.GetKeyString(ql::tandem::kKeyReturn, false);
  if (returnText && returnText->size() > kMostReturnKeyText) Fail("a Return key text past 18 characters");
}

// A key, or a typed character for choice 0; in conversational mode as the
// terminal window's keyboard types it, so that the inline editor is asked.
void PressKey(Tandem653EmEx& terminal, ql::testing::EmulationHarness& harness, uint8_t choice) {
  const int32_t key = choice % (ql::tandem::kKeyCount + 1);
  if (key != 0) {
    harness.PressKey(key);
    return;
  }
  const auto character = static_cast<char16_t>(u' ' + choice % 95);
  if (terminal.InBlockMode())
    harness.Type(std::u16string(1, character));
  else
    harness.Session().KeybPress(PcKeyEvent{0x41, character, 0, ql::kKeyPressed, 0}, kKeyTagKeyboard);
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::tandem::Descriptor());
  ql::testing::EmulationHarness harness(module);
  auto& terminal = static_cast<Tandem653EmEx&>(harness.Emulation());
  if (data[0] & 0x01) {
    terminal.Telnet = false;
    terminal.store.SetTelnet(false);
  }
  if (data[0] & 0x02) {
    harness.Kernel().windowAttribute = CellAttr{0, 0, 7};
    harness.Message(kEmMsgDefaultAttribute, 0, nullptr);
  }
  const bool keys = (data[0] & 0x04) != 0;
  const bool resets = (data[0] & 0x80) != 0;
  terminal.ModeSwitchAck = (data[0] & 0x08) != 0;
  terminal.HalfDuplex = (data[0] & 0x10) != 0;
  terminal.InsertMode = (data[0] & 0x20) != 0;
  terminal.ApplyConfiguration();
  if (data[0] & 0x40) {
    terminal.EnableInlineEditor = true;
    harness.Kernel().promptEditAnswer = TE_OK;
  }
  const size_t piece = data[1] % 64 + 1;
  for (size_t at = 2; at < size; at += piece) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    if (keys) PressKey(terminal, harness, data[at]);
    if (resets && data[at] % 7 == 0 && at + 1 < size) {
      terminal.ResetTerminal(data[at + 1] % kResetKinds);
      if (terminal.download.Active()) Fail("a load under way after a reset");
    }
    const int32_t taken = harness.Session().DisplayString(data + at, length, 0);
    if (taken != static_cast<int32_t>(length)) Fail("a piece not taken whole");
    Check(terminal, harness);
  }
  // What waits in the input queue lands; the checks hold after it too.
  harness.Session().DisplayString(nullptr, 0, 0);
  Check(terminal, harness);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
