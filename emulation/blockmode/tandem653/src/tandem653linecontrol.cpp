// The block-mode line: the host's control characters that frame its blocks
// and poll the terminal, and the terminal's blocks to the host.

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "tandem653/tandem653ex.h"

namespace ql::tandem {
namespace {

// The messages whose ETX is the end of a mode switch (SOH "B" ETX and
// SOH "C" ETX) rather than the end of a block.
constexpr char16_t kToBlockMode = u'B';
constexpr char16_t kToConversationalMode = u'C';

// What the line's characters do; each answers the character to parse or
// Tandem653EmEx::kConsumed.
struct LineControl {
  char16_t character;
  int32_t (*act)(Tandem653EmEx& terminal, char16_t character);
};

// The host characters FilterChar hands on unchanged (and need not see)
// while it drops none and no SOH is among the last two: all but SOH and
// the line's own control characters, which it acts on or remembers.
constexpr PrintableTable HostPasses() {
  PrintableTable table = PrintableRange(0x00, 0xFF);
  for (const char16_t line : {kSoh, kStx, kEtx, kEot, kEnq, kAck, kNak}) table[line] = 0;
  return table;
}

// The XOR of the block's characters after its first.
char16_t BlockCheck(std::u16string_view block) {
  char16_t check = 0;
  for (size_t i = 1; i < block.size(); ++i) check ^= block[i] & 0xFF;
  return check;
}

}  // namespace

int32_t Tandem653EmEx::FilterChar(char16_t character, int32_t source) {
  if (source != EmulSession::kInputFromHost) return character;
  if (hostCharsToDrop > 0) {
    --hostCharsToDrop;
    return kConsumed;
  }
  const int32_t result = HandleLineControl(character);
  RememberHostChar(character);
  RefreshFilterPasses(character);
  return result;
}

// A pass table the session dropped (a parser reset) shows as a passing
// character filtered here: it is put back.
void Tandem653EmEx::RefreshFilterPasses(char16_t seen) {
  static constexpr PrintableTable kHostPasses = HostPasses();
  const bool wanted = hostCharsToDrop == 0 && lastHostChars_[1] != kSoh && lastHostChars_[2] != kSoh;
  if (wanted == passingText_ && !(wanted && seen < kHostPasses.size() && kHostPasses[seen])) return;
  passingText_ = wanted;
  Session().SetFilterPassTable(wanted ? &kHostPasses : nullptr);
}

void Tandem653EmEx::FilterEveryChar() {
  passingText_ = false;
  Session().SetFilterPassTable(nullptr);
}

void Tandem653EmEx::RememberHostChar(char16_t character) {
  lastHostChars_[0] = lastHostChars_[1];
  lastHostChars_[1] = lastHostChars_[2];
  lastHostChars_[2] = character;
}

bool Tandem653EmEx::AfterModeSwitchMessage() const {
  return lastHostChars_[1] == kSoh && (lastHostChars_[2] == kToBlockMode || lastHostChars_[2] == kToConversationalMode);
}

int32_t Tandem653EmEx::HandleLineControl(char16_t character) {
  static constexpr LineControl kLineControls[] = {
      // The start of a host block: the character after STX is its address.
      {kStx,
       [](Tandem653EmEx& t, char16_t) {
         t.hostCharsToDrop = 1;
         t.hostBlockActive = true;
         return kConsumed;
       }},
      // The end of a block: the terminal answers what it holds, or ACK; the
      // block check that follows is dropped.
      {kEtx,
       [](Tandem653EmEx& t, char16_t c) {
         const bool framed = t.store.Telnet();
         if (t.store.Transmit().HasData() && !framed)
           t.SendBlock(false, false, false);
         else if (!framed)
           t.Session().SendRawChar(kAck, EmulSession::kSourceAnswer);
         if (t.AfterModeSwitchMessage()) return static_cast<int32_t>(c);
         t.hostCharsToDrop = 1;
         return kConsumed;
       }},
      {kEot,
       [](Tandem653EmEx& t, char16_t) {
         t.hostBlockActive = false;
         return kConsumed;
       }},
      // A poll: in block mode the block that waits for it.
      {kEnq,
       [](Tandem653EmEx& t, char16_t) {
         if (t.store.Telnet()) return kConsumed;
         if (!t.InBlockMode())
           t.Session().SendRawChar(kAck, EmulSession::kSourceAnswer);
         else if (t.store.Transmit().HasData())
           t.SendBlock(false, false, false);
         return kConsumed;
       }},
      // The host took the block.
      {kAck,
       [](Tandem653EmEx& t, char16_t) {
         if (!t.InBlockMode()) return kConsumed;
         t.Session().SendRawChar(kEot, EmulSession::kSourceAnswer);
         if (t.store.Transmit().HasData()) t.store.Transmit().Start(t.store.Telnet() ? 0 : 2);
         return kConsumed;
       }},
      // The host asks for the block again.
      {kNak,
       [](Tandem653EmEx& t, char16_t) {
         if (t.InBlockMode()) t.SendBlock(true, false, false);
         return kConsumed;
       }},
  };
  for (const LineControl& control : kLineControls)
    if (control.character == character) return control.act(*this, character);
  return character;
}

void Tandem653EmEx::SendBlock(bool resend, bool clearAfter, bool force) {
  block::BlockTransmitBuffer& out = store.Transmit();
  if (store.Telnet() && !force) {
    if (!out.HasData()) return;
    out.AppendChar(kEot);
    out.Flush(clearAfter);
    return;
  }
  if (!out.HasData() || (out.Sent() && !resend)) {
    Session().SendRawChar(kAck, EmulSession::kSourceAnswer);
    return;
  }
  if (InBlockMode() && !out.Framed()) {
    out.AppendChar(kEtx);
    out.AppendChar(store.Telnet() ? char16_t{0} : BlockCheck(out.Text()));
    out.MarkFramed();
  }
  out.Flush(clearAfter);
}

void Tandem653EmEx::EndOfHostData() {
  store.Settle();
  if (!pendingKeys.Empty()) ReplayQueuedKeys();
}

}  // namespace ql::tandem
