// The poll/select line: the host selects the terminal by its two-character
// address and sends it text blocks framed by SOH, the address, STX and ETX
// with a block check; it polls the terminal for its transmission. A good
// block is answered ACK and replayed into the parser, a bad one NAK.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "platform/ticks.h"
#include "termu27/t27emex.h"
#include "termu27/t27sequences.h"

namespace ql::t27 {
namespace {

constexpr char16_t kSoh = 0x01;
constexpr char16_t kStx = 0x02;
constexpr char16_t kEtx = 0x03;
constexpr char16_t kEot = 0x04;
constexpr char16_t kEnq = 0x05;
constexpr char16_t kAck = 0x06;
constexpr char16_t kBel = 0x07;
constexpr char16_t kNak = 0x15;
// EOT, ACK and NAK with bit 7 set count as they do.
constexpr char16_t kHighBit = 0x80;
constexpr char16_t kPoll = u'p';
constexpr char16_t kSelect = u'q';
constexpr char16_t kFastSelect = u's';
constexpr char16_t kBroadcast = u't';
// A group-select character of 4 names no group.
constexpr int32_t kNoGroup = 4;
constexpr int32_t kRawSource = 3;
constexpr int32_t kDropCharacter = -1;
// What ReplayNext returns when it has no character to give.
constexpr uint16_t kNoReplay = 0xFFFF;


// For EOT both 0x04 and 0x84 match.
bool Is(char16_t c, char16_t control) { return c == control || c == (control | kHighBit); }

}  // namespace

void T27EmEx::SendLineByte(char16_t byte) { Session().SendRawChar(byte, kRawSource); }

// Works in three phases: a block's text while receiving, then the one check character, then line
// control. Queued input passes untouched. Of the host's characters only a block's text under
// DCOM_EarlyFill reaches the parser from here; the rest is dropped.
int32_t T27EmEx::FilterLineChar(char16_t character, int32_t source) {
  if (source == EmulSession::kInputFromQueue) return character;
  if (receiving) {
    if (!AnySelection()) return kDropCharacter;
    // Taken before the ETX test because the check covers the ETX too.
    blockCheck_ ^= static_cast<uint8_t>(character);
    if (character == kEtx) {
      receiving = false;
      // The text never enters the window, so this one shift after the header's STX leaves the
      // block's address in entries 1 and 2, where CheckBlock reads it.
      std::rotate(lineWindow_.begin(), lineWindow_.begin() + 1, lineWindow_.end());
      lineWindow_.back() = kEtx;
      checkPending_ = true;
      return kDropCharacter;
    }
    if (DCOM_EarlyFill) return character;
    // Text past the buffer's limit is dropped though still counted in the check, the status is
    // drawn once, and CheckBlock does not replay such a block.
    if (receiveBuffer_.size() < kReceiveBufferUnits) {
      receiveBuffer_ += character;
    } else if (!bufferOverflow) {
      bufferOverflow = true;
      RedrawStatusLines();
      screen.UpdateView();
    }
    return kDropCharacter;
  }
  // The character after ETX is the check whatever its value. It must not reach LineControl, where
  // a check of 0x05, say, would be taken for ENQ.
  if (checkPending_) {
    checkPending_ = false;
    CheckBlock(character);
    return kDropCharacter;
  }
  if (!receiveError) LineControl(character);
  return kDropCharacter;
}

void T27EmEx::LineControl(char16_t c) {
  // The window ends with c, and w1 to w4 are the four characters before it. A select arrives as
  // EOT, the two address characters, 'q' and ENQ, so w1 is EOT, w2 and w3 the address and w4 the
  // 'q'.
  std::rotate(lineWindow_.begin(), lineWindow_.begin() + 1, lineWindow_.end());
  lineWindow_.back() = c;
  const char16_t w1 = lineWindow_[0];
  const char16_t w2 = lineWindow_[1];
  const char16_t w3 = lineWindow_[2];
  const char16_t w4 = lineWindow_[3];
  const auto address = TerminalAddressPair();
  const auto printer = PrinterAddressPair();
  const bool ours = w2 == static_cast<uint8_t>(address[0]) && w3 == static_cast<uint8_t>(address[1]);
  const bool printers = w2 == static_cast<uint8_t>(printer[0]) && w3 == static_cast<uint8_t>(printer[1]);
  if (c == kSoh) {
    // A fast select has no ENQ and gets no answer: the SOH of its block follows the select
    // character directly. Group and broadcast selects go by w4 alone, whatever the address.
    if (Is(w1, kEot) && PS_FastSelectEnabled) {
      if (ours && w4 == kFastSelect)
        terminalFastSelected_ = true;
      else if (printers && w4 == kFastSelect)
        printerFastSelected_ = true;
      else if (GroupSelectChar != kNoGroup && w4 == GroupSelectChar)
        groupSelected_ = true;
      else if (w4 == kBroadcast)
        broadcastSelected_ = true;
    }
    // A selection of the printer alone leaves the display and its forms as they are.
    if (terminalSelected_ || terminalFastSelected_ || groupSelected_ || broadcastSelected_) {
      if (SOH_ExitForms && HostPageInForms()) ResetFormsMode();
      if (SOH_ClearScreen) ClearPage(true);
    }
    return;
  }
  if (c == kStx && w2 == kSoh) {
    const bool toTerminal = (w3 == static_cast<uint8_t>(address[0]) && w4 == static_cast<uint8_t>(address[1])) ||
                            groupSelected_ || broadcastSelected_;
    const bool toPrinter = w3 == static_cast<uint8_t>(printer[0]) && w4 == static_cast<uint8_t>(printer[1]);
    receiveBuffer_.clear();
    bufferOverflow = false;
    if (!toTerminal && !toPrinter) return;
    // The check starts with the header's address and STX. Address "A1" gives 0x41 ^ 0x31 ^ 0x02 =
    // 0x72; the text "HI" and ETX bring it to 0x70, which the check character must equal.
    blockCheck_ = static_cast<uint8_t>(w3 ^ w4 ^ kStx);
    // The terminal has precedence: a group or broadcast block goes to it even if the header names
    // the printer.
    printerBlock_ = !toTerminal;
    if (printerBlock_) {
      receiving = true;
      Session().SelectSequenceTable(kLineState);
      Session().SetPrintableRange(kLineState, 0, 255, 0);
      if (DCOM_EarlyFill) screen.PrinterOpen();
      RedrawStatusLines();
      screen.UpdateView();
    } else {
      StartReceiving();
      Session().SelectSequenceTable(kHostState);
    }
    return;
  }
  if (c == kEtx) {
    receiving = false;
    return;
  }
  if (c == kEnq && Is(w1, kEot)) {
    const bool selected = AnySelection();
    // A poll while a selection is still open means the host has given up on its block. hostTimeout
    // is up only while the status rows are drawn.
    if (w4 == kPoll && selected) {
      hostTimeout = true;
      ClearSelection();
      RedrawStatusLines();
      screen.UpdateView();
      hostTimeout = false;
      if (ours) keyboardUnlocked = true;
    }
    if (ours && w4 == kSelect) {
      // A block still being replayed is read from receiveBuffer_, which the next block's header
      // would clear, so the select is refused until the replay ends.
      if (replayActive) {
        SendLineByte(kNak);
      } else {
        SendLineByte(kAck);
        terminalSelected_ = true;
      }
    } else if (ours && w4 == kPoll) {
      lineIdle = false;
      if (screen.Transmit().HasData())
        SendTransmission();
      else
        SendLineByte(kEot);
      SetPollState(1);
    } else if (printers && w4 == kSelect) {
      if (!printerReady || replayActive) {
        SendLineByte(kNak);
      } else {
        SendLineByte(kAck);
        printerSelected_ = true;
      }
    } else if (printers && w4 == kPoll) {
      lineIdle = false;
      SendLineByte(kEot);
      // The printer's poll does not replace a state of 1 or 2, and a poll for another address only
      // lifts -1 to 0.
      if (pollState != 1 && pollState != 2) SetPollState(2);
    } else if (w4 == kPoll && pollState == -1) {
      SetPollState(0);
    }
    // Every poll counts, whoever it addresses: PeriodicNotify measures the line's silence from
    // here.
    if (w4 == kPoll) lastPollTime_ = GetTickCount();
    return;
  }
  if (Is(c, kAck)) {
    SendLineByte(kEot);
    // The transmission is cleared only once it is acknowledged. A NAK just resets outputPending
    // below, so the data is still there for the next poll.
    if (outputPending == 1) {
      screen.Transmit().Clear();
      SetKeyboardUnlocked(true);
      if (TypeAhead && hostOnDisplayPage) ReplayTypeAhead();
    }
    outputPending = 0;
    DrawTransmissionLine();
    return;
  }
  // EOT, two NULs and BEL declare the line idle, after which FilterKey unlocks the keyboard at the
  // next key.
  if (c == kBel && Is(w2, kEot) && w3 == 0 && w4 == 0) {
    lineIdle = true;
    SetPollState(-1);
    return;
  }
  if (Is(c, kNak)) outputPending = 0;
}

bool T27EmEx::AnySelection() const {
  return terminalSelected_ || terminalFastSelected_ || groupSelected_ || broadcastSelected_ || printerSelected_ ||
         printerFastSelected_;
}

// Ends the reception and the receive error too, not just the selections.
void T27EmEx::ClearSelection() {
  receiving = false;
  receiveError = false;
  terminalSelected_ = terminalFastSelected_ = groupSelected_ = broadcastSelected_ = false;
  printerSelected_ = printerFastSelected_ = false;
}

void T27EmEx::CheckBlock(char16_t check) {
  const auto address = TerminalAddressPair();
  const bool toTerminal = lineWindow_[1] == static_cast<uint8_t>(address[0]) &&
                          lineWindow_[2] == static_cast<uint8_t>(address[1]);
  if (printerBlock_) {
    CheckPrinterBlock(static_cast<uint8_t>(check) != blockCheck_);
    return;
  }
  if (!toTerminal) {
    ClearSelection();
    lineWindow_.fill(0);
    return;
  }
  // An EOT, plain or with bit 7, as the next unread byte shows that the host no longer waits for
  // an answer. With early fill or no data left this is not tested.
  const auto timedOut = [&] {
    if (DCOM_EarlyFill || Session().HostDataRemaining() == 0) return false;
    const uint8_t next = *Session().HostDataPosition();
    return next == kEot || next == (kEot | kHighBit);
  };
  hostTimeout = timedOut();
  receiveError = (static_cast<uint8_t>(check) != blockCheck_);
  if (DCOM_EarlyFill || !hostTimeout) {
    SendLineByte(receiveError ? kNak : kAck);
    if (receiveError) Session().Beep();
    // With early fill the text is already written, so the message ends here; a replayed block ends
    // through the ETX that ReplayNext supplies.
    if (!receiveError && DCOM_EarlyFill) EndOfMessage();
  }
  if (receiveError || hostTimeout) {
    RedrawStatusLines();
    keyboardUnlocked = true;
  }
  if (!receiveError && !DCOM_EarlyFill) {
    hostTimeout = timedOut();
    if (!hostTimeout && !bufferOverflow) {
      replayRead_ = 0;
      // While this is set FilterChar skips the line filter, so the replayed text is not taken for
      // line traffic.
      replayActive = true;
      Session().SetInputSourceHook(&T27EmEx::ReplayNext);
    }
  }
  if (hostTimeout) {
    keyboardUnlocked = true;
    ClearSelection();
  } else {
    // The receive error outlives the selections here; a key clears it in FilterKey.
    terminalSelected_ = terminalFastSelected_ = groupSelected_ = broadcastSelected_ = false;
  }
  // Emptied so that old characters cannot form a sequence with the next ones.
  lineWindow_.fill(0);
}

void T27EmEx::CheckPrinterBlock(bool error) {
  receiveError = error;
  const auto timedOut = [&] {
    if (DCOM_EarlyFill || Session().HostDataRemaining() == 0) return false;
    const uint8_t next = *Session().HostDataPosition();
    return next == kEot || next == (kEot | kHighBit);
  };
  hostTimeout = timedOut();
  if (DCOM_EarlyFill || !hostTimeout) SendLineByte(error ? kNak : kAck);
  // A disabled printer's block is still answered, but not printed.
  if (printerDisabled) {
    screen.PrinterClose();
  } else if (!error && !DCOM_EarlyFill) {
    hostTimeout = timedOut();
    if (!hostTimeout && !bufferOverflow) {
      screen.PrinterOpen();
      replayRead_ = 0;
      replayActive = true;
      // Not ready while the block prints, so LineControl answers a further select of the printer
      // with NAK.
      printerReady = false;
      Session().SetInputSourceHook(&T27EmEx::ReplayNext);
    }
  }
  if (hostTimeout) {
    screen.PrinterClose();
    ClearSelection();
  } else {
    printerSelected_ = printerFastSelected_ = false;
  }
  lineWindow_.fill(0);
  if (DCOM_EarlyFill) {
    if (printedSinceNotify > 0) printerReady = false;
    screen.PrinterClose();
    RedrawStatusLines();
  }
  // Without a replay the parser returns to the host's state here; otherwise ReplayNext does it
  // after the last character.
  if (!replayActive) {
    printerBlock_ = false;
    Session().SelectSequenceTable(kHostState);
  }
}

// The session's input hook: each call gives one character of the checked block. It is installed
// with replayRead_ at 0 and removes itself at the end.
uint16_t T27EmEx::ReplayNext(EmulSession& session) {
  auto* terminal = dynamic_cast<T27EmEx*>(session.Emulation());
  if (!terminal) return kNoReplay;
  if (terminal->replayRead_ < terminal->receiveBuffer_.size()) return terminal->receiveBuffer_[terminal->replayRead_++];
  if (terminal->printerBlock_) {
    // The printer's block printed: its one job ends with it.
    session.SetInputSourceHook(nullptr);
    terminal->receiveBuffer_.clear();
    terminal->replayActive = false;
    terminal->printerBlock_ = false;
    terminal->screen.PrinterClose();
    terminal->RedrawStatusLines();
    session.SelectSequenceTable(kHostState);
    return kNoReplay;
  }
  // The block's end: an ETX, which the parser hands to the message's end
  // after the block's last text is written; the replay then ends.
  session.SetInputSourceHook(nullptr);
  // replayActive stays set, because the ETX returned next must still pass the line filter by;
  // OnEndOfRecord clears it once the message has ended.
  terminal->receiveBuffer_.clear();
  return kEtx;
}

void T27EmEx::PeriodicNotify(int32_t, uint64_t, uint64_t) {
  if (Telnet != kPollSelect || receiving) return;
  // The unsigned difference holds when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  const uint32_t since = GetTickCount() - lastPollTime_;
  // Idle needs a poll state that was already -1 on entry, so one call cannot both end the shown
  // poll state and declare the line idle.
  if (pollState == -1 && since > kIdleAfterMs) lineIdle = true;
  if (pollState >= 0 && since > kPollShownMs) SetPollState(-1);
}

void T27EmEx::OnPrinterByte(const ControlParameters& parameters) {
  if (printerDisabled) return;
  const char16_t byte = parameters.Final();
  screen.PrinterWrite(&byte, 1);
  // CheckPrinterBlock reads this count under early fill to tell whether the block printed
  // anything.
  ++printedSinceNotify;
}

void T27EmEx::OnPrinterBlanks(const ControlParameters& parameters) {
  if (printerDisabled) return;
  const int32_t count = parameters.Number(0);
  for (int32_t i = 0; i < count; ++i) {
    const char16_t blank = u' ';
    screen.PrinterWrite(&blank, 1);
  }
  printedSinceNotify += count;
}

}  // namespace ql::t27
