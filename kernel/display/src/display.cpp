// The display object: construction, views and change notification, sizes,
// resets and the module messages.
#include "display/display.h"

#include <algorithm>

#include "api/commsmessages.h"
#include "api/eventflags.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The defaults are code points of the kernel's symbol font.
constexpr std::array<char16_t, kLineDrawCount> kDefaultLineDrawChars = {0xFFDA, 0xFFDC, 0xFFC2, 0xFFC6, 0xFF62,
                                                                        0xFFA1, 0xFFD3, 0xFFA4, 0xFF63, 0xFFCC};
constexpr std::array<const char16_t*, kLineDrawCount> kLineDrawNames = {
    u"Horizontal", u"Vertical", u"LeftTee",    u"RightTee",    u"TopLeft",
    u"TopRight",   u"TopTee",   u"BottomLeft", u"BottomRight", u"BottomTee"};
// The private codes 0xE2E9 to 0xE2F2 that emulation modules write.
constexpr char16_t kFirstPrivateLineDraw = 0xE2E9;
constexpr std::array<LineDrawIndex, kLineDrawCount> kPrivateLineDrawOrder = {
    kLineDrawVertical,    kLineDrawHorizontal, kLineDrawTopLeft,  kLineDrawTopRight, kLineDrawBottomLeft,
    kLineDrawBottomRight, kLineDrawLeftTee,    kLineDrawRightTee, kLineDrawTopTee,   kLineDrawBottomTee};

constexpr uint16_t kUpdateNotifyPending = 1;
// The listeners of a change (TDisplay::listeners_).
constexpr uint8_t kListenerView = 1;
constexpr uint8_t kListenerUpdatePending = 2;
constexpr uint8_t kListenerAsksLink = 4;
// The section the cursor's settings are kept in, beside the display's.
constexpr char16_t kCursorSection[] = u"Display";

}  // namespace

TDisplay::TDisplay(TDisplaySessionLink& session)
    : TDisplayProperties(this, nullptr),
      session_(session),
      selection_(session, image_),
      fields_(session),
      cursor_(this),
      regionWatches_(image_) {
  SetEventSink(this);
  imageChangeClients_ = session_.EventHandlerCount(NEV_IMAGECHANGED);
  if (!imageChangeClients_) {
    imageChangeClients_ = TDisplaySessionLink::NoClientCount();
    SetListener(kListenerAsksLink, true);
  }
  image_.Resize(25, 80);
  ApplyHistorySettings();
  InitLineDrawChars();
}

TDisplay::~TDisplay() = default;

// A view that comes or goes inside a block of host data hears of the block
// too, so that none is left inside it.
void TDisplay::SetView(TDisplayEventSink* view) {
  if (inHostBlock_) view_->OnHostBlock(false);
  view_ = view ? view : &nullView_;
  SetListener(kListenerView, view_->TakesRegionChanges());
  if (inHostBlock_) view_->OnHostBlock(true);
}

void TDisplay::HostBlock(bool starting) {
  if (starting == inHostBlock_) return;
  inHostBlock_ = starting;
  if (!starting && historyGrewInBlock_) {
    historyGrewInBlock_ = false;
    view_->OnHistoryReset();
  }
  view_->OnHostBlock(starting);
}

void TDisplay::NotifyChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  image_.Clamp(row1, col1);
  image_.Clamp(row2, col2);
  TellChanged(row1, col1, row2, col2);
}

void TDisplay::TellChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  if (listeners_ & kListenerView) view_->OnRegionChanged(row1, col1, row2, col2);
  NotifyClients(row1, col1, row2, col2);
  if (regionWatches_.Count() > 0) NotifyRegionWatches(row1, col1, row2, col2);
}

// Out of line: the common change has no region watched.
[[gnu::noinline]] void TDisplay::NotifyRegionWatches(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  regionWatches_.Notify(row1, col1, row2, col2);
}

bool TDisplay::ImageChangeHeard() {
  if (listeners_ & kListenerAsksLink) return session_.HasEventHandlers(NEV_IMAGECHANGED);
  return imageChangeClients_->load(std::memory_order_relaxed) != 0;
}

