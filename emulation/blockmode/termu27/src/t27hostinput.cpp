// Each host character before the parser: the window the host writes
// through, the keyboard the host's data unlocks, the TD830-NDL's codes.
#include "api/displaymessages.h"
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "t27store/ndltable.h"
#include "termu27/t27emex.h"
#include "termu27/t27sequences.h"

namespace ql::t27 {
namespace {

constexpr int32_t kDropCharacter = -1;
constexpr char16_t kEtx = u'\x03';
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
  if (Telnet == kPollSelect && !replayActive) {
    const int32_t passed = FilterLineChar(character, source);
    if (passed < 0) return passed;
    character = static_cast<char16_t>(passed);
  }
  if (Translated(PersonalityInForce(), source) && character <= 0xFF)
    character = NdlFromHost(static_cast<uint8_t>(character));
  if (Session().CurrentSequenceTable() != kHostState) return character;
  // ETX ends the message: the parser's table sends it to the handler of
  // the message's end once the text before it is written.
  if (character == kEtx) return character;

  hostOnDisplayPage = displayPage == hostPage;
  const int32_t slot = hostOnDisplayPage ? kDisplayWindow : kHostWindow;
  screen.SelectWindow(slot);
  screen.ClearKeyboardWindow(slot);
  screen.SetHostOnDisplay(hostOnDisplayPage);
  if (T27PageState* state = PageState(hostPage)) state->received = true;
  if (source == EmulSession::kInputFromHost || replayActive) {
    const bool wasDenied = resizeDenied != 0;
    resizeDenied = 0;
    if (Telnet == kTelnetProtocol && !receiving) StartReceiving();
    const bool wasUnlocked = keyboardUnlocked;
    keyboardUnlocked = !receiving && !screen.Transmit().HasData();
    const int32_t now = keyboardUnlocked ? kKernelKeyboardFree : kKernelKeyboardLocked;
    const int32_t before = wasUnlocked ? kKernelKeyboardFree : kKernelKeyboardLocked;
    Session().KernelMessage(kDispMsgKeyboardState, 0, static_cast<LPARAM>(before) << 16 | now);
    if (wasDenied) RedrawStatusLines();
  }
  return character == 0 ? kDropCharacter : character;
}

void T27EmEx::StartReceiving() {
  receiving = true;
  keyboardUnlocked = false;
  if (BlockWindow* window = CurrentWindow())
    window->SetBufferAddressClamped(window->CursorMemoryRow(), window->CursorColumn());
  receivedPage = hostPage;
  RedrawStatusLines();
  Session().KernelMessage(kKernelMsgViewUpdate, 0, 0);
}

void T27EmEx::EndOfMessage() {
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
  handler33Mark = false;
  receiving = false;
  transmitMark = false;
  // The display follows the host's blocks: the page the host wrote is
  // shown whole, fields or none (while the display is synchronised the
  // host's writes reach the display only here).
  if (hostOnDisplayPage && BlockTimeout != 0 && SyncedDisplayUpdate) screen.ShowWindow(kDisplayWindow, true);
  keyboardUnlocked = true;
  RedrawStatusLines();
}

void T27EmEx::OnEndOfRecord() {
  EndOfMessage();
  replayActive = false;
}

}  // namespace ql::t27
