// The terminal object: construction and start, the life-cycle operations
// the base calls, the settings, the screen size, the character sets in
// force, the full reset and module message 8202.
#include "prime250/prime250.h"

#include <algorithm>

#include "api/emulationmessages.h"
#include "emulbase/sequencecollector.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"
#include "kernelbinding/kernelinterface.h"
#include "text/utf16.h"

namespace ql::prime250 {
namespace {

// Blink, underline, dim, reverse, strike-out and hidden; no colour tables;
// flags 0 on colours 0 and 7 by default.
constexpr DisplayPropertiesRecord kDisplayProperties{
    .valueA = 0, .valueB = 0xDB, .defaultAttribute = {0, 0, 7}, .flag = 1};

// Codes 1-127 leave FilterChar as they came, so the parser keeps them from
// it and takes runs of text whole.
constexpr PrintableTable kUnfiltered = PrintableRange(1, 127);

struct NamedSize {
  int32_t rows;
  int32_t columns;
};
// The sizes of ScreenMode 0-4.
constexpr NamedSize kModeSizes[] = {{24, 80}, {48, 80}, {27, 132}, {24, 160}, {25, 80}};

}  // namespace

Prime250::Prime250(EmulSession& session)
    : EmulWrapperBase(session), kernel_(session.Kernel()), screen_(kernel_, 24 + 1, 80), statusRow_(StatusRow::Paints::kCells, kNormal) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  for (int32_t group = 0; group < kKeyGroupCount; ++group)
    keyStrings_[static_cast<size_t>(group)] = {uint16_t{KeyGroupInitiallyOn(group)}, KeyStringGroup(group)};
  ResetStatusText();
}

Prime250::~Prime250() = default;

void Prime250::Start() {
  screen_.SetDisplayProperties(kDisplayProperties);
  Session().SetSequenceMode(kSequenceModeShowCharacter);
  Session().SetFilterPassTable(&kUnfiltered);
  started_ = true;
  ResetState();
  configured_.Take();
}

void Prime250::Reset(uint64_t, uint64_t, uint64_t) {
  EraseInDisplay(fillChar_, kNormal, 2);
  cursorDetails_ = savedCursorDetails_;
  screen_.SetCursorDetails(cursorDetails_);
  ResetState();
}

void Prime250::ClearScreen(uint64_t, uint64_t, uint64_t) {
  EraseInDisplay(fillChar_, kNormal, 2);
  MoveCursor(0, 0);
}

void Prime250::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) { Reset(value1, value2, value3); }

void Prime250::AfterLoad(const char16_t* configFile, uint64_t) {
  screen_.ReadCursorDetails(savedCursorDetails_);
  SetDefaults(0, 0, 0);
  TEmuPrime250Properties::SetDefaults(-1);
  LoadNotify(View(configFile), -1);
  if (!LanguageName.empty()) Session().SetCharMapSet(LanguageName);
  charSets_.Load(Session(), LanguageName);
  ApplySettings(true);
  configured_.Take();
}

void Prime250::Save(const char16_t* configFile) { configured_.SaveNotify(View(configFile), -1); }

void Prime250::GroupBeforeGet() { CustomMode = ScreenMode == kModeCustom; }

// Sizes from the dialog or a file are held to what the terminal shows.
void Prime250::GroupAfterSet() {
  ScreenWidth = std::clamp(ScreenWidth, kMinWidth, kMaxWidth);
  ScreenHeight = std::clamp(ScreenHeight, kMinHeight, kMaxHeight);
  if (EditExtent != kExtentLine) EditExtent = kExtentScreen;
  CustomMode = ScreenMode == kModeCustom;
  UpdateScreenMode(CustomMode, ScreenHeight, ScreenWidth);
  if (!LanguageName.empty()) Session().SetCharMapSet(LanguageName);
  configured_.Take();
  if (started_) ApplySettings(true);
}

void Prime250::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

int32_t Prime250::Message(uint32_t id, WPARAM, void* record) {
  return id == kEmMsgTerminalType ? TerminalIdentityReply(record) : TE_UNKNOWN_MSG;
}

