// The terminal object: construction, start and stop, the life-cycle
// operations the base calls, the resets, the settings and the module
// messages.
#include "prime25/prime25.h"

#include <algorithm>
#include <new>

#include "api/emulationmessages.h"
#include "api/moduleexports.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"
#include "kernelbinding/kernelinterface.h"
#include "prime25/prime25sequences.h"
#include "text/utf16.h"

namespace ql::prime25 {
namespace {

constexpr const char16_t* kNoMemoryText =
    u"Not enough memory available to run emulation. Please exit one or more other applications and restart "
    u"emulation; or choose another emulation.";
constexpr const char16_t* kNoMemoryCaption = u"Initializing Prime PRIME25 Emulation";
constexpr uint32_t kMessageBoxStyle = 513;
// The display's cells carry the module's flags only: blink, underline,
// dim, reverse and invisible.
constexpr int32_t kFeaturesUsed = 0x9B;

}  // namespace

// The display gets two rows more than the 24 text rows, as in SetScreenSize. The four key-string
// entries stand in the order of the numbers kTranslateCrKeys to kEightBitKeys, so the two lists
// must change together.
Prime25::Prime25(EmulSession& session)
    : EmulWrapperBase(session),
      kernel_(session.Kernel()),
      screen_(kernel_, 24 + 2, 80),
      keyStrings_{{{0, TranslateCrKeyStrings()},
                   {1, MainKeyStrings()},
                   {1, SevenBitKeyStrings()},
                   {0, EightBitKeyStrings()}}},
      printer_(kernel_) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  for (auto& line : labelChars_) line.fill(u' ');
  SetHostSet(kTextSet);
}

Prime25::~Prime25() = default;

// started_ turns true only once every buffer is allocated. The reset and settings steps come after
// that, because ScreenReset fills protectMap_ and ApplySettings may reset the screen again.
void Prime25::Start() {
  DisplayPropertiesRecord properties{};
  properties.valueA = 0;
  // 0x9B is also what AttributeFlags gives for code 31, the code with all five attribute bits set.
  properties.valueB = kFeaturesUsed;
  properties.defaultAttribute = {0, 0, 7};
  properties.flag = 1;
  screen_.SetDisplayProperties(properties);
  try {
    protectMap_.assign(kMaxCells, 0);
    protectedEnd_ = 0;
    markers_.assign(kMarkerGrowth, AttributeMarker{});
    cellBuffer_.assign(kMaxCells, CellAttr{});
    charBuffer_.assign(kMaxCells, u' ');
  } catch (const std::bad_alloc&) {
    // Stop empties whatever was allocated before the failure and leaves started_ false, so
    // WriteText, Reset and the other methods that test it return at once.
    Stop();
    Session().QueryUser(kNoMemoryText, kNoMemoryCaption, kMessageBoxStyle);
    // Without its buffers the session takes no keys either.
    Session().SuspendKeyHandling();
    return;
  }
  // markers_ is sized ahead of need; markerCount_ holds how many entries are in use.
  markerCount_ = 0;
  for (auto& line : labelChars_) line.fill(u' ');
  for (auto& line : labelAttrs_) line.fill(CellAttr{0, 0, 0});
  started_ = true;
  TerminalReset();
  ApplySettings();
  SetKeyTable(kMainKeys, true);
}

void Prime25::Stop() {
  printer_.Close();
  transparentPrint_ = false;
  started_ = false;
  protectMap_ = {};
  markers_ = {};
  markerCount_ = 0;
  cellBuffer_ = {};
  charBuffer_ = {};
}

// Host sequences can hide or reshape the cursor, so the details read in AfterLoad are put back
// first. Before Start there is nothing to reset.
void Prime25::Reset(uint64_t, uint64_t, uint64_t) {
  if (!started_) return;
  screen_.SetCursorDetails(savedCursor_);
  TerminalReset();
  ApplySettings();
}

// Protect mode ends here, so the line mode goes back to AutoScroll; leaving it at kLoop would keep
// the cursor looping on an unprotected screen.
void Prime25::ClearScreen(uint64_t, uint64_t, uint64_t) {
  if (!started_) return;
  ClearScreen(ScreenOperations::kBlank, 0);
  MoveCursor(0, 0);
  protectMode_ = false;
  lineMode_ = AutoScroll;
  statusDirty_ = true;
}

// The kernel ended the job: transparent print ends without closing it.
void Prime25::Notify(int32_t type) {
  if ((type != kEmNotifyPrintJobClosed && type != kEmNotifyPrinterReleased) || !transparentPrint_) return;
  printer_.Released();
  EndTransparentPrint();
}

// This overload resets the terminal; the one taking a group number sets the property values, which
// is why AfterLoad names its class.
void Prime25::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) {
  Reset(value1, value2, value3);
  propertiesChanged_ = false;
}

void Prime25::Load(const char16_t*) {}

