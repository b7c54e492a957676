// The terminal object: construction, the resets, load and save, the
// settings and what applying them does, the width of the display and the
// keyboard locks.
#include "termhp/hpem.h"

#include <algorithm>
#include <new>

#include "api/moduleexports.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "framework/controlchars.h"
#include "text/utf16.h"
#include "termhp/hpsequences.h"

namespace ql::termhp {
namespace {

// The longest part of an unrecognised sequence the message line shows.
constexpr int32_t kReportedCharacters = 64;

// An unrecognised sequence of HP mode on the message line, with the
// characters that made it (controls shown as display functions show them).
void ReportUnrecognised(EmulSession& session, const char16_t* characters, int32_t count) {
  auto* terminal = dynamic_cast<HPEm*>(session.Emulation());
  if (!terminal) return;
  std::u16string text = u"Command sequence not recognised";
  if (count > 0) {
    text += u": ";
    const TEmCharMap& symbols = *terminal->CharMaps()[kDisplayFunctionsMap];
    for (int32_t i = 0; i < std::min(count, kReportedCharacters); ++i)
      text += characters[i] < 0x20 ? static_cast<char16_t>(symbols.Map(characters[i])) : characters[i];
  }
  terminal->ShowMessageLine(text);
}

// The Return key's string from its two keyboard defaults: up to the first
// that is 0 or a blank, CR when that is the first.
std::u16string ReturnString(int32_t first, int32_t second) {
  const auto ends = [](int32_t c) { return c == 0 || c == u' ' || c < 0 || c > 0xFFFF; };
  if (ends(first)) return u"\r";
  std::u16string text(1, static_cast<char16_t>(first));
  if (!ends(second)) text += static_cast<char16_t>(second);
  return text;
}

}  // namespace

HPEm::HPEm(EmulSession& session)
    : EmulWrapperBase(session), kernel_(session.Kernel()), screen_(kernel_, kScreenRows, 80) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  keyStrings_[kHpModeKeys].strings = hpModeKeys_;
  statusLine_.Place(kStatusLineRow, screenColumns_);
  configured_.Take();
}

HPEm::~HPEm() = default;

// ---- resets ------------------------------------------------------------------------

void HPEm::Reset(uint64_t, uint64_t, uint64_t) {
  screen_.SetCursorDetails(cursorShape_);
  HardReset();
}

void HPEm::ClearScreen(uint64_t, uint64_t, uint64_t) {
  HomeUp();
  ClearDisplay();
}

void HPEm::Notify(int32_t type) {
  if (type == kEmNotifyPrintJobClosed || type == kEmNotifyPrinterReleased) PrinterGone();
}

void HPEm::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) {
  THpProperties::SetDefaults(-1);
  configured_.Take();
  Reset(value1, value2, value3);
}

void HPEm::ResetRunTimeState() {
  userKeys_ = DefaultUserKeys();
  cfgReturnDef1 = 13;
  cfgReturnDef2 = 0;
  cfgNPTabDef = 7;
  Format = LineModify = ModifyAll = Block = SmoothScroll = DisplayFns = AutoLF = Insert = Record = 0;
  LogBottom = LogTop = 0;
  XmitFnctn = EscXfer = ReturnIsEnter = 0;
  LinePage = kLineTransmissions;
  LocalEcho = SendCursorPosn = AutoKbdLock = InhEOLWrap = CapsLocked = MarginBell = false;
  InhHndShk = InhDC2 = Spow = false;
  insertWrap_ = false;
  addressCapture_ = false;
  labelMode_ = kLabelsSystem;
  Remote = 1;
  EnqACK = 1;
  BlockTerm = 30;
  FieldSep = 31;
  StartCol = 1;
  DisplayWidth = 80;
}

void HPEm::SoftReset() {
  Session().Beep();
  keyboardLocked_ = false;
  ClearRequests();
  promptSeen_ = true;
  Session().SetNextCharHook(nullptr);
  hostTransfer_.Cancel();
  hostMessage_.active = false;
  hostMessage_.remaining = 0;
  SendReply(std::u16string(1, kDc1));
  ClearMessageLine();
  SetDisplayFunctions(false);
  // Record mode ends without a completion code.
  EndRecordMode(false);
  NoteHandshake();
  ClearTypeAhead();
}

