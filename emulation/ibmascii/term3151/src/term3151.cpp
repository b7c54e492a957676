// The terminal object: construction, the lifecycle operations the base
// calls, the settings and the size they apply, the power-on settings, the
// full and partial resets, loads and saves.
#include "term3151/term3151.h"

#include <algorithm>
#include <new>

#include "api/eventflags.h"
#include "emulbase/apmservice.h"
#include "emulbase/emulsession.h"
#include "kernelbinding/kernelinterface.h"
#include "term3151/term3151keys.h"
#include "text/utf16.h"

namespace ql::term3151 {
namespace {

// SizeMode 0 to 3: rows and columns.
constexpr ScreenPoint kFixedSizes[] = {{24, 80}, {24, 132}, {25, 80}, {25, 132}};

// The status line's cells: attribute 0, white on black.
constexpr CellAttr kStatusCells{0, 0, 15};

}  // namespace

Term3151::Term3151(EmulSession& session)
    : EmulWrapperBase(session),
      session_(session),
      kernel_(session.Kernel()),
      screen_(kernel_, kStandardRows + 1, kStandardColumns),
      statusLine_(StatusRow::Paints::kCells, kStatusCells) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  // The first read of the group says which size the screen has.
  SizeMode = -1;
  configured_.Take();
  partitions_[0] = PartitionRecord{.Cells = 0, .Rows = kStandardRows, .Columns = kStandardColumns};
}

Term3151::~Term3151() = default;

// ---- buffers --------------------------------------------------------------------

bool Term3151::AllocateBuffers() {
  cellBuffer_.reset(new (std::nothrow) uint8_t[kCellBufferCells]());
  outputBuffer_.reset(new (std::nothrow) char16_t[kOutputBufferChars]());
  try {
    powerOn_ = std::make_unique<TPropertySnapshot>(*this);
  } catch (const std::bad_alloc&) {
    powerOn_.reset();
  }
  return cellBuffer_ && outputBuffer_ && powerOn_;
}

void Term3151::FreeBuffers() {
  cellBuffer_.reset();
  outputBuffer_.reset();
  powerOn_.reset();
  outputCount_ = 0;
}

// ---- resets -----------------------------------------------------------------------

void Term3151::Reset(uint64_t, uint64_t, uint64_t) {
  savedCursorDetails_ = cursorDetails_;
  screen_.SetCursorDetails(savedCursorDetails_);
  FullReset();
}

void Term3151::SetDefaults(uint64_t, uint64_t, uint64_t) {
  // The terminal restarts with the settings it has; the property defaults
  // are the constructor's.
  if (powerOn_) powerOn_->Take();
  Reset(0, 0, 0);
  settingsChanged_ = false;
}

void Term3151::ClearScreen(uint64_t, uint64_t, uint64_t) {
  if (!started_) return;
  charAttribute_ = 0;
  ClearEveryPartition();
}

void Term3151::FullReset() {
  if (!started_) return;
  session_.AbortSequence();
  // The settings as they were last configured, the personality as it is.
  if (powerOn_) {
    const int32_t kept = personality;
    powerOn_->Swap();
    powerOn_->Take();
    personality = kept;
  }
  transparent_ = false;
  transparentDisplayChar_ = 0;
  local_ = false;
  trace_ = false;
  localExecution_ = false;
  localCharsPending_ = 0;
  wantedSet_ = kHostSet;
  localSet_ = kLocalExecutionSet;
  hostKeyboardLock_ = false;
  readKeyboardLock_ = false;
  waitingActions_ = 0;
  passThroughDepth_ = 0;
  dleCountdown_ = 0;
  protectedWrites_ = true;
  fieldDisplay_ = true;
  printKeysEnabled_ = true;
  nulAsSpace_ = false;
  noWrap_ = false;
  readWithAttributes_ = false;
  if (resetKeyString_) session_.RemoveKeyString(kKeyReset);
  resetKeyString_ = false;
  readMode3101_ = 2;
  programmedKeys_ = 0;
  statusWrite_ = {};
  partitionCount_ = 1;
  fieldCount_ = 1;
  addressed_ = 0;
  cursorPartition_ = 0;
  cursor_ = bufferAddress_ = position_ = {};
  bufferAddressMode_ = false;
  charAttribute_ = 0;
  lineCodes_ = {};
  translateNext_ = true;
  // A reset partition layout is drawn again whatever size it has.
  appliedSize_ = {0, 0};
  ApplySettings();
  ClearEveryPartition();
  PartialReset();
  StopAuxInput();
  session_.SetNextCharHook(nullptr);
  transfer_.Cancel();
  printPosition_ = 0;
  outputCount_ = 0;
  session_.AuxiliaryPrinter().Stop(true);
  session_.EventEnable(kEventFlagHostInput, 1);
  RefreshFilterPasses();
}

void Term3151::PartialReset() {
  errorShown_ = false;
  hostKeyboardLock_ = false;
  UnlockAfterRead();
  statusWrite_ = {};
  // The messages and the indicators of the keyboard's states.
  for (int32_t column : {kStatusMessage, kStatusDigits, kStatusShift, kStatusDraw}) ClearStatusField(column);
  numericShown_ = false;
  superscript_ = subscript_ = false;
  lineDrawTyped_ = false;
  if (insertMode_) {
    insertMode_ = false;
    ClearStatusField(kStatusInsert);
  }
  printInProgress_ = false;
}