void TDisplay::NotifyClients(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  if (ImageChangeHeard()) {
    int64_t count = image_.CellCount(row1, col1, row2, col2) - 1;
    ImageChangeInfo change{0, row1, col1, 0};
    if (count < 0) {
      change.startRow = row2;
      change.startColumn = col2;
      count = -count;
    }
    change.cellCount = static_cast<int32_t>(count + 1);
    session_.QueueImageChanged(change, image_.Cols());
  }
  if (listeners_ & kListenerUpdatePending) view_->OnUpdatePending();
}

void TDisplay::NotifyRegionChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  if (row1 != row2) {
    NotifyChanged(row1, 0, row2, image_.Cols() - 1);
  } else {
    NotifyChanged(row1, col1, row2, col2);
  }
}

int32_t TDisplay::SetSize(int32_t rows, int32_t cols) {
  if (!ScreenImage::IsValidSize(rows, cols)) return TE_INVALID_PARAM;
  if (session_.ClearScreenBuffer()) {
    ClearRows(0, image_.Rows() - 1, u' ', ql::kBlankAttr);
    ClearHistory();
  }
  if (rows != image_.Rows() || cols != image_.Cols()) {
    terminalSizes_[0] = {rows, cols};
    image_.Resize(rows, cols);
    fields_.SetSize(rows, cols);
    MoveCursor(cursor_.Row(), cursor_.Col());
    view_->OnLayoutChanged();
    session_.QueueEvent(NEV_IMAGESIZECHANGED, static_cast<uint64_t>(rows), static_cast<uint64_t>(cols));
  }
  return TE_OK;
}

void TDisplay::Reset() {
  fields_.Reset();
  SetSize(25, 80);
  ClearRows(0, image_.Rows() - 1, u' ', ql::kBlankAttr);
  MoveCursor(0, 0);
  cursor_.Reset();
}

int32_t TDisplay::GetImageInfo(DispImageInfoRecord& record) const {
  record.rows = image_.Rows();
  record.columns = image_.Cols();
  record.historyLines = static_cast<int32_t>(image_.HistoryLineCount());
  return TE_OK;
}

int32_t TDisplay::SetTerminalSize(int32_t index, int32_t rows, int32_t cols) {
  if (index < 0 || index >= static_cast<int32_t>(terminalSizes_.size())) return -1;
  terminalSizes_[index] = {rows, cols};
  if (index == 0 && rows != 0) {
    fields_.SetSize(rows, cols);
    const LPARAM size = (static_cast<LPARAM>(cols & 0xFFFF) << 16) | (rows & 0xFFFF);
    session_.SendCommsMessage(kCmMsgWindowSize, 0, size);
  }
  return 0;
}

void TDisplay::SetModifyMask(int32_t chars, int32_t attrs, int32_t lineAttrs) {
  noWriteChars_ = chars == 1;
  noWriteAttrs_ = attrs == 1;
  writesHeld_ = noWriteChars_ || noWriteAttrs_;
  noWriteLineAttrs_ = lineAttrs == 1;
}

void TDisplay::InitLineDrawChars() {
  lineDrawChars_ = kDefaultLineDrawChars;
  for (int index = 0; index < kLineDrawCount; ++index) {
    const std::u16string value = session_.LineDrawOverride(kLineDrawNames[index]);
    if (value.size() != 6 || value[0] != u'0' || (value[1] != u'x' && value[1] != u'X')) continue;
    const uint32_t code = ql::ParseUInt32(std::u16string_view(value).substr(2), nullptr, 16);
    if (code > 0) lineDrawChars_[index] = static_cast<char16_t>(code);
  }
}

char16_t TDisplay::MapLineDrawChar(char16_t c) const {
  const unsigned offset = static_cast<unsigned>(c) - kFirstPrivateLineDraw;
  return offset < kPrivateLineDrawOrder.size() ? lineDrawChars_[kPrivateLineDrawOrder[offset]] : c;
}

void TDisplay::ClearHistory() {
  image_.History().Clear();
  view_->OnHistoryReset();
}

