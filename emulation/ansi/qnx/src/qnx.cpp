// The terminal object: construction, start and stop, the lifecycle
// operations the base calls, the settings, the sizes and the module
// messages.
#include "qnx/qnx.h"

#include <algorithm>

#include "api/emulationmessages.h"
#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"
#include "kernelbinding/kernelinterface.h"
#include "qnx/qnxsequences.h"
#include "qnx/qnxtables.h"
#include "text/utf16.h"

namespace ql::qnx {
namespace {

constexpr CellAttr kNormal{0, 0, 7};
constexpr int32_t kWideColumns = 132;
constexpr int32_t kTallRows = 25;

// How the terminal window shows the module's screen.
constexpr DisplayPropertiesRecord kDisplayProperties{.valueA = 2, .valueB = 23, .defaultAttribute = kNormal};

}  // namespace

QNX::QNX(EmulSession& session)
    : EmulWrapperBase(session),
      kernel_(session.Kernel()),
      screen_(kernel_, kStandardRows, kStandardColumns),
      keyStrings_{{{1, KeyStrings()}}},
      printer_(kernel_) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  ShowSet(false);
  screen_.SetTextMode(kStandardRows, kStandardColumns);
}

QNX::~QNX() = default;

void QNX::Start() {
  screen_.SetDisplayProperties(kDisplayProperties);
  // Every code but BEL, BS, LF, FF, CR and ESC is text in table 0; the
  // base keeps the codes that begin a sequence (HT, A1, A4, A6, A9 among
  // them) controls.
  Session().SetPrintableRange(kNormalTable, 0, 6, 1);
  Session().SetPrintableRange(kNormalTable, 9, 9, 1);
  Session().SetPrintableRange(kNormalTable, 11, 11, 1);
  Session().SetPrintableRange(kNormalTable, 14, 26, 1);
  Session().SetPrintableRange(kNormalTable, 28, 255, 1);
  savedAttribute_ = eraseAttribute_ = kNormal;
  // A reset before the first save gives the cursor back as it starts.
  screen_.ReadCursorDetails(savedCursorDetails_);
  workingCursorDetails_ = savedCursorDetails_;
  started_ = true;
  FullReset();
  ApplySize();
  SyncCursor();
}

void QNX::Stop() {
  printerEcho_ = false;
  printController_ = false;
  printer_.Close();
  started_ = false;
}

void QNX::Reset(uint64_t, uint64_t, uint64_t) {
  workingCursorDetails_ = savedCursorDetails_;
  screen_.SetCursorDetails(workingCursorDetails_);
  FullReset();
  ApplySize();
  SyncCursor();
}

// The base also calls it once a newly chosen character-map set is loaded:
// the set in force then shows the new characters.
void QNX::ClearScreen(uint64_t, uint64_t, uint64_t) {
  ShowSet(alternateSet_);
  attribute_ = kNormal;
  screen_.ClearRows(0, Rows() - 1, kNormal);
  MoveTo(0, 0);
  SyncCursor();
}

void QNX::Notify(int32_t type) {
  if (type == 2 && printController_) EndPrintController();
}

void QNX::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) {
  Reset(value1, value2, value3);
  changed_ = false;
}

void QNX::Load(const char16_t*) {}

void QNX::AfterLoad(const char16_t* configFile, uint64_t) {
  TPropertySet::LoadNotify(View(configFile), -1);
  if (charSets_.Load(Session(), LanguageName)) ShowSet(alternateSet_);
  SyncCursor();
  changed_ = false;
}

void QNX::Save(const char16_t* configFile) {
  changed_ = false;
  TPropertySet::Save(View(configFile), -1);
  screen_.ReadCursorDetails(savedCursorDetails_);
}

// ---- the settings -------------------------------------------------------------

