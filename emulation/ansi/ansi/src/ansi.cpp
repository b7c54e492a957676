// The terminal object: construction, start and stop, the lifecycle
// operations the base calls, the settings and the module messages.
#include "ansi/ansi.h"

#include <algorithm>

#include "ansi/ansisequences.h"
#include "ansi/ansitables.h"
#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"
#include "kernelbinding/kernelinterface.h"
#include "text/utf16.h"

namespace ql::ansi {
namespace {

constexpr CellAttr kBuiltInNormal{0, 0, 7};
// The record message 8206 asks the kernel to fill.
constexpr CellAttr kUnansweredNormal{0, 0, 15};
constexpr int32_t kNoModule = 510;

}  // namespace

Ansi::Ansi(EmulSession& session)
    : EmulWrapperBase(session),
      kernel_(session.Kernel()),
      screen_(kernel_, kStandardRows, kNarrowColumns),
      keyStrings_{{{1, KeyStrings()}}},
      printer_(kernel_) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  for (size_t code = 0; code < translation_.size(); ++code) translation_[code] = static_cast<char16_t>(code);
}

Ansi::~Ansi() = default;

void Ansi::Start() {
  screen_.SetDisplayProperties(displayProperties_);
  normal_ = kBuiltInNormal;
  screen_.SetTextMode(Rows(), Columns());
  Session().SendScreenSize(Rows(), Columns());
  Session().SetPrintableRange(kPrinterControllerTable, 0, 255, 1);
  started_ = true;
  RefreshCharacterFilter();
  Session().SetFilterPassTable(&filterPasses_);
  FullReset();
  ApplyDisplay();
  SyncCursor();
}

void Ansi::Stop() {
  printer_.Close();
  Session().SetFilterPassTable(nullptr);
  started_ = false;
}

void Ansi::Reset(uint64_t, uint64_t, uint64_t) {
  screen_.SetCursorDetails(cursorDetails_);
  FullReset();
  ApplyDisplay();
  SyncCursor();
}

void Ansi::ClearScreen(uint64_t, uint64_t, uint64_t) {
  screen_.ClearRows(0, Rows() - 1, attribute_);
  MoveTo(0, 0);
  SyncCursor();
}

void Ansi::Notify(int32_t type) {
  if (type == 2 && printerController_) EndPrinterController();
}

void Ansi::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) {
  Reset(value1, value2, value3);
  changed_ = false;
}

void Ansi::Load(const char16_t*) {}

void Ansi::AfterLoad(const char16_t* configFile, uint64_t) {
  screen_.ReadCursorDetails(cursorDetails_);
  SetDefaults(0, 0, 0);
  TPropertySet::Load(View(configFile), -1);
  charSets_.Load(Session(), LanguageName);
  RefreshCharacterFilter();
  ApplyDisplay();
  SyncCursor();
  changed_ = false;
}

void Ansi::Save(const char16_t* configFile) {
  changed_ = false;
  TPropertySet::Save(View(configFile), -1);
  screen_.ReadCursorDetails(cursorDetails_);
}

// ---- the settings -------------------------------------------------------------

void Ansi::GroupBeforeGet() {
  SizeMode = CustomMode ? kSizeCustom : Columns() == kWideColumns ? kSize24x132 : kSize24x80;
}

void Ansi::PropertyAfterSet(int32_t id) {
  if (id == kSizeModeId) sizeModeWritten_ = true;
}

// Only a write of SizeMode itself changes the size settings: a write of
// others leaves them as they were written.
void Ansi::GroupAfterSet() {
  if (sizeModeWritten_) {
    sizeModeWritten_ = false;
    CustomMode = SizeMode == kSizeCustom;
    if (SizeMode == kSize24x80) DefaultMode = kNarrowColumns;
    if (SizeMode == kSize24x132) DefaultMode = kWideColumns;
  }
  if (!started_) return;
  RefreshCharacterFilter();
  ApplyDisplay();
  SyncCursor();
}

void Ansi::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

// ---- messages -------------------------------------------------------------------