// The cursor details are read before SetDefaults, whose Reset writes them back. Property defaults
// go in before the file is loaded over them, and the character sets are loaded before
// ApplySettings selects one. If the terminal is not started yet, Start applies the settings later.
void Prime25::AfterLoad(const char16_t* configFile, uint64_t) {
  screen_.ReadCursorDetails(savedCursor_);
  SetDefaults(0, 0, 0);
  TEmuPrime25Properties::SetDefaults(-1);
  LoadNotify(View(configFile), -1);
  charSets_.Load(Session(), LanguageName);
  if (started_) ApplySettings();
  propertiesChanged_ = false;
}

// Writes configured_, not the live members: host sequences and TerminalReset change AutoScroll,
// AutoWrap or ScreenMode for the session only. While saving_ is set, GroupAfterSet does nothing.
void Prime25::Save(const char16_t* configFile) {
  propertiesChanged_ = false;
  saving_ = true;
  configured_.SaveNotify(View(configFile), -1);
  saving_ = false;
}

void Prime25::GroupBeforeGet() { CustomMode = ScreenMode == kCustom; }

// Sizes from the dialog or a file are held to what the screen takes: 80,
// 132 or custom columns, custom sizes within their limits.
void Prime25::GroupAfterSet() {
  if (saving_) return;
  if (ScreenMode != kNarrow && ScreenMode != kWide && ScreenMode != kCustom) ScreenMode = kNarrow;
  // A height of 100 becomes 80 and a width of 10 becomes 20.
  CustomHeight = std::clamp(CustomHeight, kMinHeight, kMaxHeight);
  CustomWidth = std::clamp(CustomWidth, kMinWidth, kMaxWidth);
  if (AutoScroll < kStop || AutoScroll > kScroll) AutoScroll = kScroll;
  CustomMode = ScreenMode == kCustom;
  if (!LanguageName.empty()) Session().SetCharMapSet(LanguageName);
  // Taken after the values are brought into range, since configured_ is what Save writes.
  configured_.Take();
  if (started_) ApplySettings();
  propertiesChanged_ = false;
}

void Prime25::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

int32_t Prime25::Message(uint32_t id, WPARAM, void* record) {
  if (id != kEmMsgTerminalType) return TE_UNKNOWN_MSG;
  FillTerminalInfo(record, {u"prime25"}, rows_, columns_, TerminalSizeFill::kWhenRowsZero);
  return TE_OK;
}

// ---- resets and settings --------------------------------------------------------

void Prime25::SetScreenSize(int32_t rows, int32_t columns) {
  rows_ = rows;
  columns_ = columns;
  // The kernel keeps its cursor inside the new size from where it was.
  PutDisplayCursor();
  // With 24 text rows the display has 26: rows 0 to 23 hold text and two more follow, the last of
  // them, rows_ + 1 or row 25, being the status line. The host side is told of the text rows only.
  screen_.SetTextMode(rows + 2, columns);
  Session().SendScreenSize(rows, columns);
}

// Clears the text, the protection map and the attribute codes, but leaves protect, graphics and
// write-protect modes to the caller. The label texts survive and are drawn again. The size is set
// before anything is cleared or drawn, because the row positions depend on it.
void Prime25::ScreenReset() {
  FreeMarkers();
  labelAttrCode_ = 0;
  protectedAttrCode_ = kProtectedCodeAtReset;
  protectedAttr_ = Attr(AttributeFlags(protectedAttrCode_));
  labelLineOn_ = true;
  statusAttrCodeA_ = statusAttrCodeB_ = kStatusCodeAtReset;
  statusRow_.Blank(0, StatusRow::kMaxColumns - 1);
  SetScreenSize(rows_, columns_);
  screen_.ClearRows(0, rows_ - 1, Normal());
  std::fill(protectMap_.begin(), protectMap_.end(), 0);
  protectedEnd_ = 0;
  DrawStatusFieldA(statusAttrCodeA_);
  DrawStatusFieldB(statusAttrCodeB_);
  WriteCurrentLabelLine();
  MoveCursor(0, 0);
}

// Overwrites the live AutoScroll and StatusEnabled as well as the modes, so an ApplySettings that
// follows works from these values.
void Prime25::TerminalReset() {
  ScreenReset();
  shiftedLabelsOn_ = true;
  AutoScroll = kScroll;
  lineMode_ = kScroll;
  StatusEnabled = true;
  writeProtect_ = transparentPrint_ = graphicsMode_ = protectMode_ = shiftDown_ = false;
  // A sequence or status message the host had begun ends here.
  Session().SelectSequenceTable(kMainTable);
  Session().SetSequenceMode(kSequenceModeDrop);
  Session().SetNextCharHook(nullptr);
  printer_.Close();
  SetKeyboardLocked(false);
  statusDirty_ = true;
}

