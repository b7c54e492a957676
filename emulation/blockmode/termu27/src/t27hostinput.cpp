// Each host character before the parser: the window the host writes
// through, the keyboard the host's data unlocks, the TD830-NDL's codes.
#include "api/displaymessages.h"
#include "emulbase/emulsession.h"
#include "t27store/ndltable.h"
#include "termu27/t27emex.h"
#include "termu27/t27sequences.h"

namespace ql::t27 {
namespace {

constexpr int32_t kDropCharacter = -1;
// The attribute cells' controls (SO, SI, ETB, CAN, EM, SUB) on their own:
// in the host's state each is a control function whose handler takes the
// filter's steps itself.
constexpr char16_t kPassedControls[] = {u'\x0E', u'\x0F', u'\x17', u'\x18', u'\x19', u'\x1A'};
constexpr char16_t kEtx = u'\x03';
constexpr char16_t kSoh = u'\x01';
constexpr char16_t kEot = u'\x04';
constexpr char16_t kEsc = u'\x1b';
constexpr char16_t kGs = u'\x1d';
// A LINC header: GS NUL and the 34 characters after the NUL; the first of
// them passes an EOT, the 24th an SOH marks the header's end.
constexpr int32_t kLincHeaderLength = 34;
constexpr int32_t kLincFirstAfterNul = 33;
constexpr int32_t kLincEndMarkAt = 10;
// The keyboard states the kernel is told of.
constexpr int32_t kKernelKeyboardLocked = 2;
constexpr int32_t kKernelKeyboardFree = 0;

// A character of the line's code in the TD830-NDL personality: from a
// hook, the host, the queue or a replay.
bool Translated(int32_t personality, int32_t source) {
  return personality == T27Properties::kTd830Ndl && source >= EmulSession::kInputFromHook && source <= 6;
}

}  // namespace

int32_t T27EmEx::FilterChar(char16_t character, int32_t source) {
  DrawOwedStatusRows();
  // Its function may change what the passed characters after it note.
  passedHostCharacterNoted_ = false;
  RefreshFilterPasses();
  if (Telnet == kPollSelect && !replayActive) {
    const int32_t passed = FilterLineChar(character, source);
    if (passed < 0) return passed;
    character = static_cast<char16_t>(passed);
  }
  const bool hostState = Session().CurrentSequenceTable() == kHostState;
  if (hostState && Telnet == kTelnetProtocol && PersonalityInForce() != kT27) {
    const int32_t passed = FilterLinc(character);
    if (passed < 0) return passed;
    character = static_cast<char16_t>(passed);
  }
  if (Translated(PersonalityInForce(), source) && character <= 0xFF &&
      (!hostState || (Telnet == kTelnetProtocol && PersonalityInForce() == kTd830Ndl)))
    character = NdlFromHost(static_cast<uint8_t>(character));
  if (!hostState) return character;
  // ETX ends the message: the parser's table sends it to the handler of
  // the message's end once the text before it is written.
  if (character == kEtx) return character;

  // An EOT the parser takes alone clears the page and draws the status
  // rows just after (nothing reads the display between): a block it
  // begins draws them once, there.
  clearStartsBlock_ = character == kEot && !Session().CollectingSequence();
  NoteHostCharacter(source);
  clearStartsBlock_ = false;
  return character == 0 ? kDropCharacter : character;
}

void T27EmEx::NotePassedHostCharacter() {
  if (!filterPassesInstalled_ || Session().CurrentSequenceTable() != kHostState) return;
  // The passed characters' functions (text and attribute cells) change
  // nothing the note reads or writes: after one from the host, the next
  // from the host finds its steps taken.
  const int32_t source = Session().InputKind();
  const bool fromHost = source == EmulSession::kInputFromHost && !replayActive;
  if (fromHost && passedHostCharacterNoted_) return;
  NoteHostCharacter(source);
  passedHostCharacterNoted_ = fromHost;
}

void T27EmEx::NotePassedEscape() {
  if (escapeNotedEarly_) {
    escapeNotedEarly_ = false;
    return;
  }
  if (!filterPassesInstalled_ || Session().CurrentSequenceTable() != kHostState) return;
  TakeEscapeSteps(Session().InputKind());
}

void T27EmEx::TakeEscapeSteps(int32_t source) {
  DrawOwedStatusRows();
  passedHostCharacterNoted_ = false;
  RefreshFilterPasses();
  NoteHostCharacter(source);
}

void T27EmEx::NoteHostCharacter(int32_t source) {
  // The host page's window takes the writes at its buffer address; once it
  // does, the next characters find it so.
  hostOnDisplayPage = displayPage == hostPage;
  const int32_t slot = hostOnDisplayPage ? kDisplayWindow : kHostWindow;
  const BlockWindow* current = CurrentWindow();
  if (screen.CurrentWindowIndex() != slot || !current || current->WriteAtCursor() ||
      current->HostOnDisplay() != hostOnDisplayPage) {
    screen.SelectWindow(slot);
    screen.ClearKeyboardWindow(slot);
    screen.SetHostOnDisplay(hostOnDisplayPage);
  }
  if (T27PageState* state = PageState(hostPage)) state->received = true;
  if (source == EmulSession::kInputFromHost || replayActive) {
    const bool wasDenied = resizeDenied != 0;
    resizeDenied = 0;
    if (Telnet == kTelnetProtocol && !receiving) StartReceiving();
    SetKeyboardUnlocked(!receiving && !screen.Transmit().HasData());
    if (wasDenied) RedrawStatusLines();
  }
}

void T27Em::RefreshFilterPasses() {
  const bool wanted = started_ && Telnet == kTelnetProtocol && PersonalityInForce() == kT27;
  if (wanted == filterPassesInstalled_) return;
  filterPassesInstalled_ = wanted;
  if (!wanted) {
    Session().SetFilterPassTable(nullptr);
    return;
  }
  // The host state's text characters but the controls: every other
  // control function's first character still meets the filter, so the
  // host's window is chosen before the function acts. The attribute
  // cells' controls choose it in their handlers, and so does every
  // sequence that begins with ESC (NotePassedEscape). In the other states
  // the filter's steps for ESC change nothing: those states are entered
  // through handlers that took them, and nothing there notes a host
  // character.
  const ql::PrintableTable* text = Session().PrintableTable(kHostState);
  for (size_t c = 0; c < filterPasses_.size(); ++c) filterPasses_[c] = text && c >= 0x20 && (*text)[c];
  for (char16_t control : kPassedControls) filterPasses_[control] = 1;
  filterPasses_[kEsc] = 1;
  Session().SetFilterPassTable(&filterPasses_);
}

// The kernel hears of a change of the state, not of every character.
void T27Em::SetKeyboardUnlocked(bool unlocked) {
  const bool wasUnlocked = keyboardUnlocked;
  keyboardUnlocked = unlocked;
  if (unlocked == wasUnlocked) return;
  const int32_t now = unlocked ? kKernelKeyboardFree : kKernelKeyboardLocked;
  const int32_t before = wasUnlocked ? kKernelKeyboardFree : kKernelKeyboardLocked;
  Session().KernelMessage(kDispMsgKeyboardState, 0, static_cast<LPARAM>(before) << 16 | now);
}

int32_t T27EmEx::FilterLinc(char16_t c) {
  if (lincSkip_ >= 0) {
    const int32_t at = lincSkip_--;
    lincPrevious_ = 0;
    if (at == kLincFirstAfterNul && c == kEot) return c;
    if (at == kLincEndMarkAt && c == kSoh) lincEnd_ = true;
    return kDropCharacter;
  }
  if (lincPrevious_ == kGs) {
    lincPrevious_ = 0;
    if (c == 0) {
      if (HostPageInForms()) ResetFormsMode();
      // The NUL is the header's first character skipped.
      lincSkip_ = kLincHeaderLength - 1;
      return kDropCharacter;
    }
    Session().QueueInputChar(c);
    return kGs;
  }
  if (c == kGs) {
    lincPrevious_ = kGs;
    return kDropCharacter;
  }
  if (lincPrevious_ == kEsc && (c == 0 || c == kEsc)) {
    Session().AbortSequence();
    lincPrevious_ = 0;
    return kDropCharacter;
  }
  lincPrevious_ = c;
  return c;
}

void T27EmEx::StartReceiving() {
  receiving = true;
  keyboardUnlocked = false;
  if (BlockWindow* window = CurrentWindow())
    window->SetBufferAddressClamped(window->CursorMemoryRow(), window->CursorColumn());
  receivedPage = hostPage;
  // The view's update is asked for here all the same: the kernel does
  // nothing with it, and the terminal window takes the display only after
  // the host's data, by when the clear has drawn the rows.
  if (clearStartsBlock_)
    statusRowsOwed_ = true;
  else
    RedrawStatusLines();
  screen.UpdateView();
}

void T27EmEx::DrawOwedStatusRows() {
  if (!statusRowsOwed_) return;
  statusRowsOwed_ = false;
  RedrawStatusLines();
}

void T27EmEx::EndOfMessage() {
  // The display window is repainted whole at the end when the host writes
  // to it (below): a band the host's cursor moves before that is not
  // scrolled on the display first. A transmission or a LINC header's end
  // may change pages: they keep the scroll.
  BlockWindow* shown = screen.Window(kDisplayWindow);
  const bool repaintAhead = ShowsHostBlocks() && !transmitMark && !lincEnd_ && shown && shown == CurrentWindow();
  const bool wasAhead = repaintAhead && shown->SetWholeRepaintAhead(true);
  for (size_t page = 1; page < pages.size(); ++page) {
    if (!pages[page].received) continue;
    pages[page].received = false;
    if (static_cast<int32_t>(page) != CurrentPage()) continue;
    if (ETX_Displayable && !HostPageInForms()) {
      if (ETX_Advance)
        screen.WriteChar(kEndOfTextMarker, columnWrapMode, CursorWrap ? kHostWrapKind : kWrapStop);
      else
        screen.WriteCharAt(kEndOfTextMarker, screen.BufferPosition());
    }
    if (!handler33Mark)
      HostCursorToHostPage();
    else if (HostPageInForms()) {
      screen.TabToField(1);
      SaveBufferAddress();
    }
  }
  if (repaintAhead) shown->SetWholeRepaintAhead(wasAhead);
  handler33Mark = false;
  receiving = false;
  if (transmitMark) {
    // ESC ( asked for the page: it is sent from the display page, which
    // the host's writes then follow.
    transmitMark = false;
    SelectHostPage(displayPage);
    BuildTransmission(1);
    SelectHostPage(hostPage);
  }
  if (lincEnd_) {
    // After a LINC header the host's text starts on a fresh row.
    lincEnd_ = false;
    EraseToLineEnd();
    screen.CarriageReturn();
    screen.AdvanceBufferRow(1, rowWrapMode);
    screen.TabToField(1);
    EraseToLineEnd();
    HostCursorToHostPage();
  }
  // The display follows the host's blocks: the page the host wrote is
  // shown whole, fields or none (while the display is synchronised the
  // host's writes reach the display only here).
  if (ShowsHostBlocks()) screen.ShowWindow(kDisplayWindow, true);
  SetKeyboardUnlocked(true);
  if (TypeAhead) ReplayTypeAhead();
  RedrawStatusLines();
}

void T27EmEx::OnEndOfRecord() {
  EndOfMessage();
  replayActive = false;
}

}  // namespace ql::t27
