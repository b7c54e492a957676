// The terminal object's lifecycle: construction, the power-on reset,
// defaults, load and save, the settings applied, the host map, the parser
// modes and the identity.
#include "stratus/tvistratusex.h"

#include <span>

#include "api/cellattr.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "emulbase/terminalinfo.h"
#include "stratus/stratuscharsets.h"
#include "stratus/stratussequences.h"
#include "text/utf16.h"

namespace ql::stratus {
namespace {

// A character set laid over the host map, the map first reset to show every
// code as itself when `replace` is set.
struct HostMapLayer {
  int32_t set;
  bool replace;
};
constexpr HostMapLayer kTextLayers[] = {{kAsciiSet, true}, {kHighSet, false}};
constexpr HostMapLayer kGraphicsLayers[] = {{kGraphicsSet, true}};
constexpr HostMapLayer kMonitorLayers[] = {{kMonitorModeSet, true}};
// By HostMapMode.
constexpr std::span<const HostMapLayer> kHostMapLayers[] = {kTextLayers, kGraphicsLayers, kMonitorLayers};

constexpr int32_t kSpace = 32;

}  // namespace

TviStratusEx::TviStratusEx(EmulSession& session, const StratusProfile& profile)
    : TviStratus(session, profile),
      charSets_(CharSets()),
      keyStrings_(profile.keys.strings.begin(), profile.keys.strings.end()),
      transfer_(session),
      loader_(session, profile.keys.programmableKeys, &TviStratusEx::KeyOfDesignator),
      printer_(session.Kernel()) {}

TviStratusEx::~TviStratusEx() = default;

void TviStratusEx::Reset(uint64_t, uint64_t, uint64_t) {
  FullReset();
  screen_.SetCursorDetails(savedCursor_);
}

void TviStratusEx::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) { Reset(value1, value2, value3); }

void TviStratusEx::AfterLoad(const char16_t* configFile, uint64_t) {
  screen_.ReadCursorDetails(savedCursor_);
  SetDefaults(0, 0, 0);
  // The load starts from the settings in force: a key the file lacks keeps
  // its value.
  configured_.Take();
  TPropertySet::LoadNotify(View(configFile), -1);
  charSets_.Load(Session(), LanguageName);
  ApplySettings();
}

void TviStratusEx::Save(const char16_t* configFile) { configured_.SaveNotify(View(configFile), -1); }

void TviStratusEx::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

void TviStratusEx::FullReset() {
  if (!ready_) return;
  currentPage_ = 0;
  pageCleared_ = {true, false, false, false};
  SetPageLayout(ScreenHeight, false);
  StratusPage& page = CurrentPageRecord();
  page.mode = ModeWord{};
  protectMode_ = false;
  writeProtect_ = false;
  graphicsMode_ = false;
  // The parser leaves the graphics window's mode below: the window goes
  // with it.
  graphicsText_ = false;
  graphicsWindow_.reset();
  page.transmission = TransmissionFields{};
  CancelTransfer();
  ResetPrinting();
  ResetKeyboard();
  userLineLoaded_ = false;
  userLineShown_ = false;
  delimiters_ = TransmitDelimiters{};
  answerback_.clear();
  statusAttribute_ = kResetStatusAttribute;

  // The settings a reset puts into force, in memory only.
  InsertChar = kSpace;
  StatusLine = rirStatusLine;
  InsertMode = false;
  LocalEdit = false;
  BlockMode = false;
  PageMode = false;
  HideMarkers = false;
  AutoPage = false;
  EnhMode = profile_.reset.enhancements;
  HalfDuplex = kFullDuplex;
  BackGround = kBackgroundSpace;
  AttrExtent = kExtentPage;
  Autowrap = true;
  AutoScroll = true;
  UpperInfoLine = profile_.reset.upperInfoLine;
  endOfScreenMode_ = kEndScroll;
  // Pages switch on every screen the terminal has below 42 rows.
  multiPage_ = ScreenHeight < 42;
  keyLabelDisplay_ = false;

  SetupScreen(ScreenHeight, ScreenWidth);
  MoveCursor(LogicalEffectiveTop(), 0, false);
  dimSwap_ = false;

  EmulSession& session = Session();
  session.KernelMessage66(0);
  session.KernelMessage67(0);
  // The keys send their default strings again, the F keys those of set 1.
  session.ClearKeyStrings();
  SelectFunctionKeySet(1);
  // The parser starts over in normal host data with the terminal's own tab
  // stops; a sequence it was collecting is forgotten.
  SelectParserMode(kParserNormal);
  session.AbortSequence();
  session.Tabs().InitFromList(session.Descriptor().Description.defaultTabs);
  ApplySettings();
  CopyCurrentPageToOthers();
  session.SetNextCharHook(nullptr);
}

