// The hard and soft resets, and applying changed settings.
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "vtengine/vt.h"
#include "vtengine/vtsequences.h"

namespace ql {

namespace {

// Used by HardReset without asking the kernel, and by KernelDefaultAttribute when the kernel gives
// no answer.
constexpr CellAttr kFallbackAttribute{0, 0, 7};

}  // namespace

// The kernel fills the attribute in through the pointer passed as LPARAM. A nonzero result means
// failure, and the constant is returned afresh, so that nothing half written to the local can leak
// out.
CellAttr VT::KernelDefaultAttribute() const {
  CellAttr attribute = kFallbackAttribute;
  if (Session().KernelMessage(kKernelMsgDefaultAttribute, 0, reinterpret_cast<LPARAM>(&attribute)) != 0)
    return kFallbackAttribute;
  return attribute;
}

// Sets the plain fields first and then calls the steps that read them, ending with the snapshot. A
// field added here belongs above the step that depends on it.
void VT::HardReset() {
  const ql::vt::VtProfile& profile = profile_;
  defaultAttribute_ = kFallbackAttribute;
  attribute_ = defaultAttribute_;
  if (profile.features.statusLine) {
    statusAttribute_ = defaultAttribute_;
    statusColumn_ = 0;
    onStatusLine_ = false;
    mainCharsets_ = {};
    statusCharsets_ = {};
    StatusType = kStatusNone;
  }
  TermID = profile.reset.termId;
  daAnswer_ = DAResponseText(TermID);
  customDaPar1_ = customDaPar2_ = -1;
  customDaRes1_.clear();
  customDaRes2_.clear();
  keyboardStatusReported_ = false;
  ResetPrinter();
  composer_.Reset();
  OperatingMode = profile.reset.operatingMode;
  ControlBits = 7;
  Session().SelectSequenceTable(ql::vt::kAnsiTable);
  DisableModeNBitsSequences = false;
  autowrap_ = profile.switches.autowrapAfterReset;
  Autoscroll = true;
  CtmDisableLines = false;
  scrollAtCursor_ = false;
  Insert = false;
  LocalEcho = false;
  TildaEsc = 1;
  KeypadApp = 0;
  NoNumericKeyMap = true;
  CursorApp = 0;
  NewLine = false;
  Session().ResumeKeyHandling();
  if (profile.switches.resetClearsUserKeys) ClearUserKeys();
  KeydefsLocked = false;
  BackspaceOn = false;
  ColourClear = false;
  ColsModeClear = true;
  originMode_ = false;
  wrapPending_ = false;
  Compose = true;
  FavourDiacritics = true;
  protecting_ = false;
  StripSingleChar = false;
  StripCharValue = 242;
  ResetClear = true;
  PrintExtent = kPrintRegion;
  PrintFF = false;
  StripPrinting = false;
  WangPrivateKeys = false;
  ScancodeMode = false;
  modifierPrefixSent_ = false;
  formFeedClears_ = false;
  CustomMode = false;
  // Resize receives only the clear flag, so the size must be in these fields before the call.
  num_lines = custom_lines = profile.reset.lines;
  num_cols = custom_cols = profile.reset.columns;
  Resize(true);
  InitialKeyTables();
  // Backspace, Tilda and Left Quote follow the reset's settings at once.
  ApplyModeKeyStrings();
  SuppCharSet = profile.reset.suppCharSet;
  multinational_ = true;
  charsets_.sevenBitOnly = InSevenBitMode();
  SetDefaultCharsets();
  ResetSavedCursor();
  // The filter table is built from StripSingleChar, StripCharValue and the seven-bit mode, so it
  // is refilled once these have their reset values.
  RefreshCharacterFilter();
  ProcessAnswerback();
  // The reset's values are the settings in force: a later change is applied
  // against them.
  TakeSnapshot();
  // plainText_ caches a test of several fields, among them protecting_ and onStatusLine_. Without
  // this call WriteText would go on using the answer from before the reset.
  RefreshTextPath();
}

// Milder than HardReset: it neither resizes nor takes a snapshot, and it leaves OperatingMode,
// ControlBits and StatusType as they are.
void VT::SoftReset() {
  SetCursorVisible(true);
  Insert = false;
  originMode_ = false;
  wrapPending_ = false;
  autowrap_ = profile_.switches.autowrapAfterReset;
  Session().ResumeKeyHandling();
  KeyboardLocked = false;
  InitialKeyTables();
  ApplyModeKeyStrings();
  SetRegion(0, rows_ - 1);
  multinational_ = true;
  SetDefaultCharsets();
  // Unlike the hard reset, this asks the kernel for the default attribute.
  defaultAttribute_ = KernelDefaultAttribute();
  attribute_ = defaultAttribute_;
  protecting_ = false;
  ResetSavedCursor();
  // Cleared directly, because LeaveStatusLine would put the saved mainCharsets_ back over the
  // default sets chosen above.
  onStatusLine_ = false;
  MoveCursor(row_, column_, CursorMode::kAbsolute);
  scrollAtCursor_ = false;
  RefreshTextPath();
}

void VT::TakeSnapshot() {
  // The values are matched to Snapshot's members by position, so both lists must keep the same
  // order.
  snapshot_ = {CustomMode,    custom_lines, custom_cols, num_lines, num_cols, SuppCharSet,
               OperatingMode, ControlBits,  KeypadApp,   CursorApp, NewLine,  TildaEsc};
  snapshotStatusType_ = StatusType;
  snapshotBackspaceOn_ = BackspaceOn;
}

// Compares the current settings with the snapshot and runs the apply step for each group that
// differs. The closing snapshot makes a second call without further changes skip these steps.
void VT::ApplyProperties(bool clear) {
  const Snapshot before = snapshot_;
  // Only the size pair in force counts. With CustomMode off before and after, changing
  // custom_lines from 24 to 30 resizes nothing, but switching CustomMode itself does so even if
  // both pairs are equal.
  const bool sizeChanged = CustomMode != before.customMode ||
                           (CustomMode ? custom_lines != before.customLines || custom_cols != before.customColumns
                                       : num_lines != before.lines || num_cols != before.columns);
  if (sizeChanged) Resize(clear);
  // When the operating mode and ControlBits have both changed, only ApplyOperatingMode runs.
  if (OperatingMode != before.operatingMode) {
    ApplyOperatingMode();
  } else if (ControlBits != before.controlBits) {
    if (ControlBits == 8) {
      UseEightBitControls();
    } else {
      UseSevenBitControls();
    }
  }
  if (profile_.features.supplementalSwap && SuppCharSet != before.suppCharSet) ApplySuppCharSet();
  if (StatusType != snapshotStatusType_) ApplyStatusType();
  if (KeypadApp != before.keypadApp || CursorApp != before.cursorApp || NewLine != before.newLine ||
      TildaEsc != before.tildaEsc) {
    ApplyKeyboardModes();
  } else if (BackspaceOn != snapshotBackspaceOn_) {
    ApplyModeKeyStrings();
  }
  ProcessAnswerback();
  Session().SetUtf8Input(Inputmode == kInputModeUtf8);
  RefreshCharacterFilter();
  TakeSnapshot();
}

}  // namespace ql