// ---- load and save ------------------------------------------------------------------

void Term3151::AfterLoad(const char16_t* configFile, uint64_t) {
  screen_.ReadCursorDetails(cursorDetails_);
  SetDefaults(0, 0, 0);
  // GroupAfterSet applies the loaded settings and keeps them for saves.
  TPropertySet::LoadNotify(View(configFile), -1);
  configured_.Take();
  charSets_.Load(session_, LanguageName);
  displaySet_ = -1;
  TakePowerOnSettings();
  if (started_) ApplySettings();
  settingsChanged_ = false;
}

void Term3151::Save(const char16_t* configFile) {
  configured_.SaveNotify(View(configFile), -1);
  TakePowerOnSettings();
  settingsChanged_ = false;
}

void Term3151::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

void Term3151::TakePowerOnSettings() {
  if (!powerOn_) return;
  configured_.Swap();
  powerOn_->Take();
  configured_.Swap();
}

// ---- settings ---------------------------------------------------------------------------

void Term3151::GroupBeforeGet() {
  PassOutDevice = effectivePassOut_;
  AuxInputDevice = effectiveAuxInput_;
  if (customSize_) {
    SizeMode = kSizeCustom;
  } else if (SizeMode < 0) {
    const ScreenPoint size{screenRows_, screenColumns_};
    const auto* match = std::find(std::begin(kFixedSizes), std::end(kFixedSizes), size);
    if (match != std::end(kFixedSizes)) SizeMode = static_cast<int32_t>(match - std::begin(kFixedSizes));
  }
}

void Term3151::GroupBeforeSet() {
  // The write lands on the settings a save writes; the live values a host
  // changed and the write leaves alone stay.
  configured_.BeforeSet();
}

void Term3151::GroupAfterSet() {
  if (SizeMode >= 0) {
    SizeMode %= kSizeModes;
    customSize_ = SizeMode == kSizeCustom;
  }
  CustomHeight = std::clamp(CustomHeight, kMinCustomHeight, kMaxCustomHeight);
  CustomWidth = std::clamp(CustomWidth, kMinCustomWidth, kMaxCustomWidth);
  if (!LanguageName.empty()) session_.SetCharMapSet(LanguageName);
  effectivePassOut_ = PassOutDevice;
  effectiveAuxInput_ = AuxInputDevice;
  // Configuration XML hands the text in escaped form.
  if (const size_t at = XTModelResponse.find(u"&amp;"); at != std::u16string::npos)
    XTModelResponse.replace(at, 5, u"&");
  configured_.AfterSet();
  if (started_) ApplySettings();
  TakePowerOnSettings();
  settingsChanged_ = false;
}

ScreenPoint Term3151::SettingsSize() const {
  if (customSize_)
    return {std::clamp(CustomHeight, kMinCustomHeight, kMaxCustomHeight),
            std::clamp(CustomWidth, kMinCustomWidth, kMaxCustomWidth)};
  if (SizeMode >= 0 && SizeMode < kSizeCustom) return kFixedSizes[SizeMode];
  // Not yet derived: the size last applied, or the standard screen.
  return appliedSize_.row > 0 ? appliedSize_ : ScreenPoint{kStandardRows, kStandardColumns};
}

void Term3151::ApplySettings() {
  if (!started_) return;
  // The display map: G0 over the identity, G1 laid over it from 128.
  hostG_ = {SetOfGIndex(G0CharMap), SetOfGIndex(G1CharMap)};
  localG_ = hostG_;
  session_.SelectCharMap(charSets_[hostG_[0]], 0, true);
  session_.SelectCharMap(charSets_[hostG_[1]], 128, false);
  displaySet_ = hostG_[0];
  transparentOverlay_ = false;
  const ScreenPoint size = SettingsSize();
  if (size != appliedSize_) {
    appliedSize_ = size;
    // The screen is set by CreatePartitions, which tells the kernel.
    CreatePartitions(size.row, 0, 0, size.column);
  }
  fields_[0].Row = 0;
  fields_[0].Column = 0;
  fields_[0].Attribute = 0;
  SetupKeyStrings();
  BuildSetupGroups();
  // The status line afresh: the module's line, blank as wide as the screen.
  statusLine_.Place(StatusRowNumber(), screenColumns_);
  statusLine_.Blank(0, StatusRow::kMaxColumns - 1);
  statusLine_.SetAttribute(0, StatusRow::kMaxColumns - 1, kStatusCells);
  moduleStatusShown_ = true;
  statusLine_.MarkDirty();
  ShowModeIndicator();
  if (trace_) WriteStatus(kStatusTrace, u"TRACE");
  ShowCursor();
  session_.AuxiliaryPrinter().SetPortName(AuxPort);
}

// ---- the parser's filter ------------------------------------------------------------

void Term3151::RefreshFilterPasses() {
  if (!started_) return;
  const bool passes = !localExecution_ && wantedSet_ == currentSet_ && passThroughDepth_ == 0 && !trace_;
  const bool nulPasses = passes && !(nulAsSpace_ && !transparent_);
  if (filterPasses_[1] == passes && filterPasses_[0] == nulPasses) return;
  filterPasses_.fill(passes ? 1 : 0);
  filterPasses_[0] = nulPasses ? 1 : 0;
  session_.FilterPassTableChanged();
}

}  // namespace ql::term3151