int32_t TDisplay::Clear(uint32_t flags) {
  if (!session_.EmulationEventFlag(kEventFlagClearAllowed)) return TE_EM_DISALLOW;
  if (flags & 1) session_.EmulationClearScreen();
  if (flags & 2) ClearHistory();
  // What was marked has gone; a mark drawn over the cleared cells would
  // copy blanks.
  if (flags & 3) ClearSelection();
  view_->OnRepaintAll();
  return TE_OK;
}

int32_t TDisplay::KeyboardStateMsg(uint16_t low, uint16_t high) {
  if (low != high) {
    session_.RecordKeyboardState(low);
    session_.FireEvent(NEV_KBDSTATECHANGE, low, high);
  }
  return 0;
}

void TDisplay::OnConnectionState(int32_t state, uint8_t flag) { view_->OnConnectionState(state, flag); }

void TDisplay::ForwardProperties(uint64_t value1, uint64_t value2, uint64_t value3) {
  view_->OnColourTableChanged(value1, value2, value3);
}

bool TDisplay::HandlesMessage(uint32_t id) {
  return (id >= kDispMsgInsertField && id <= kDispMsgUpdateNotifyMode) || id == kDispMsgFieldOptions ||
         id == kDispMsgFieldMode || id == kDispMsgReserved66 || id == kDispMsgReserved67 ||
         id == kDispMsgSelectionStart || id == kDispMsgSelectionEnd || id == kDispMsgInsertMode;
}

int32_t TDisplay::HandleMessage(uint32_t id, WPARAM wParam, LPARAM lParam) {
  if ((id >= kDispMsgInsertField && id <= kDispMsgClearFieldRegion) || id == kDispMsgFieldOptions ||
      id == kDispMsgFieldMode)
    return FieldMessage(id, wParam, lParam);
  const auto low = static_cast<uint16_t>(lParam & 0xFFFF);
  const auto high = static_cast<uint16_t>((lParam >> 16) & 0xFFFF);
  switch (id) {
    case kDispMsgKeyboardState:
      return KeyboardStateMsg(low, high);
    case kDispMsgTerminalSize:
      return SetTerminalSize(static_cast<int32_t>(std::min<WPARAM>(wParam, INT32_MAX)), low, high);
    case kDispMsgKeyNameTable:
      keyNameTable_ = reinterpret_cast<const KeyNameEntry*>(lParam);
      return 0;
    case kDispMsgUpdateNotifyMode:
      updateNotifyMode_ = low;
      SetListener(kListenerUpdatePending, low == kUpdateNotifyPending);
      return 0;
    case kDispMsgReserved66:
    case kDispMsgReserved67:
      return 0;
    case kDispMsgInsertMode:
      return SetInsertMode(static_cast<int32_t>(wParam));
    case kDispMsgSelectionStart:
      return SelectionStartMsg(wParam, reinterpret_cast<CoordinateRecord*>(lParam));
    case kDispMsgSelectionEnd:
      return SelectionEndMsg(wParam, reinterpret_cast<CoordinateRecord*>(lParam));
    default:
      return TE_UNKNOWN_MSG;
  }
}

int32_t TDisplay::LoadNotify(std::u16string_view file, int32_t group) {
  const int32_t result = TDisplayProperties::LoadNotify(file, group);
  cursor_.LoadFromFile(kCursorSection, ProfileStore().Kind(), FileName());
  ApplyHistorySettings();
  return result;
}

int32_t TDisplay::SaveNotify(std::u16string_view file, int32_t group) {
  const int32_t result = TDisplayProperties::SaveNotify(file, group);
  const int32_t cursorResult = cursor_.SaveToFile(kCursorSection, ProfileStore().Kind(), FileName());
  return result != TE_OK ? result : cursorResult;
}

void TDisplay::GroupAfterSet() {
  cursor_.redraw = true;
  cursor_.shapeChanged = true;
  cursor_.ApplyProperties();
  view_->OnCursorChanged();
}

void TDisplay::PropertyAfterSet(int32_t id) {
  if (id == kPropIdHistory || id == kPropIdHistorySize) ApplyHistorySettings();
}

}  // namespace ql