void TviStratusEx::ApplySettings() {
  if (!ready_) return;
  const int32_t duplex = HalfDuplex == kHalfDuplex ? kCommHalfDuplex : kCommFullDuplex;
  SetCommMode(duplex);
  CurrentPageRecord().mode.savedDuplex = duplex;
  UpdateStatusLine(kRefreshModes);
  if (BlockMode)
    BlockModeOn();
  else
    ConversationModeOn();
  if (BackGround != appliedBackground_) {
    appliedBackground_ = BackGround;
    ClearRows(Page().scrollTop, Page().scrollBottom, BackgroundFill(), false, false);
  }
  // The upper information line's setting takes effect as a size does.
  if (ScreenHeight != rows_ || ScreenWidth != columns_ || InfoLineOffsetOfSetting() != infoLineOffset_)
    SetScreenSize(ScreenHeight, ScreenWidth);
  UpdateEndOfScreenMode();
  // The map of the modes in force: a configuration change in graphics or
  // monitor mode keeps the mode's characters.
  ComposeHostMap(HostMapOfModes());
  RefreshFilterPasses();
  if (!StatusLine) {
    const int32_t statusRow = DisplayRow(rows_ + 1);
    screen_.FillRegion({statusRow, 0}, {statusRow, columns_ - 1}, kBlankAttr);
  }
  // A sequence that fits nothing goes as the parser mode in force says.
  Session().SetSequenceMode(SequenceModeOf(Session().CurrentSequenceTable()));
}

HostMapMode TviStratusEx::HostMapOfModes() const {
  if (Page().mode.loadState == kLoadMonitor) return HostMapMode::kMonitor;
  return graphicsMode_ ? HostMapMode::kGraphics : HostMapMode::kText;
}

std::u16string_view TviStratusEx::TerminalId() const {
  return CompatibilityIndex() == kTvi950Identity ? profile_.tvi950Identity : profile_.identity;
}

char16_t TviStratusEx::MultinationalCharacter(char16_t code) const {
  if (code <= u' ' || code > u'~') return u' ';
  return static_cast<char16_t>(charSets_[kMultinationalSet].Map(code));
}

void TviStratusEx::ComposeHostMap(HostMapMode mode) {
  for (const HostMapLayer& layer : kHostMapLayers[static_cast<size_t>(mode)])
    Session().SelectCharMap(charSets_[static_cast<size_t>(layer.set)], 0, layer.replace);
}

void TviStratusEx::SelectFunctionKeySet(int32_t set) {
  functionKeySet_ = set == 2 ? 2 : 1;
  keyStrings_[static_cast<size_t>(kFunctionKeyTables[0])].enabled = functionKeySet_ == 1;
  keyStrings_[static_cast<size_t>(kFunctionKeyTables[1])].enabled = functionKeySet_ == 2;
}

void TviStratusEx::SelectParserMode(int32_t mode) {
  Session().SelectSequenceTable(mode);
  Session().SetSequenceMode(SequenceModeOf(mode));
}

int32_t TviStratusEx::FillTerminalInfo(void* record) const {
  const std::u16string_view type = profile_.terminalTypes[static_cast<size_t>(CompatibilityIndex())];
  if (type.empty()) return ql::FillTerminalInfo(record, {}, rows_, columns_);
  return ql::FillTerminalInfo(record, {type}, rows_, columns_);
}

}  // namespace ql::stratus