void HPEm::HardReset() {
  LeaveVtMode();
  shiftState_ &= ~kShiftCapsLock;
  SoftReset();
  // The operator's way back to the host after the host set local mode.
  if (Remote == 0) SwitchMode(Mode::kRemote, true);
  if (!displayEnabled_) SetDisplayEnabled(true);
  LogBottom = LogTop = 0;
  ApplyLogging();
  Format = 0;
  SmoothScroll = ModifyAll = LineModify = 0;
  SetInsertModes(false, false);
  SetMemoryLock(false);
  leftMargin_ = 0;
  rightMargin_ = std::max(memory_.Columns(), 1) - 1;
  formFeedToPrinter_ = false;
  ClearScreen(0, 0, 0);
  userKeys_ = DefaultUserKeys();
  RestorePowerOnSettings();
  ApplySettings();
  AutoKbdLock = false;
  SendCursorPosn = false;
  addressCapture_ = false;
  labelMode_ = kLabelsSystem;
  currentMenu_ = kSystemMenu;
  DrawLabels();
}

void HPEm::RestorePowerOnSettings() {
  const auto restore = [this](auto& member) { member = configured_.Value(member); };
  restore(UserTermID);
  restore(FieldSep);
  restore(BlockTerm);
  restore(LocalEcho);
  restore(XmitFnctn);
  restore(InhHndShk);
  restore(CapsLocked);
  restore(Spow);
  restore(InhDC2);
  restore(InhEOLWrap);
  restore(EscXfer);
  restore(MarginBell);
  restore(StartCol);
  restore(LinePage);
  restore(ReturnIsEnter);
  restore(ReturnDefn);
  restore(TabIsSpaces);
  restore(NumpadTab);
  restore(cfgNPTabDef);
  restore(cfgReturnDef1);
  restore(cfgReturnDef2);
}

// ---- load and save -------------------------------------------------------------------

void HPEm::AfterLoad(const char16_t* configFile, uint64_t) {
  screen_.ReadCursorDetails(cursorShape_);
  SetDefaults(0, 0, 0);
  // GroupAfterSet applies the values read and keeps them for saves.
  TPropertySet::LoadNotify(View(configFile), -1);
  configured_.Take();
  charSets_.Load(Session(), LanguageName);
  ApplySettings();
}

void HPEm::Save(const char16_t* configFile) {
  configured_.Save(View(configFile), -1);
  screen_.ReadCursorDetails(cursorShape_);
}

// ---- settings --------------------------------------------------------------------------

void HPEm::GroupBeforeGet() {
  ReturnDefn = ReturnString(cfgReturnDef1, cfgReturnDef2);
  NumpadTab = cfgNPTabDef == 7 ? kNumpadTab : cfgNPTabDef == 2 ? kNumpadEnter : kNumpadReturn;
  LabelLineMode = labelMode_;
  for (size_t key = 0; key < kUserKeyCount; ++key) {
    FnAttr[key] = KeyTypeName(userKeys_[key].type);
    FnLabelA[key] = QuotedLabel(userKeys_[key].label1);
    FnLabelB[key] = QuotedLabel(userKeys_[key].label2);
    FnString[key] = QuotedKeyString(userKeys_[key].string);
  }
}

void HPEm::GroupBeforeSet() {
  // The live values step aside as they are now, the user keys with them.
  GroupBeforeGet();
  configured_.BeforeSet();
}

void HPEm::GroupAfterSet() {
  KeepValuesInRange();
  // The user keys in the form a save writes, whatever form they came in.
  for (size_t key = 0; key < kUserKeyCount; ++key) {
    FnAttr[key] = KeyTypeName(KeyTypeOf(FnAttr[key]));
    FnLabelA[key] = QuotedLabel(LabelOf(FnLabelA[key]));
    FnLabelB[key] = QuotedLabel(LabelOf(FnLabelB[key]));
    FnString[key] = QuotedKeyString(KeyStringOf(FnString[key]));
  }
  // What this write set is what a save writes from now on; the values a
  // host changed and the write left alone come back.
  configured_.AfterSet();
  for (size_t key = 0; key < kUserKeyCount; ++key) {
    userKeys_[key].type = KeyTypeOf(FnAttr[key]);
    userKeys_[key].label1 = LabelOf(FnLabelA[key]);
    userKeys_[key].label2 = LabelOf(FnLabelB[key]);
    userKeys_[key].string = KeyStringOf(FnString[key]);
  }
  labelMode_ = std::clamp(LabelLineMode, kLabelsSystem, kLabelsOff);
  if (!LanguageName.empty()) Session().SetCharMapSet(LanguageName);
  if (EmErrorMode >= kSequenceModeShowCharacter && EmErrorMode <= kSequenceModeControlsSkip)
    Session().SetSequenceMode(EmErrorMode);
  ApplySettings();
}

