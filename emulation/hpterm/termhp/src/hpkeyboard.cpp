// The keyboard in HP mode: what the filter does with every key before the
// base sends its string (the message line, the locks, caps lock, the
// margin bell), and the action of each key, on the screen itself while
// the transmit-functions strap is off.
#include <algorithm>
#include <string>

#include "api/eventflags.h"
#include "emulbase/emulsession.h"
#include "platform/ticks.h"
#include "framework/controlchars.h"
#include "termhp/hpemex.h"

namespace ql::termhp {
namespace {

// How far from the right edge the margin bell rings.
constexpr int32_t kMarginBellDistance = 9;

// The type-ahead queue's defaults and bounds, and the flags of a key that
// goes through the key path again.
constexpr size_t kDefaultTypeAheadSize = 100;
constexpr int32_t kLongestTypeAheadDelay = 10000;
constexpr uint32_t kReplayFlags = 5;
constexpr uint32_t kMessageBoxStyle = 513;

// The typed characters caps lock raises ("a" to "}") and swallows.
bool Raised(char16_t c) { return c >= u'a' && c <= u'}'; }
bool Swallowed(char16_t c) { return c == u'`' || c == u'~'; }

}  // namespace

bool HPEmEx::FilterKey(PcKeyEvent& event, int32_t key) {
  if (key <= 0 && event.character == kNoCharacter) return false;
  if (vtMode_ == kHpMode && key == kKeyClearTypeAhead) {
    ClearTypeAhead();
    return true;
  }
  if (messageShown_) {
    if (key == kKeyReturn)
      ClearMessageLine();
    else
      Session().Beep();
    return true;
  }
  if (vtMode_ != kHpMode) {
    // The resets act in every mode; ESC [ 2 h keeps the other keys; f1-f8
    // send the user keys' strings at once.
    if (key == kKeySoftReset || key == kKeyHardReset) return HpKeyAction(key), true;
    if (vt_.keyboardLocked) return true;
    if (key >= kKeyF1 && key <= kKeyF8) {
      TransmitFunctionKey(key - kKeyF1);
      return true;
    }
    return false;
  }
  if (KeyboardHeld() && !releasePending_) {
    // Only the resets get through a locked keyboard; the other keys wait
    // with type-ahead, but not those a replayed key would add.
    if (key == kKeySoftReset)
      SoftReset();
    else if (key == kKeyHardReset)
      HardReset();
    else if (key == kKeyF1 + 1 && labelMode_ == kLabelsSystem && currentMenu_ == kDeviceModesMenu)
      // RECORD MODE, which locked the keyboard, switched off again.
      SoftkeyPress(2);
    else if (!typeAhead_.Allocated())
      Session().Beep();
    else if (!replaying_)
      QueueKey(event, key);
    return true;
  }
  if (typeAhead_.Count() > 0 && !replaying_) {
    QueueKey(event, key);
    return true;
  }
  if (key <= 0 && ModifyAll == 0 && LineModify == 0 && memory_.Allocated() &&
      memory_.StartColumn(CursorLine()) == 0)
    memory_.SetStartColumn(CursorLine(), static_cast<uint8_t>(cursorColumn_ + 1));
  const bool handled = HpKeyAction(key);
  if (!handled && key <= 0 && CapsLocked) {
    if (Swallowed(event.character)) return true;
    if (Raised(event.character)) event.character = static_cast<uint16_t>(event.character - 0x20);
  }
  const bool typedLocally = Remote == 0 || Block != 0 || LineModify != 0;
  if (MarginBell && key <= 0 && typedLocally && cursorColumn_ == memory_.Columns() - kMarginBellDistance)
    Session().Beep();
  return handled;
}

bool HPEmEx::HpKeyAction(int32_t key) {
  using Action = bool (*)(HPEmEx& terminal);
  struct KeyAction {
    int32_t key;
    Action action;
  };
  // The keys acted on the screen while the transmit-functions strap is off;
  // with it on the base sends their sequences.
  static constexpr KeyAction kLocalKeys[] = {
      {kKeyShiftTab, [](HPEmEx& t) { return t.BackTabKey(); }},
      {kKeyClearLine, [](HPEmEx& t) { return t.ClearLine(), true; }},
      {kKeyClearDisplay, [](HPEmEx& t) { return t.ClearDisplay(), true; }},
      {kKeyInsertLine, [](HPEmEx& t) { return t.OnInsertLine(), true; }},
      {kKeyDeleteLine, [](HPEmEx& t) { return t.OnDeleteLine(), true; }},
      {kKeyInsertChar, [](HPEmEx& t) { return t.ToggleInsertMode(), true; }},
      {kKeyDeleteChar, [](HPEmEx& t) { return t.DeleteCharacter(), true; }},
      {kKeyHome, [](HPEmEx& t) { return t.OnHomeUp(), true; }},
      {kKeyHomeEnd, [](HPEmEx& t) { return t.HomeDown(), true; }},
      {kKeyPrev, [](HPEmEx& t) { return t.PreviousPage(), true; }},
      {kKeyNext, [](HPEmEx& t) { return t.NextPage(), true; }},
      {kKeyUp, [](HPEmEx& t) { return t.CursorUp(), true; }},
      {kKeyDown, [](HPEmEx& t) { return t.CursorDown(), true; }},
      {kKeyLeft, [](HPEmEx& t) { return t.CursorLeft(), true; }},
      {kKeyRight, [](HPEmEx& t) { return t.CursorRight(), true; }},
      {kKeyScrollUp, [](HPEmEx& t) { return t.RollUp(), true; }},
      {kKeyScrollDown, [](HPEmEx& t) { return t.RollDown(), true; }},
  };
  // The keys that act alike with the strap on or off; the answer tells
  // whether the base's string is kept back.
  static constexpr KeyAction kKeys[] = {
      {0, [](HPEmEx&) { return false; }},
      {kKeyReturn, [](HPEmEx& t) { return t.ReturnKey(); }},
      {kKeyLeftEnter, [](HPEmEx& t) { return t.EnterKey(); }},
      {kKeyRightEnter, [](HPEmEx& t) { return t.enterActsAsSelect_ ? t.SelectKey() : t.EnterKey(); }},
      {kKeySelect, [](HPEmEx& t) { return t.SelectKey(); }},
      {kKeyTab, [](HPEmEx& t) { return t.TabKey(); }},
      {kKeyNumpadTab, [](HPEmEx& t) { return t.NumpadTabKey(); }},
      {kKeyBreak, [](HPEmEx& t) { return t.Session().SendBreak(0, 0), false; }},
      {kKeySoftReset, [](HPEmEx& t) { return t.SoftReset(), false; }},
      {kKeyHardReset, [](HPEmEx& t) { return t.HardReset(), false; }},
      {kKeyStop, [](HPEmEx& t) { return t.ToggleHold(), false; }},
      {kKeyMenu, [](HPEmEx& t) { return t.LabelKey(kKeyMenu), false; }},
      {kKeySystem, [](HPEmEx& t) { return t.LabelKey(kKeySystem), false; }},
      {kKeyUser, [](HPEmEx& t) { return t.LabelKey(kKeyUser), false; }},
      {kKeyF1, [](HPEmEx& t) { return t.SoftkeyPress(1), false; }},
      {kKeyF1 + 1, [](HPEmEx& t) { return t.SoftkeyPress(2), false; }},
      {kKeyF1 + 2, [](HPEmEx& t) { return t.SoftkeyPress(3), false; }},
      {kKeyF1 + 3, [](HPEmEx& t) { return t.SoftkeyPress(4), false; }},
      {kKeyF1 + 4, [](HPEmEx& t) { return t.SoftkeyPress(5), false; }},
      {kKeyF1 + 5, [](HPEmEx& t) { return t.SoftkeyPress(6), false; }},
      {kKeyF1 + 6, [](HPEmEx& t) { return t.SoftkeyPress(7), false; }},
      {kKeyF8, [](HPEmEx& t) { return t.SoftkeyPress(8), false; }},
      {kKeyEsc, [](HPEmEx&) { return false; }},
      {kKeyDel, [](HPEmEx&) { return false; }},
      {kKeyBackspace, [](HPEmEx&) { return false; }},
  };
  for (const KeyAction& entry : kKeys)
    if (entry.key == std::max(key, 0)) return entry.action(*this);
  if (XmitFnctn != 0) return false;
  for (const KeyAction& entry : kLocalKeys)
    if (entry.key == key) {
      // Text typed before the key lands first.
      Session().TakeQueuedInput();
      const bool handled = entry.action(*this);
      DrawCursorIndicator();
      return handled;
    }
  // Keys without a local action do nothing.
  return true;
}

// ---- the keys' actions -------------------------------------------------------------------

bool HPEmEx::ReturnKey() {
  if (ReturnIsEnter != 0 && Remote != 0) return EnterKey();
  // The host's finished message on the label rows, when the host let
  // Return clear it.
  if (hostMessage_.active && hostMessage_.remaining == 0 && hostMessage_.returnClears) {
    EndHostMessage();
    return true;
  }
  // In the modify modes Return sends the line it ends.
  if (LineModify != 0 || ModifyAll != 0) {
    RaiseRequest(kBlockTransmissionRequest, kModifyClass, 0, true);
    return true;
  }
  // A Return typed ahead ends a line the host answers: the keyboard waits
  // for its prompt again.
  if (Block == 0 && replaying_ && handshakeState_ == kNoHandshake) {
    handshakeState_ = kPromptHandshake;
    NoteHandshake();
  }
  return false;
}

bool HPEmEx::EnterKey() {
  if (Remote != 0) {
    RequestEnter();
    return true;
  }
  ShowMessageLine(u"Source = Destination");
  return true;
}

bool HPEmEx::SelectKey() {
  if (Remote != 0) {
    const bool page = Block != 0 && LinePage == kPageTransmissions;
    RaiseRequest(kSelectRequest, page ? kBlockClass : kReportClass, 0, true);
  }
  return false;
}

bool HPEmEx::TabKey() {
  if (!TabIsSpaces) return false;
  if (Format != 0) {
    NextField();
    return true;
  }
  const int32_t stop = Session().Tabs().NextCircular(1, cursorColumn_, rightMargin_ + 1);
  if (stop <= cursorColumn_) {
    Session().Beep();
    return true;
  }
  const std::u16string spaces(static_cast<size_t>(stop - cursorColumn_), u' ');
  Session().SendChars(spaces.data(), spaces.size(), EmulSession::kSourceKeyString);
  return true;
}

bool HPEmEx::BackTabKey() {
  Session().TakeQueuedInput();
  if (!TabIsSpaces) {
    BackTab();
    return true;
  }
  if (Format != 0) {
    PreviousField();
    return true;
  }
  const int32_t stop = Session().Tabs().NextCircular(-1, cursorColumn_, cursorColumn_ + 1);
  if (stop < 0) {
    Session().Beep();
    return true;
  }
  const std::u16string backspaces(static_cast<size_t>(cursorColumn_ - stop), kBs);
  Session().SendChars(backspaces.data(), backspaces.size(), EmulSession::kSourceKeyString);
  return true;
}

bool HPEmEx::NumpadTabKey() {
  // The numeric pad's Tab acts as the key it stands for: Tab, Return or
  // ENTER.
  const int32_t configured = cfgNPTabDef == kKeyNumpadTab ? kKeyTab : cfgNPTabDef;
  if (HpKeyAction(configured)) return true;
  if (configured == kKeyReturn) Session().SendChar(kCr, EmulSession::kSourceKeyString);
  if (configured == kKeyTab) Session().SendChar(kHt, EmulSession::kSourceKeyString);
  return true;
}

// Holding the screen pauses the kernel's session, so that host data waits
// in the comms link, in its order, until the release.
void HPEmEx::ToggleHold() {
  screenHeld_ = !screenHeld_;
  kernel_.Call(kernel_.ExpPauseSession, 0, uint64_t{0});
  if (screenHeld_) return;
  PlaceCursor(cursorRow_, cursorColumn_);
  DrawCursorIndicator();
}

// ---- type-ahead -------------------------------------------------------------------------------

void HPEmEx::OnKeyboardUnlock() {
  if (typeAhead_.Count() > 0) releasePending_ = true;
  SetKeyboardLocked(false);
}

void HPEmEx::PeriodicNotify(int32_t, uint64_t, uint64_t) { DrainTypeAhead(); }

void HPEmEx::QueueKey(const PcKeyEvent& event, int32_t key) {
  PcKeyEvent kept = event;
  kept.emulationKey = static_cast<int16_t>(std::max(key, 0));
  if (!typeAhead_.Push(kept)) Session().Beep();
}

void HPEm::SetTypeAhead(bool on) {
  if (on != typeAhead_.Allocated()) {
    if (on) {
      TypeAheadDelay = std::clamp(TypeAheadDelay, 0, kLongestTypeAheadDelay);
      const size_t size = TypeAheadSize > 0 ? static_cast<size_t>(TypeAheadSize) : kDefaultTypeAheadSize;
      if (!typeAhead_.Allocate(size))
        Session().QueryUser(u"Insufficient memory available for the type-ahead facility.",
                            u"Initializing HP Series Emulation", kMessageBoxStyle);
    } else {
      typeAhead_.Free();
    }
    ClearTypeAhead();
    if (started_) Session().EventEnable(kEventFlagPeriodicNotify, typeAhead_.Allocated() ? 1 : 0);
  }
  TypeAhead = typeAhead_.Allocated();
}

void HPEm::ClearTypeAhead() {
  typeAhead_.Clear(GetTickCount());
  replaying_ = false;
}

void HPEm::DrainTypeAhead() {
  if (typeAhead_.Count() == 0) {
    releasePending_ = false;
    return;
  }
  if (!releasePending_ && (KeyboardHeld() || messageShown_)) return;
  const uint32_t now = GetTickCount();
  if (now - typeAhead_.LastReplay() < static_cast<uint32_t>(TypeAheadDelay)) return;
  const PcKeyEvent event = typeAhead_.Pop();
  replaying_ = true;
  Session().KeybPress(event, kReplayFlags);
  replaying_ = false;
  typeAhead_.NoteReplay(GetTickCount());
  if (releasePending_) {
    // The host's release holds for the first key; a lock the key itself
    // brought back stays.
    releasePending_ = false;
    keyboardLocked_ = false;
    NoteHandshake();
  }
}

void HPEmEx::ToggleInsertMode() {
  if (insertWrap_)
    SetInsertModes(false, false);
  else
    SetInsertModes(Insert == 0, false);
}

}  // namespace ql::termhp
