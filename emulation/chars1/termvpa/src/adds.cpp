// The terminal object: construction, start and stop, the life-cycle
// operations the base calls, the settings and the module messages.
#include "termvpa/adds.h"

#include <algorithm>
#include <new>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "api/moduleexports.h"
#include "emulbase/emulsession.h"
#include "emulbase/terminalinfo.h"
#include "framework/controlchars.h"
#include "framework/kernelerrors.h"
#include "kernelbinding/kernelinterface.h"
#include "termvpa/addssequences.h"
#include "text/utf16.h"

namespace ql::termvpa {
namespace {

constexpr const char16_t* kNoMemoryText =
    u"Not enough memory available to run emulation. Please exit one or more other applications and restart "
    u"emulation; or choose another emulation.";
constexpr const char16_t* kNoMemoryCaption = u"Initializing ADDS Viewpoint Emulation";
constexpr uint32_t kNoMemoryStyle = 513;
// The display's cells carry the module's flags only: blink, underline,
// dim, reverse and invisible.
constexpr int32_t kFeaturesUsed = 0x9B;

bool SystemLocalTime(std::tm& time) {
  const std::time_t now = std::time(nullptr);
  return localtime_r(&now, &time) != nullptr;
}

}  // namespace

// The screen gets two rows more than the host can address; the clears up to rows_ + 1 in Start and
// ResetTerminal cover them too. The programmed keys take their ids by position, so
// ProgrammedKeyIds must give at least as many ids as programmedKeys_ has entries.
ADDS::ADDS(EmulSession& session)
    : EmulWrapperBase(session),
      kernel_(session.Kernel()),
      screen_(kernel_, kHostRows + 2, kNarrowColumns),
      keyStrings_{{{1, EditingKeyStrings()}, {1, FunctionKeyStrings()}}},
      printer_(kernel_),
      localTime_(&SystemLocalTime) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  const std::span<const uint16_t> keys = ProgrammedKeyIds();
  for (size_t i = 0; i < programmedKeys_.size(); ++i) programmedKeys_[i].key = keys[i];
  SetDisplayMap(kTextSet);
}

ADDS::~ADDS() = default;

void ADDS::Start() {
  Session().SetPrintableRange(kTransparentPrintTable, 0, 255, 1);
  // Must follow the call above: the whole range is made printable first, then ESC alone is taken
  // out again, so that it can still begin a sequence while transparent print runs.
  Session().SetPrintableRange(kTransparentPrintTable, kEsc, kEsc, 0);
  Session().SetFilterPassTable(&filterPasses_);
  try {
    // The flag bytes are allocated before started_ is set. When memory runs out the user is told,
    // the kernel gets its message and Start returns early, leaving started_ unset and the screen
    // not yet set up.
    cellFlags_.assign(kCellFlagBytes, 0);
    flaggedEnd_ = 0;
  } catch (const std::bad_alloc&) {
    Session().QueryUser(kNoMemoryText, kNoMemoryCaption, kNoMemoryStyle);
    Session().KernelMessage(kKernelMsgNoMemory, 1, 0);
    return;
  }
  DisplayPropertiesRecord properties{};
  properties.valueA = 0;
  properties.valueB = kFeaturesUsed;
  properties.defaultAttribute = {0, 0, 7};
  properties.flag = 1;
  screen_.SetDisplayProperties(properties);
  started_ = true;
  // Sets rows_ and columns_, which the cursor placement, the clear and the status drawing below
  // depend on, so it comes before them.
  SetScreenSize(kHostRows, kNarrowColumns);
  defaultAttribute_ = 0;
  statusLeft_ = statusRight_ = kCodeReverse | kCodeDim;
  statusLine_.Blank(0, kStatusWidth - 1);
  ShowCursorAt(0, 0);
  screen_.ClearRows(0, rows_ + 1, AttributeOf(defaultAttribute_));
  DrawStatusLeft();
  DrawStatusRight();
  SetDisplayMap(kTextSet);
  Session().SetSequenceMode(kSequenceModeDrop);
  protectedAttribute_ = kCodeDim;
  // Blank texts in the order narrow, wide, narrow, wide. ResetTerminal only refills them with
  // blanks and so relies on the lengths given here.
  labelTexts_ = {std::u16string(kNarrowColumns, u' '), std::u16string(kWideColumns, u' '),
                 std::u16string(kNarrowColumns, u' '), std::u16string(kWideColumns, u' ')};
  for (DefaultKeyStringTable& table : keyStrings_) table.enabled = 1;
  statusDirty_ = true;
}

