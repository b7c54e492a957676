// The terminal object: construction, start and stop, the lifecycle
// operations the base calls, the settings, the sizes and the module
// messages.
#include "console386/console386.h"

#include <algorithm>

#include "api/emulationmessages.h"
#include "api/terminalmodes.h"
#include "console386/console386tables.h"
#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "emulbase/terminalinfo.h"
#include "framework/controlchars.h"
#include "framework/kernelerrors.h"
#include "kernelbinding/kernelinterface.h"
#include "text/utf16.h"

namespace ql::console386 {
namespace {

// The codes the Normal and Graphics sets lay over the display map.
constexpr size_t kSetOverlayFirst = 32;

}  // namespace

Console386::Console386(EmulSession& session)
    : EmulWrapperBase(session),
      kernel_(session.Kernel()),
      screen_(kernel_, kStandardRows, kNarrowColumns),
      keyStrings_{{{1, KeyStrings()}}},
      printer_(kernel_) {
  SizeMode = -1;
  EnableNulls = !EnableNullsNot;
  SetEventSink(this);
  session.PropertySets().Add(this);
  filterPasses_.fill(1);
  filterPasses_[kNul] = 0;
  ComposeDisplayMap();
}

Console386::~Console386() = default;

void Console386::Start() {
  screen_.SetDisplayProperties(displayProperties_);
  started_ = true;
  Session().SetFilterPassTable(&filterPasses_);
  FullReset();
  ApplySettings();
  SyncCursor();
}

void Console386::Stop() {
  printer_.Close();
  Session().SetFilterPassTable(nullptr);
  started_ = false;
}

void Console386::Reset(uint64_t, uint64_t, uint64_t) {
  if (cursorDetails_) screen_.SetCursorDetails(*cursorDetails_);
  FullReset();
  ApplySettings();
  SyncCursor();
}

void Console386::ClearScreen(uint64_t, uint64_t, uint64_t) {
  attribute_ = kNormalAttribute;
  renditions_ = 0;
  ClearRows(0, rows_ - 1, kNormalAttribute);
  MoveCursorTo(0, 0);
  SyncCursor();
}

void Console386::Notify(int32_t type) {
  if (type == 2 && glyphMode_) {
    EndGlyphMode();
    Session().SetSequenceMode(kSequenceModeShowSequence);
  }
}

void Console386::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) {
  Reset(value1, value2, value3);
  changed_ = false;
}

void Console386::Load(const char16_t*) {}

void Console386::AfterLoad(const char16_t* configFile, uint64_t) {
  CursorDetailsRecord details{};
  screen_.ReadCursorDetails(details);
  cursorDetails_ = details;
  SetDefaults(0, 0, 0);
  LoadNotify(View(configFile), -1);
  charSets_.Load(Session(), LanguageName);
  ApplySettings();
  SyncCursor();
}

void Console386::Save(const char16_t* configFile) {
  changed_ = false;
  SaveNotify(View(configFile), -1);
  CursorDetailsRecord details{};
  screen_.ReadCursorDetails(details);
  cursorDetails_ = details;
}

// ---- the settings -------------------------------------------------------------

// A SizeMode never read or written, or one that names the custom size the
// settings no longer choose, comes from the columns in use.
void Console386::GroupBeforeGet() {
  if (CustomMode) {
    SizeMode = kSizeCustom;
  } else if (SizeMode < 0 || SizeMode == kSizeCustom) {
    SizeMode = columns_ == kWideColumns ? kSize132x24 : columns_ == kNarrowColumns ? kSize80x24 : -1;
  }
}

void Console386::PropertyAfterSet(int32_t id) {
  if (id == kSizeModeId) sizeModeWritten_ = true;
}

// Only a write of SizeMode itself changes the size settings: a load, or a
// write of others, leaves CustomMode and DefaultMode as they were stored or
// written.
void Console386::GroupAfterSet() {
  if (sizeModeWritten_ && SizeMode >= 0) {
    SizeMode %= kSizeModeCount;
    CustomMode = SizeMode == kSizeCustom;
    if (!CustomMode) DefaultMode = SizeMode == kSize132x24 ? kWideColumns : kNarrowColumns;
  }
  sizeModeWritten_ = false;
  if (!started_) return;
  ApplySettings();
  SyncCursor();
}

void Console386::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

// ---- messages -------------------------------------------------------------------

int32_t Console386::Message(uint32_t id, WPARAM, void* record) {
  switch (id) {
    case kEmMsgTerminalType:
      return FillTerminalInfo(record, {u"console386", u"ANSI"}, rows_, columns_);
    case kEmMsgReloadCharMaps:
      Session().ReloadCharMaps();
      ComposeDisplayMap();
      return TE_OK;
    default:
      return TE_UNKNOWN_MSG;
  }
}

// ---- resets and sizes -----------------------------------------------------------