// The terminal type and size the comms module announces: an empty type
// becomes "prime250", no rows the screen's size.
int32_t Prime250::TerminalIdentityReply(void* record) const {
  FillTerminalInfo(record, {u"prime250"}, Rows(), Columns(), TerminalSizeFill::kWhenRowsZero);
  return TE_OK;
}

int32_t Prime250::FilterChar(char16_t character, int32_t) {
  if (character == 0) return -1;
  return Strip8thBit ? character : character & 0x7F;
}

bool Prime250::FilterKey(PcKeyEvent& event, int32_t emulationKey) {
  if (!keyboardLocked_ || emulationKey == 0 || event.character == kNoCharacter) return false;
  Session().Beep();
  return true;
}

// ---- size and settings -----------------------------------------------------------

void Prime250::SetScreenSize(int32_t rows, int32_t columns, bool onlyIfChanged) {
  if (onlyIfChanged && rows == Rows() && columns == Columns()) return;
  ScreenHeight = rows;
  ScreenWidth = columns;
  screen_.SetTextMode(rows + 1, columns);
  statusRow_.Place(rows, columns);
  Session().SendScreenSize(rows, columns);
  EraseInDisplay(fillChar_, kNormal, 2);
  MoveCursor(0, 0);
  DrawStatusLine(statusAttr_);
}

void Prime250::UpdateScreenMode(bool custom, int32_t rows, int32_t columns) {
  ScreenMode = kModeCustom;
  if (custom) return;
  for (int32_t mode = 0; mode < static_cast<int32_t>(std::size(kModeSizes)); ++mode)
    if (kModeSizes[mode].rows == rows && kModeSizes[mode].columns == columns) ScreenMode = mode;
}

void Prime250::ApplySettings(bool resize) {
  loadedSet_ = -1;
  LoadSet(currentSet_);
  if (resize) SetScreenSize(ScreenHeight, ScreenWidth, false);
}

// Every SGR loads the current set again: the map is rewritten only when
// it holds another.
void Prime250::LoadSet(int32_t set) {
  if (set == loadedSet_) return;
  Session().SelectCharMap(charSets_[static_cast<size_t>(set)], 0, true);
  loadedSet_ = set;
}

void Prime250::CharMapsReloaded() {
  loadedSet_ = -1;
  LoadSet(currentSet_);
}

void Prime250::ShiftTo(bool g1) {
  currentSet_ = g1 ? g1_ : g0_;
  SetStatusField(kCharSetField, g1 ? u"G1" : u"G0");
  DrawStatusLine(statusAttr_);
  LoadSet(currentSet_);
}

// Insert mode on makes the Insert key send the string that turns it off,
// and off the one that turns it on: the key toggles the mode.
void Prime250::SetInsertMode(bool on) {
  insertMode_ = on;
  SetKeyGroup(kInsertSetsGroup, !on);
  SetKeyGroup(kInsertResetsGroup, on);
}

void Prime250::SetFunctionKeyReturn(bool on) {
  functionKeyReturn_ = on;
  SetKeyGroup(kFunctionKeysGroup, !on);
  SetKeyGroup(kFunctionKeysCrGroup, on);
}

void Prime250::ResetState() {
  SetScreenSize(24, 80, false);
  UpdateScreenMode(false, Rows(), Columns());
  savedRow_ = savedColumn_ = 0;
  insertMode_ = false;
  rendition_ = savedRendition_ = 0;
  acknowledgeMode_ = functionKeyReturn_ = modifyMarking_ = false;
  optionBit_ = 0;
  keyboardLocked_ = false;
  fillChar_ = u' ';
  g1_ = kAlternateSet;
  g0_ = currentSet_ = kStandardSet;
  currentAttr_ = fillAttr_ = kNormal;
  statusAttr_ = Attr(kCellDim | kCellReverse);
  statusAlertAttr_ = Attr(kCellBlink | kCellReverse);
  LoadSet(kStandardSet);
  ResetStatusText();
  DrawStatusLine(statusAttr_);
  MoveCursor(0, 0);
  SetKeyGroup(kEditingKeysGroup, true);
  SetKeyboardLock(false, u"SYSTEM RDY");
}

}  // namespace ql::prime250