void QNX::GroupAfterSet() {
  CustomHeight = std::clamp(CustomHeight, kMinCustomHeight, kMaxCustomHeight);
  CustomWidth = std::clamp(CustomWidth, kMinCustomWidth, kMaxCustomWidth);
  switch (SizeMode) {
    case kSize24x80:
    case kSize24x132:
    case kSize25x80:
    case kSize25x132:
      CustomMode = false;
      targetRows_ = SizeMode == kSize24x80 || SizeMode == kSize24x132 ? kStandardRows : kTallRows;
      targetColumns_ = SizeMode == kSize24x80 || SizeMode == kSize25x80 ? kStandardColumns : kWideColumns;
      break;
    case kSizeCustom:
      CustomMode = true;
      targetRows_ = CustomHeight;
      targetColumns_ = CustomWidth;
      break;
    default:
      break;
  }
  if (!started_) return;
  ApplySize();
  SyncCursor();
}

void QNX::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

// ---- messages -------------------------------------------------------------------

int32_t QNX::Message(uint32_t id, WPARAM, void* record) {
  switch (id) {
    case kEmMsgTerminalType:
      return FillTerminalInfo(record, {u"console"}, Rows(), Columns());
    case kEmMsgReloadCharMaps:
      // The set in force shows the reloaded characters at once.
      Session().ReloadCharMaps();
      ShowSet(alternateSet_);
      return TE_OK;
    default:
      return TE_UNKNOWN_MSG;
  }
}

// ---- resets, sizes and sets -------------------------------------------------------

void QNX::FullReset() {
  attribute_ = kNormal;
  screen_.ClearRows(0, Rows() - 1, attribute_);
  MoveTo(0, 0);
  Session().SelectSequenceTable(kNormalTable);
  ShowSet(false);
  Session().SetSequenceMode(kSequenceModeShowCharacter);
  keyStrings_[0].enabled = 1;
  keyProgramming_ = true;
  pendingWrapRow_ = kNoPendingWrap;
  printerEcho_ = false;
  printController_ = false;
  printer_.Close();
}

// A screen with fewer rows or columns keeps the cursor on it.
void QNX::ApplySize() {
  if (targetRows_ != Rows() || targetColumns_ != Columns()) {
    const int32_t oldRows = Rows();
    screen_.SetTextMode(targetRows_, targetColumns_);
    if (targetRows_ > oldRows) screen_.ClearRows(oldRows, targetRows_ - 1, kNormal);
    Session().SendScreenSize(targetRows_, targetColumns_);
    const ScreenPosition at = screen_.Clamp(row_, column_);
    if (at.row != row_ || at.column != column_) MoveTo(at.row, at.column);
  }
  ShowSet(false);
}

void QNX::ShowSet(bool alternate) {
  alternateSet_ = alternate;
  for (size_t code = 0; code < translation_.size(); ++code) translation_[code] = static_cast<char16_t>(code);
  const TEmCharMap& set = charSets_[alternate ? kAlternateCharSet : kAsciiCharSet];
  for (uint16_t code = set.First(); code < translation_.size() && code < set.First() + set.Size(); ++code)
    translation_[code] = static_cast<char16_t>(set.Map(code));
  asciiAsIs_ = true;
  for (char16_t code = 0x20; code <= 0x7E; ++code) asciiAsIs_ = asciiAsIs_ && translation_[code] == code;
}

void QNX::SetEraseColours(uint8_t foreground, uint8_t background) {
  eraseAttribute_.colour2 = foreground;
  eraseAttribute_.colour1 = background;
}

// "0" hides the cursor, "1" shows it as a line, "2" as a block.
void QNX::SetCursorShape(char16_t shape) {
  screen_.ReadCursorDetails(workingCursorDetails_);
  if (shape == u'0') {
    workingCursorDetails_.visible = 0;
  } else if (shape == u'1' || shape == u'2') {
    workingCursorDetails_.shape = shape == u'1' ? kCursorHorizontalLine : kCursorFullBlock;
    workingCursorDetails_.visible = 1;
  }
  screen_.SetCursorDetails(workingCursorDetails_);
}

}  // namespace ql::qnx
