// The terminal object: construction, start, the lifecycle operations the
// base calls, the settings, the module messages, the full reset and the
// screen size.
#include "scoconsole/scoconsole.h"

#include <algorithm>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"
#include "kernelbinding/kernelinterface.h"
#include "scoconsole/scoconsolesequences.h"
#include "text/utf16.h"

namespace ql::scoconsole {
namespace {

// How the terminal window shows the console's screen.
constexpr DisplayPropertiesRecord kDisplayProperties{.valueA = 1, .valueB = 151, .flag = 0};

}  // namespace

ScoConsoleEm::ScoConsoleEm(EmulSession& session)
    : EmulWrapperBase(session), kernel_(session.Kernel()), screen_(kernel_), printer_(kernel_) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  for (int32_t table = 0; table < kKeyTableCount; ++table)
    keyTables_[static_cast<size_t>(table)] = {static_cast<uint16_t>(KeyTableInitiallyOn(table) ? 1 : 0),
                                              KeyStrings(table)};
  for (size_t code = 0; code < translation_.size(); ++code) translation_[code] = static_cast<char16_t>(code);
}

ScoConsoleEm::~ScoConsoleEm() = default;

void ScoConsoleEm::Start() {
  // Host data during transparent printing is printer data, ESC aside.
  Session().SetPrintableRange(kTransparentTable, 0, 255, 1);
  Session().SetPrintableRange(kTransparentTable, 0x1B, 0x1B, 0);
  screen_.SetDisplayProperties(kDisplayProperties);
  started_ = true;
  Session().SetFilterPassTable(&filterPasses_);
  FullReset();
  SyncCursor();
}

void ScoConsoleEm::Stop() {
  printer_.Close();
  Session().SetFilterPassTable(nullptr);
  started_ = false;
}

void ScoConsoleEm::Reset(uint64_t, uint64_t, uint64_t) {
  if (cursorDetailsSaved_) screen_.SetCursorDetails(savedCursorDetails_);
  FullReset();
  SyncCursor();
}

void ScoConsoleEm::ClearScreen(uint64_t, uint64_t, uint64_t) { screen_.ClearRows(0, Rows() - 1, attribute_); }

void ScoConsoleEm::Notify(int32_t type) {
  if ((type == 5 || type == 2) && transparent_) EndTransparentPrinting(false);
}

void ScoConsoleEm::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) { Reset(value1, value2, value3); }

void ScoConsoleEm::Load(const char16_t*) {}

void ScoConsoleEm::AfterLoad(const char16_t* configFile, uint64_t) {
  screen_.ReadCursorDetails(savedCursorDetails_);
  cursorDetailsSaved_ = true;
  SetDefaults(0, 0, 0);
  LoadNotify(View(configFile), -1);
  // Without a language the session keeps its own.
  charSets_.Load(Session(), LanguageName);
  ApplySettings();
  SyncCursor();
}

void ScoConsoleEm::Save(const char16_t* configFile) { SaveNotify(View(configFile), -1); }

// ---- the settings -------------------------------------------------------------

void ScoConsoleEm::GroupBeforeGet() {
  Answerback = answerback_;
  AutoWrap = wrapMode_ == kWrapOn;
}

void ScoConsoleEm::GroupAfterSet() {
  answerback_ = Answerback.substr(0, kAnswerbackUnits);
  wrapMode_ = AutoWrap ? kWrapOn : kWrapOff;
  if (!started_) return;
  RefreshCharacterFilter();
  ApplySettings();
  SyncCursor();
}

void ScoConsoleEm::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

// ---- messages -------------------------------------------------------------------

int32_t ScoConsoleEm::Message(uint32_t id, WPARAM, void* record) {
  switch (id) {
    case kEmMsgTerminalType:
      // A record shorter than the full one is left as it is, and answered.
      FillTerminalInfo(record, {u"ansi"}, ScreenHeight, ScreenWidth);
      return TE_OK;
    case kEmMsgDefaultAttribute:
      ReloadColours();
      return TE_OK;
    default:
      return TE_UNKNOWN_MSG;
  }
}

bool ScoConsoleEm::AskWindowAttribute(CellAttr& attribute) const {
  CellAttr answer = attribute;
  if (Session().KernelMessage(kKernelMsgDefaultAttribute, 0, reinterpret_cast<LPARAM>(&answer)) != TE_OK)
    return false;
  attribute = answer;
  return true;
}

// The current attribute keeps its colours until the next SGR.
void ScoConsoleEm::ReloadColours() {
  CellAttr window = normal_;
  if (!AskWindowAttribute(window)) return;
  hostColours_ = false;
  normal_ = reverse_ = graphic_ = window;
}