// Ends whatever may still be running (transfer, user message, print job) before the state goes.
// The session's pointer to filterPasses_ is withdrawn, and shrink_to_fit asks for the flag memory
// back, which clear alone would keep.
void ADDS::Stop() {
  EndTransfer();
  userMessage_.Cancel(Session());
  printer_.Close();
  Session().SetFilterPassTable(nullptr);
  cellFlags_.clear();
  cellFlags_.shrink_to_fit();
  flaggedEnd_ = 0;
  started_ = false;
}

// Goes back to the cursor look last read by AfterLoad or Save, dropping changes the host made
// since. ClearAll comes last and leaves protect mode off and the cursor at home.
void ADDS::Reset(uint64_t, uint64_t, uint64_t) {
  cursorDetails_ = savedCursorDetails_;
  screen_.SetCursorDetails(cursorDetails_);
  ResetTerminal();
  ClearAll();
}

void ADDS::ClearScreen(uint64_t, uint64_t, uint64_t) { ClearAll(); }

// The kernel ended the job: transparent print ends without closing it.
void ADDS::Notify(int32_t type) {
  // Both kinds of notification count only while transparent print is on; at other times nothing
  // changes.
  if ((type != kEmNotifyPrintJobClosed && type != kEmNotifyPrinterReleased) || !transparentPrint_) return;
  transparentPrint_ = false;
  Session().SetSequenceMode(kSequenceModeShowCharacter);
  Session().SelectSequenceTable(kNormalTable);
  // Released instead of Close, since the job has already ended on the kernel's side.
  printer_.Released();
  statusDirty_ = true;
}

void ADDS::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) {
  Reset(value1, value2, value3);
  // Cleared after the reset, so that nothing the reset altered stays marked as a change.
  changed_ = false;
}

void ADDS::Load(const char16_t*) {}

void ADDS::AfterLoad(const char16_t* configFile, uint64_t) {
  // Read before SetDefaults, because Reset puts savedCursorDetails_ back on the screen. The
  // configuration is loaded after the defaults so that its values replace them, and ApplyDisplay
  // then works with the loaded settings.
  screen_.ReadCursorDetails(savedCursorDetails_);
  SetDefaults(0, 0, 0);
  LoadNotify(View(configFile), -1);
  charSets_.Load(Session(), LanguageName);
  ApplyDisplay();
  SetDisplayMap(displayMap_);
  changed_ = false;
}

void ADDS::Save(const char16_t* configFile) {
  changed_ = false;
  // While saving_ is set GroupAfterSet returns at once, so a call to it during SaveNotify neither
  // takes settings nor redraws the display.
  saving_ = true;
  configured_.SaveNotify(View(configFile), -1);
  saving_ = false;
  screen_.ReadCursorDetails(savedCursorDetails_);
}

void ADDS::GroupAfterSet() {
  if (saving_) return;
  configured_.Take();
  // Before Start, and after Stop, the settings are taken but nothing is drawn.
  if (started_) ApplyDisplay();
}

void ADDS::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

int32_t ADDS::Message(uint32_t id, WPARAM, void* record) {
  switch (id) {
    case kEmMsgTerminalType:
      return AnswerTerminalInfo(record);
    case kEmMsgReloadCharMaps:
      Session().ReloadCharMaps();
      // Puts the set in force on display again, now from the reloaded maps.
      SetDisplayMap(displayMap_);
      return TE_OK;
    default:
      return TE_UNKNOWN_MSG;
  }
}