int32_t Ansi::Message(uint32_t id, WPARAM, void* record) {
  switch (id) {
    case kEmMsgTerminalType:
      return FillTerminalInfo(record, {u"ansi"}, Rows(), Columns());
    case kEmMsgDefaultAttribute: {
      CellAttr answer = kUnansweredNormal;
      if (Session().KernelMessage(kKernelMsgDefaultAttribute, 0, reinterpret_cast<LPARAM>(&answer)) != kNoModule)
        normal_ = attribute_ = answer;
      return TE_OK;
    }
    case kEmMsgReloadCharMaps:
      Session().ReloadCharMaps();
      ApplyCharsets();
      return TE_OK;
    case kEmMsgCustomSize: {
      if (!record || !started_) return TE_INVALID_PARAM;
      const auto* size = static_cast<const CustomSizeRecord*>(record);
      FollowWindow(size->lines, size->columns);
      return TE_OK;
    }
    default:
      return TE_UNKNOWN_MSG;
  }
}

CellAttr Ansi::WindowAttribute() const {
  CellAttr answer{};
  return Session().KernelMessage(kKernelMsgDefaultAttribute, 0, reinterpret_cast<LPARAM>(&answer)) == TE_OK
             ? answer
             : kBuiltInNormal;
}

// ---- resets and sizes ---------------------------------------------------------

void Ansi::FullReset() {
  normal_ = attribute_ = WindowAttribute();
  screen_.ClearRows(0, Rows() - 1, normal_);
  MoveTo(0, 0);
  lastShown_ = 0;
  printerController_ = false;
  g0Graphics_ = false;
  ApplyCharsets();
  keyStrings_[0].enabled = 1;
  keyboardLocked_ = false;
  Session().SetSequenceMode(kSequenceModeShowCharacter);
  Session().SelectSequenceTable(kNormalTable);
  if (CustomMode) {
    SetSize(CustomHeight, CustomWidth);
  } else {
    SetSize(kStandardRows, DefaultMode);
  }
  printer_.Close();
}

void Ansi::SetSize(int32_t rows, int32_t columns) {
  rows = std::clamp(rows, kMinCustomHeight, kMaxCustomHeight);
  columns = std::clamp(columns, kMinCustomWidth, kMaxCustomWidth);
  if (rows == Rows() && columns == Columns()) return;
  screen_.SetTextMode(rows, columns);
  Session().SendScreenSize(rows, columns);
  MoveTo(0, 0);
  screen_.ClearRows(0, rows - 1, normal_);
}

void Ansi::FollowWindow(int32_t rows, int32_t columns) {
  CustomMode = true;
  CustomHeight = std::clamp(rows, kMinCustomHeight, kMaxCustomHeight);
  CustomWidth = std::clamp(columns, kMinCustomWidth, kMaxCustomWidth);
  const int32_t oldRows = Rows();
  if (CustomHeight == oldRows && CustomWidth == Columns()) return;
  screen_.SetTextMode(CustomHeight, CustomWidth);
  Session().SendScreenSize(CustomHeight, CustomWidth);
  if (CustomHeight > oldRows) screen_.ClearRows(oldRows, CustomHeight - 1, normal_);
  MoveTo(std::min(row_, CustomHeight - 1), std::min(column_, CustomWidth - 1));
  SyncCursor();
}

void Ansi::ApplyDisplay() {
  CustomHeight = std::clamp(CustomHeight, kMinCustomHeight, kMaxCustomHeight);
  CustomWidth = std::clamp(CustomWidth, kMinCustomWidth, kMaxCustomWidth);
  if (DefaultMode != kWideColumns) DefaultMode = kNarrowColumns;
  if (CustomMode) {
    if (Rows() != CustomHeight || Columns() != CustomWidth) SetSize(CustomHeight, CustomWidth);
  } else if (Columns() != DefaultMode) {
    SetSize(kStandardRows, DefaultMode);
  }
  ApplyCharsets();
}

void Ansi::ApplyCharsets() {
  graphicsSet_ = &charSets_[SpecialCharacterSet == kDoubleLine ? kDoubleLineSet : kSingleLineSet];
  const TEmCharMap& low = g0Graphics_ ? *graphicsSet_ : charSets_[kAsciiSet];
  const TEmCharMap& high = charSets_[kExtendedAsciiSet];
  for (uint16_t code = 32; code < 128; ++code) translation_[code] = static_cast<char16_t>(low.Map(code));
  for (uint16_t code = 128; code < 255; ++code) translation_[code] = static_cast<char16_t>(high.Map(code));
}

void Ansi::DesignateG0(char16_t final) {
  if (final == u'0') {
    g0Graphics_ = true;
  } else if (final == u'A' || final == u'B') {
    g0Graphics_ = false;
  } else {
    return;
  }
  ApplyCharsets();
}

}  // namespace ql::ansi