// ---- resets and sizes ---------------------------------------------------------

void ScoConsoleEm::FullReset() {
  CellAttr window = normal_;
  if (AskWindowAttribute(window)) normal_ = reverse_ = graphic_ = window;
  hostColours_ = false;
  attribute_ = {0, normal_.colour1, normal_.colour2};
  activeSet_ = kG0;
  g0Flags_ = g1Flags_ = kUsBase;
  font_ = kPrimaryFont;
  highBit_ = 0;
  SelectCharSet();
  printer_.Close();
  transparent_ = false;
  Session().SelectSequenceTable(kNormalTable);
  Session().SetSequenceMode(kSequenceModeShowCharacter);
  RefreshCharacterFilter();
  CursorDetailsRecord details{1, 1, kCursorFullBlock, 0, 0};
  screen_.ReadCursorDetails(details);
  details.visible = 1;
  screen_.SetCursorDetails(details);
  Session().Tabs().InitFromList(DefaultTabs());
  ApplySettings();
  MoveTo(0, 0);
  screen_.ClearRows(0, Rows() - 1, attribute_);
  // Tables the host switched to stay on.
  SwitchKeyTable(kGeneralKeys, true);
  SwitchKeyTable(kReturnCrKeys, true);
  SwitchKeyTable(kCursorNormalKeys, true);
  SwitchKeyTable(kKeypadNumericKeys, true);
  cursorKeyMode_ = kModeOff;
  keypadMode_ = kModeOff;
}

void ScoConsoleEm::ApplySettings() {
  Resize(ScreenHeight, ScreenWidth);
  SelectCharSet();
}

// Sizes outside the screen's limits are limited before they reach the
// display or the settings.
void ScoConsoleEm::Resize(int32_t rows, int32_t columns) {
  rows = std::clamp(rows, kMinHeight, kMaxHeight);
  columns = std::clamp(columns, kMinWidth, kMaxWidth);
  if (rows == ScreenHeight && columns == ScreenWidth && rows == appliedRows_ && columns == appliedColumns_) return;
  appliedRows_ = ScreenHeight = rows;
  appliedColumns_ = ScreenWidth = columns;
  screen_.SetTextMode(rows, columns);
  Session().SendScreenSize(rows, columns);
  if (WidthChangeClear) screen_.ClearRows(0, rows - 1, attribute_);
  // The cursor keeps its place while it is on the screen.
  if (row_ >= rows || column_ >= columns) MoveTo(row_, column_);
}

// ---- character sets -------------------------------------------------------------

void ScoConsoleEm::Overlay(int32_t set) {
  const TEmCharMap& map = charSets_[static_cast<size_t>(set)];
  const CharSetSource& source = CharSets()[static_cast<size_t>(set)];
  const size_t end = std::min<size_t>(translation_.size(), source.first + source.images.size());
  for (size_t code = source.first; code < end; ++code)
    translation_[code] = static_cast<char16_t>(map.Map(static_cast<uint16_t>(code)));
}

void ScoConsoleEm::SelectCharSet() {
  const int16_t flags = activeSet_ == kG1 ? g1Flags_ : g0Flags_;
  for (size_t code = 0; code < translation_.size(); ++code) translation_[code] = static_cast<char16_t>(code);
  Overlay((flags & kUkBase) ? kUkSet : kUsSet);
  if (flags & kGraphicsOverlay) Overlay(kGraphicsSet);
  if (font_ == kFirstAlternateFont) Overlay(kLowSet);
  if (font_ == kSecondAlternateFont) Overlay(kHighSet);
  if (!DisableNonPrintChars) Overlay(kLowSet);
}

void ScoConsoleEm::Designate(int16_t set, char16_t final) {
  int16_t& flags = set == kG1 ? g1Flags_ : g0Flags_;
  if (final == u'0') {
    flags |= kGraphicsOverlay;
  } else if (final == u'A') {
    flags = kUkBase;
  } else if (final == u'B') {
    flags = kUsBase;
  } else {
    return;
  }
  if (activeSet_ == set) SelectCharSet();
}

void ScoConsoleEm::Invoke(int16_t set) {
  activeSet_ = set;
  SelectCharSet();
}

void ScoConsoleEm::SelectFont(int16_t font) {
  font_ = font;
  highBit_ = font == kSecondAlternateFont ? 0x80 : 0;
  SelectCharSet();
  if (!hostColours_) return;
  const CellAttr& pair = font == kPrimaryFont ? normal_ : graphic_;
  attribute_.colour1 = pair.colour1;
  attribute_.colour2 = pair.colour2;
}

}  // namespace ql::scoconsole