void HPEm::ApplySettings() {
  if (!started_) return;
  // Record mode is the terminal's state, never a stored setting: it runs
  // only with the printer it opened.
  if (Record != 0 && !printer_.IsOpen()) Record = 0;
  ApplyBlockTerminator();
  if (DisableBlockMode) Block = 0;
  if (vtMode_ == kHpMode) {
    Session().SelectCharMap(charSets_[kStandardMap], 0, true);
    SetDisplayFunctions(DisplayFns != 0);
  } else {
    ApplyVtCharSets();
  }
  RebuildReturnString();
  SetTypeAhead(TypeAhead);
  DrawLabels();
  SetInsertModes(Insert != 0, insertWrap_);
  ApplyLogging();
  if (DisplayWidth != memory_.Columns()) ChangeWidth(DisplayWidth);
  Session().SetUnmatchedSequenceHandler(kHpSet, TrapRecogError ? &ReportUnrecognised : nullptr);
  RefreshCharacterFilter();
}

void HPEm::ApplyBlockTerminator() {
  if (!started_ || BlockTerm == printableBlockTerm_) return;
  // The old terminator is text as any character of its code is.
  if (printableBlockTerm_ >= 0)
    Session().SetPrintableRange(kHpSet, printableBlockTerm_, printableBlockTerm_,
                                printableBlockTerm_ >= 0x20 && printableBlockTerm_ != 0x7F);
  Session().SetPrintableRange(kHpSet, BlockTerm, BlockTerm, 1);
  printableBlockTerm_ = BlockTerm;
}

void HPEm::RebuildReturnString() {
  returnString_ = ReturnString(cfgReturnDef1, cfgReturnDef2);
  if (AutoLF != 0 && returnString_ == u"\r") returnString_ += kLf;
  for (KeyStringEntry& entry : hpModeKeys_)
    if (entry.key == kKeyReturn) entry.text = returnString_;
}

void HPEm::RefreshCharacterFilter() {
  for (size_t c = 0; c < filterPasses_.size(); ++c) {
    bool passes = c != 0 && c != kAck && (c < 0x80 || EightBitMode);
    if (vtMode_ == kHpMode) passes = passes && !messageShown_ && c != kDc1 && c != static_cast<size_t>(HostPromptText);
    // Record mode counts what it records since the last line feed.
    if (Record != 0) passes = false;
    filterPasses_[c] = passes;
  }
  if (started_) Session().FilterPassTableChanged();
}

// ---- memory and width ------------------------------------------------------------------

bool HPEm::AllocateBuffers(int32_t columns) {
  if (!memory_.Allocate(columns)) return false;
  try {
    transmitBuffer_.assign(static_cast<size_t>(columns) * kTransmitLines, u'\0');
  } catch (const std::bad_alloc&) {
    memory_.Free();
    return false;
  }
  return true;
}

void HPEm::ChangeWidth(int32_t columns) {
  std::vector<char16_t> transmit;
  try {
    transmit.assign(static_cast<size_t>(columns) * kTransmitLines, u'\0');
  } catch (const std::bad_alloc&) {
    DisplayWidth = memory_.Columns();
    return;
  }
  if (!memory_.ChangeWidth(columns)) {
    DisplayWidth = memory_.Columns();
    return;
  }
  transmitBuffer_.swap(transmit);
  // The VT modes' screen keeps its own width.
  if (vtMode_ != kHpMode) {
    DisplayWidth = columns;
    return;
  }
  SetDisplayWidth(columns);
  // The lines keep their text, from the top of memory.
  Repaint(0, kTextRows - 1);
}

void HPEm::SetDisplayWidth(int32_t columns) {
  screenColumns_ = columns;
  DisplayWidth = columns;
  screen_.SetTextMode(kScreenRows, columns);
  Session().SendScreenSize(kTextRows, columns);
  screen_.ClearRows(0, kScreenRows - 1, NormalAttribute());
  cursorRow_ = cursorColumn_ = 0;
  screen_.MoveCursor(0, 0);
  topLine_ = 0;
  leftMargin_ = 0;
  rightMargin_ = columns - 1;
  lockedRows_ = 0;
  messageShown_ = false;
  statusLineOn_ = true;
  statusLine_.Place(kStatusLineRow, columns);
  RefreshCharacterFilter();
  currentMenu_ = kModesMenu;
  DrawLabels();
  labelHotspots_.Apply(Session(), columns, false);
}

// ---- keyboard ------------------------------------------------------------------------------

void HPEm::SetKeyboardLocked(bool locked) {
  keyboardLocked_ = locked;
  DrawStatusLine();
}

}  // namespace ql::termhp
