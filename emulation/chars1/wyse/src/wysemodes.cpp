// The operating modes the host switches: conversation modes and their effect
// on what is sent, monitor mode, the edit extent and the CR and ACK options.
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "wyse/wyseex.h"
#include "wyse/wysesequences.h"

namespace ql::wyse {

void WyseEx::OnBell() { Session().Beep(); }

void WyseEx::OnBlockMode() {
  conversationMode_ = kBlockMode;
  statusDirty_ = true;
}

void WyseEx::OnConversationMode() {
  conversationMode_ = savedConversationMode_;
  statusDirty_ = true;
}

void WyseEx::OnDuplex(const ControlParameters& parameters) {
  conversationMode_ = savedConversationMode_ = parameters.Final() == u'H' ? kHalfDuplex : kFullDuplex;
  statusDirty_ = true;
}

// The page extent waits while protect mode is on: fields end at the line.
void WyseEx::OnEditExtent(const ControlParameters& parameters) {
  if (!Wyse60Or350()) return;
  if (parameters.Final() == u'"') {
    editToPageEnd_ = false;
  } else if (!protectMode_) {
    editToPageEnd_ = true;
  }
}

void WyseEx::OnCrTranslation(const ControlParameters& parameters) {
  if (Wyse60Or350()) CRXlate = parameters.Final() == u'5';
}

void WyseEx::OnAckMode(const ControlParameters& parameters) {
  if (Wyse60Or350()) Ack = parameters.Final() == u'7';
}

void WyseEx::OnMonitorMode() {
  monitorMode_ = true;
  Session().SelectSequenceTable(kMonitorSet);
  ApplyCharSets();
  statusDirty_ = true;
}

void WyseEx::OnMonitorEscape(const ControlParameters& parameters) {
  const char16_t c = parameters.Final();
  if (c == u'X' || c == u'u') {
    monitorMode_ = false;
    Session().SelectSequenceTable(kNormalSet);
    if (graphicsMode_) InstallGraphicsOverlay();
    statusDirty_ = true;
    return;
  }
  WriteChar(kEsc, static_cast<uint32_t>(writeProtect_), kCodeProtected, false);
  WriteChar(c == 0 ? u' ' : c, static_cast<uint32_t>(writeProtect_), kCodeProtected, false);
}

void WyseEx::OnKeyboardMode(const ControlParameters& parameters) {
  const bool eightBit = parameters.Final() == u'3';
  keyStrings_[kEightBitSet].enabled = eightBit ? 1 : 0;
  keyStrings_[kCharacterCodeSet].enabled = eightBit ? 0 : 1;
}

void WyseEx::OnKeyTables() {
  if (Wyse60Or350()) Session().ClearKeyStrings();
}

// Typed characters (sources below the reply source) are echoed in half
// duplex and block mode; block mode sends only the terminal's replies.
int32_t WyseEx::TranslateOutChar(char16_t character, int32_t source) {
  const bool typed = source >= EmulSession::kSourceTyped && source < EmulSession::kSourceAnswer;
  // Host-controlled local buffering: echoed and sent before the first
  // Enter, sent unseen while keys are held, shown only when replayed.
  if (typed && localFlushing_) {
    Session().QueueInputChar(character);
    return -1;
  }
  if (typed && localEchoActive_) {
    if (!localBuffering_) Session().QueueInputChar(character);
    return character;
  }
  if (typed && conversationMode_ != kFullDuplex) Session().QueueInputChar(character);
  if (conversationMode_ == kBlockMode && source != EmulSession::kSourceAnswer) return -1;
  return character;
}

}  // namespace ql::wyse