void Console386::FullReset() {
  attribute_ = kNormalAttribute;
  renditions_ = 0;
  SetTextMode(kStandardRows, kNarrowColumns);
  clearAttribute_ = kNormalAttribute;
  ClearRows(0, rows_ - 1, kNormalAttribute);
  wrapToNextLine_ = AutoWrap;
  ComposeDisplayMap();
  scrollTop_ = 0;
  scrollBottom_ = rows_ - 1;
  Session().SetSequenceMode(kSequenceModeShowSequence);
  keyStrings_[0].enabled = 1;
  keyIndex_ = 0;
  normalForeground_ = 7;
  normalBackground_ = 0;
  reverseForeground_ = kReverseForeground;
  reverseBackground_ = kReverseBackground;
  graphicForeground_ = 7;
  graphicBackground_ = 0;
  glyphMode_ = false;
  printerCount_ = 0;
  printer_.Close();
  overstrike_ = Overstrike::kNone;
  MoveCursorTo(0, 0);
  keyboardLocked_ = false;
}

void Console386::ClearAndHome() {
  ClearRows(0, rows_ - 1, clearAttribute_);
  MoveCursorTo(0, 0);
}

// The emulation may use fewer rows than the display shows: the display
// keeps 25 at least.
void Console386::SetTextMode(int32_t rows, int32_t columns) {
  rows_ = rows;
  const int32_t displayRows = std::max(rows, kStandardRows);
  screen_.SetTextMode(displayRows, columns);
  Session().SendScreenSize(displayRows, columns);
  columns_ = columns;
}

void Console386::Resize(int32_t rows, int32_t columns) {
  if (rows == rows_ && columns == columns_) return;
  SetTextMode(rows, columns);
  MoveCursorTo(0, 0);
  ClearRows(0, rows_ - 1, clearAttribute_);
  scrollTop_ = 0;
  scrollBottom_ = rows_ - 1;
  if (transmissionRow_ >= rows_) transmissionRow_ = 0;
}

// Sizes are limited before they reach the display: a stored width of 500
// would write past a 200-column screen.
void Console386::ApplySettings() {
  CustomHeight = std::clamp(CustomHeight, kMinCustomHeight, kMaxCustomHeight);
  CustomWidth = std::clamp(CustomWidth, kMinCustomWidth, kMaxCustomWidth);
  if (DefaultMode != kWideColumns) DefaultMode = kNarrowColumns;
  if (CustomMode) {
    Resize(CustomHeight + 1, CustomWidth);
  } else {
    Resize(kStandardRows, DefaultMode);
  }
  wrapToNextLine_ = AutoWrap;
  scrollAtMargin_ = AutoScroll;
  ComposeDisplayMap();
  changed_ = false;
}

void Console386::SetMode(int32_t mode, bool on) {
  switch (mode) {
    case kAnsiModeKeyboardAction:
      LockKeyboard(on);
      break;
    case kDecModeColumns:
      Resize(rows_, on ? kWideColumns : kNarrowColumns);
      break;
    case kDecModeAutowrap:
      wrapToNextLine_ = on;
      break;
    default:
      break;
  }
}

// ---- character sets -------------------------------------------------------------

void Console386::ComposeDisplayMap() {
  for (size_t code = 0; code < displayMap_.size(); ++code) displayMap_[code] = static_cast<char16_t>(code);
  for (int32_t set : {kLowSet, kHighSet, kNormalSet}) {
    const TEmCharMap& map = charSets_[set];
    const std::span<const uint16_t> defaults = map.Defaults();
    for (size_t i = 0; i < defaults.size(); ++i) {
      const size_t code = map.DefaultFirst() + i;
      if (code < displayMap_.size()) displayMap_[code] = static_cast<char16_t>(map.Map(static_cast<uint16_t>(code)));
    }
  }
  for (size_t i = 0; i < normalImages_.size(); ++i) {
    const auto code = static_cast<uint16_t>(kSetOverlayFirst + i);
    normalImages_[i] = static_cast<char16_t>(charSets_[kNormalSet].Map(code));
    graphicsImages_[i] = static_cast<char16_t>(charSets_[kGraphicsSet].Map(code));
  }
  overlay_ = Overlay::kComposed;
  asciiAsIs_ = true;
  for (char16_t code = 0x20; code <= 0x7E; ++code) asciiAsIs_ = asciiAsIs_ && displayMap_[code] == code;
}

// SGR 10 and 12 come with most renditions a host sends; the set already
// laid over the map stays.
void Console386::ApplyGraphicsSet() { ApplyOverlay(Overlay::kGraphics, graphicsImages_); }

void Console386::ApplyNormalSet() { ApplyOverlay(Overlay::kNormal, normalImages_); }

void Console386::ApplyOverlay(Overlay overlay, const std::array<char16_t, 96>& images) {
  if (overlay_ == overlay) return;
  overlay_ = overlay;
  std::copy(images.begin(), images.end(), displayMap_.begin() + kSetOverlayFirst);
  // The overlay covers every code from 0x20 to 0x7E.
  asciiAsIs_ = true;
  for (char16_t code = 0x20; code <= 0x7E; ++code) asciiAsIs_ = asciiAsIs_ && images[code - kSetOverlayFirst] == code;
}

}  // namespace ql::console386