void Prime25::ApplySettings() {
  // Protect mode keeps vertical motion looping whatever AutoScroll says, as SetProtectMode does.
  lineMode_ = protectMode_ ? kLoop : AutoScroll;
  SetKeyTable(kTranslateCrKeys, TranslateCr);
  const int32_t rows = CustomMode ? std::clamp(CustomHeight, kMinHeight, kMaxHeight) : 24;
  const int32_t columns =
      CustomMode ? std::clamp(CustomWidth, kMinWidth, kMaxWidth) : (ScreenMode == kWide ? kWide : kNarrow);
  // The screen is wiped only when the size really changes. For example, ScreenMode 132 outside
  // custom mode gives 24 by 132, and applying it again leaves the text alone.
  if (rows != rows_ || columns != columns_) {
    rows_ = rows;
    columns_ = columns;
    ScreenReset();
  }
  if (StatusEnabled) {
    DrawStatusFieldA(statusAttrCodeA_);
    DrawStatusFieldB(statusAttrCodeB_);
    statusDirty_ = true;
  } else {
    screen_.ClearRows(rows_ + 1, rows_ + 1, Normal());
  }
  SetHostSet(kTextSet);
}

// The number indexes charSets_ directly, so it must be kTextSet or kGraphicsSet.
void Prime25::SetHostSet(int32_t set) { Session().SelectCharMap(charSets_[static_cast<size_t>(set)], 0, true); }

void Prime25::SetColumns(int32_t columns) {
  columns_ = columns;
  // Outside custom mode ApplySettings derives the width from ScreenMode and would otherwise undo
  // the host's choice.
  ScreenMode = columns;
  ScreenReset();
}

// ---- modes ---------------------------------------------------------------------------

void Prime25::SetProtectMode(bool on) {
  protectMode_ = on;
  statusDirty_ = true;
  if (on) {
    FindUnprotected(true);
    lineMode_ = kLoop;
  } else {
    lineMode_ = AutoScroll;
  }
}

void Prime25::SetGraphicsMode(bool on) {
  graphicsMode_ = on;
  RestoreHostSet();
}

void Prime25::SetKeyboardLocked(bool locked) {
  if (locked)
    Session().SuspendKeyHandling();
  else
    Session().ResumeKeyHandling();
  // Compared before the new state is stored. The session is told every time, but the status line
  // is redrawn only for a real change.
  if (keyboardLocked_ != locked) statusDirty_ = true;
  keyboardLocked_ = locked;
}

// Only a job the kernel granted starts it: refused, the host's text stays
// on the screen.
void Prime25::StartTransparentPrint() {
  if (!printer_.Open(PrinterJob::kTransparent)) return;
  Session().SelectSequenceTable(kTransparentPrintTable);
  transparentPrint_ = true;
  Session().SetSequenceMode(kSequenceModeShowSequence);
  statusDirty_ = true;
}

// Reached from the host's closing sequence and from Notify, so it restores the main table and the
// drop mode that StartTransparentPrint replaced.
void Prime25::EndTransparentPrint() {
  printer_.Close();
  transparentPrint_ = false;
  Session().SelectSequenceTable(kMainTable);
  Session().SetSequenceMode(kSequenceModeDrop);
  statusDirty_ = true;
}

void Prime25::WriteText(const char16_t* text, int32_t count) {
  if (!started_ || count <= 0) return;
  if (transparentPrint_) {
    printer_.Write(text, static_cast<size_t>(count));
    return;
  }
  // A run of printable ASCII under a map that shows it as itself goes to
  // the display as it came, without its copy through the map.
  const bool asItCame = Session().DisplayMapKeepsAscii() && Session().IsPrintableAsciiRun(text, count);
  for (int32_t i = 0; i < count;) {
    // WritePlainRun returns how many characters it wrote from the front. On 0, PutChar takes
    // exactly one, so the loop always moves forward and can try a run again after it.
    const int32_t taken = runWrites_ ? WritePlainRun(text + i, count - i, asItCame) : 0;
    if (taken > 0) {
      i += taken;
      continue;
    }
    PutChar(text[i++]);
  }
}

// ---- keyboard reactions ---------------------------------------------------------------

void Prime25::ShiftStateChanged(uint32_t, uint32_t newState, uint32_t changed) {
  constexpr uint32_t kShiftBit = 0x01;
  constexpr uint32_t kCapsLockBit = 0x08;
  if (!changed || !started_) return;
  // Tests the new state, not the changed bits, so any modifier change redraws the label line. With
  // Shift down and shifted labels off, the line stays as it is.
  if (newState & kShiftBit) {
    shiftDown_ = true;
    if (labelLineOn_ && shiftedLabelsOn_) WriteLabelLine(kShifted);
  } else {
    shiftDown_ = false;
    if (labelLineOn_) WriteLabelLine(kUnshifted);
  }
  if (changed & kCapsLockBit) {
    capsLock_ = (newState & kCapsLockBit) != 0;
    statusDirty_ = true;
  }
}

void Prime25::PeriodicNotify(int32_t, uint64_t, uint64_t) {
  // Other methods only set statusDirty_, so several changes between two calls cost one drawing.
  // With the status line disabled the flag simply stays set.
  if (started_ && statusDirty_ && StatusEnabled) DrawStatusLine();
}

}  // namespace ql::prime25
