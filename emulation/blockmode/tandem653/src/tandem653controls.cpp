// The host's line messages and its cursor, tab, scroll, keyboard and
// status-line controls. Positions come as characters (code - 32) or, after
// ESC "-", as 1-based numbers; cursor moves end on an unprotected position
// of a formatted page.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "hostparameters.h"
#include "tandem653/tandem653ex.h"
#include "tandem653/tandem653tables.h"

namespace ql::tandem {
namespace {

// SOH and these: the host's mode switches, and the replies of a terminal
// that the host sends back, which empty the transmit buffer.
constexpr char16_t kToBlockMode = u'B';
constexpr char16_t kToConversationalMode = u'C';
constexpr std::u16string_view kEchoedReplies = u"!#?";
// HT and ESC i outside the fields: to the next stop or row.
constexpr int32_t kTabWrap = 5;
constexpr int32_t kTabDown = 0;
// The home that also scrolls the window to the memory's origin.
constexpr int32_t kHomeToOrigin = 6;
// ESC d k: F1 to F16, and with Shift.
constexpr char16_t kFirstFunctionKey = 0x40;
constexpr char16_t kFirstShiftedFunctionKey = 0x60;
constexpr int32_t kFunctionKeys = 16;
// ESC "-" 0 ; P2 ; P3 "t": pairs of status data, at most 16.
constexpr int32_t kMostStatusPairs = 16;

}  // namespace

void Tandem653EmEx::OnHostMessage(const ControlParameters& parameters) {
  const char16_t kind = CharacterParameter(parameters, 0);
  // SOH x ETX and the block check.
  const bool endsWithBlock = parameters.sequence.size() >= 3 && parameters.sequence[2] == kEtx;
  if (endsWithBlock && (kind == kToBlockMode || kind == kToConversationalMode)) {
    if (kind == kToBlockMode && !InBlockMode()) ResetTerminal(kResetToBlock);
    if (kind == kToConversationalMode && InBlockMode()) ResetTerminal(kResetToConversational);
    if (ModeSwitchAck) Session().SendRawChar(kAck, EmulSession::kSourceAnswer);
    return;
  }
  if (kEchoedReplies.find(kind) != std::u16string_view::npos) store.Transmit().Clear();
}

void Tandem653EmEx::OnBell() { Session().Beep(); }

void Tandem653EmEx::OnBackspace() {
  store.CursorLeft(1, moveModeA, moveModeB);
  store.TabToField(-2);
  if (InBlockMode() && insertActive) store.OverwriteChar(u' ');
}

void Tandem653EmEx::OnHorizontalTab() {
  if (DefiningFields())
    store.NextField();
  else
    store.Tab(1, kTabWrap, kTabDown);
}

void Tandem653EmEx::OnBackTab() {
  if (DefiningFields())
    store.PreviousField();
  else
    store.BackTab(1, kTabWrap, kTabDown);
}

void Tandem653EmEx::OnLineFeed() {
  store.CursorDown(1, moveModeB);
  store.TabToField(1);
}

void Tandem653EmEx::OnCarriageReturn() {
  store.CarriageReturn();
  store.TabToField(1);
}

void Tandem653EmEx::OnBufferAddress(const ControlParameters& parameters) {
  store.SetBufferAddress(PositionParameter(parameters, 0), PositionParameter(parameters, 1));
}

void Tandem653EmEx::OnBufferAddressNumbers(const ControlParameters& parameters) {
  store.SetBufferAddress(parameters.Number(0) - 1, parameters.Number(1) - 1);
}

void Tandem653EmEx::OnCursorAddress(const ControlParameters& parameters) {
  store.MoveCursor(PositionParameter(parameters, 0), PositionParameter(parameters, 1), true);
  store.TabToField(1);
}

void Tandem653EmEx::OnCursorAddressNumbers(const ControlParameters& parameters) {
  store.MoveCursor(parameters.Number(0) - 1, parameters.Number(1) - 1, true);
  store.TabToField(1);
}

void Tandem653EmEx::OnCursorUp() {
  store.CursorUp(1, moveModeB);
  store.TabToField(-1);
}

void Tandem653EmEx::OnCursorRight() {
  store.CursorRight(1, moveModeA, moveModeB);
  store.TabToField(1);
}

void Tandem653EmEx::OnCursorHome() {
  if (InBlockMode())
    store.MoveCursor(0, 0, true);
  else
    store.Home(kHomeToOrigin);
  store.TabToField(1);
  store.TabToField(1);
}

void Tandem653EmEx::OnCursorHomeDown() {
  store.HomeDown();
  store.TabToField(-1);
}

void Tandem653EmEx::OnSetTab() {
  if (!protectSubmode) Session().Tabs().Set(store.CursorColumn());
}

void Tandem653EmEx::OnClearTab() {
  if (!protectSubmode) Session().Tabs().Clear(store.CursorColumn());
}

void Tandem653EmEx::OnClearAllTabs() {
  if (!protectSubmode) Session().Tabs().ClearAll();
}

void Tandem653EmEx::OnRollUp() {
  if (!InBlockMode()) store.ScrollUp(1);
}

void Tandem653EmEx::OnRollDown() {
  if (!InBlockMode()) store.ScrollDown(1);
}

void Tandem653EmEx::OnPageBack() {
  if (!InBlockMode()) store.PageBack();
}

void Tandem653EmEx::OnPageForward() {
  if (!InBlockMode()) store.PageForward();
}

void Tandem653EmEx::OnPrintWindow() { store.PrintWindow(); }

void Tandem653EmEx::OnUnlockKeyboard() { UnlockKeyboard(); }

void Tandem653EmEx::OnLockKeyboard() { LockKeyboard(); }

// The message of a function key, without locking the keyboard; another
// character gives the message without a function code.
void Tandem653EmEx::OnSimulateFunctionKey(const ControlParameters& parameters) {
  const char16_t k = CharacterParameter(parameters, 0);
  if (k >= kFirstFunctionKey && k < kFirstFunctionKey + kFunctionKeys)
    SendFunctionKey(kKeyF1 + (k - kFirstFunctionKey));
  else if (k >= kFirstShiftedFunctionKey && k < kFirstShiftedFunctionKey + kFunctionKeys)
    SendFunctionKey(kKeyShiftF1 + (k - kFirstShiftedFunctionKey));
  else
    SendFunctionCode(0);
}

void Tandem653EmEx::OnStatusMessage(const ControlParameters& parameters) {
  WriteStatusMessage(TextParameter(parameters, 0));
}

// The status data of ESC "-" 0 ; P2 ; P3 "t" is read and dropped.
void Tandem653EmEx::OnDropStatusData(const ControlParameters& parameters) {
  if (parameters.Number(0) != 0) return;
  const int32_t pairs = std::clamp(parameters.Number(2) - parameters.Number(1) + 1, 0, kMostStatusPairs);
  hostCharsToDrop += 2 * pairs;
  if (pairs > 0) FilterEveryChar();
}

}  // namespace ql::tandem