int32_t ADDS::AnswerTerminalInfo(void* record) const {
  return FillTerminalInfo(record, {u"addsviewpoint"}, rows_, columns_, TerminalSizeFill::kEachWhenZero);
}

// ---- resets and settings --------------------------------------------------------

void ADDS::ResetTerminal() {
  transparentPrint_ = false;
  printer_.Close();
  EndTransfer();
  userMessage_.Cancel(Session());
  Session().SelectSequenceTable(kNormalTable);
  // The qualified name picks the property class's own function. ADDS::SetDefaults with its three
  // arguments calls Reset, which would lead back here.
  TADDSProperties::SetDefaults(-1);
  ClearCellFlags();
  row_ = column_ = 0;
  protectMode_ = writeProtect_ = graphicsOn_ = insertMode_ = monitorMode_ = false;
  shiftedLabels_ = keyboardLocked_ = false;
  // Set before the clear and the status drawing below, so that these use the reset attributes and
  // not the ones the host left.
  defaultAttribute_ = 0;
  savedScrollMode_ = kScroll;
  statusLeft_ = statusRight_ = kCodeReverse | kCodeDim;
  ShowCursorAt(0, 0);
  screen_.ClearRows(0, rows_ + 1, AttributeOf(defaultAttribute_));
  DrawStatusLeft();
  DrawStatusRight();
  SetDisplayMap(kTextSet);
  Session().SetSequenceMode(kSequenceModeDrop);
  protectedAttribute_ = kCodeDim;
  // Only the characters are replaced; each text keeps the width Start gave it.
  for (std::u16string& text : labelTexts_) std::fill(text.begin(), text.end(), u' ');
  statusDirty_ = true;
}

void ADDS::ApplyDisplay() {
  SetDisplayMap(kTextSet);
  if (EnableStatusLine) {
    DrawStatusLeft();
    DrawStatusRight();
    statusDirty_ = true;
  } else {
    ClearStatusRow();
  }
}

// ---- the flag bytes ---------------------------------------------------------------

void ADDS::SetCellFlag(int32_t row, int32_t column, uint8_t value) {
  if (!InHostScreen(row, column)) return;
  const int32_t index = CellIndex(row, column);
  // Holds off writes while the vector is empty, as it is after Stop.
  if (index >= static_cast<int32_t>(cellFlags_.size())) return;
  cellFlags_[index] = value;
  // flaggedEnd_ is one past the highest index given a nonzero value: a flag at index 100 raises it
  // to 101. Writing 0 does not lower it. Functions that move flag bytes directly, such as
  // InsertLine, call FlagsAnywhere instead.
  if (value != 0) flaggedEnd_ = std::max(flaggedEnd_, index + 1);
}

void ADDS::ClearCellFlags() {
  std::fill(cellFlags_.begin(), cellFlags_.end(), 0);
  flaggedEnd_ = 0;
}

// ---- host characters --------------------------------------------------------------

// The column of ^P is two decimal digits packed in one byte, so columns 80
// to 131 need its bit 7: that byte alone keeps it.
int32_t ADDS::FilterChar(char16_t character, int32_t) {
  // The collected sequence must be exactly ^P, so only the character right after it keeps bit 7.
  // Column 85 arrives as 0x85; masked to 0x05 it would be read as column 5.
  if (character > 0x7F && Session().CollectingSequence() && Session().CollectedSequence() == u"\x10") return character;
  return character & 0x7F;
}

void ADDS::WriteText(const char16_t* text, int32_t count) {
  if (count <= 0) return;
  // Transparent print diverts the text before it reaches the screen. Count is positive here, so
  // the cast cannot wrap.
  if (transparentPrint_) {
    printer_.Write(text, static_cast<size_t>(count));
    return;
  }
  WriteRun(text, count);
}

}  // namespace ql::termvpa
