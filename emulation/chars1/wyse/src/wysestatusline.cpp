// The status row: the indicator area of the Top and Bottom positions (with
// the cursor position for the Standard type), the host message field, and
// the two field attributes. The row is painted from the poll notification
// when something it shows changed, and every minute for the Standard
// type's cursor position.
#include <algorithm>

#include "api/eventflags.h"
#include "api/moduleexports.h"
#include "emulbase/emulsession.h"
#include "platform/ticks.h"
#include "wyse/wyseex.h"

namespace ql::wyse {
namespace {

constexpr int32_t kIndicatorCells = 32;
// The Standard type's cursor position is refreshed after this long even
// when nothing marked the row dirty.
constexpr uint32_t kStandardRefreshMs = 60000;

}  // namespace

bool WyseEx::StatusPlain() const { return StatusPosition == kStatusTopPlain || StatusPosition == kStatusBottomPlain; }

int32_t WyseEx::MessageFieldStart() const { return StatusPlain() ? 0 : kIndicatorCells; }

void WyseEx::BuildIndicators() {
  ql::StatusRow& row = statusLine_;
  row.Blank(0, kIndicatorCells - 1, Blank());
  if (keyboardLocked_)
    row.Put(0, u"LOCK");
  else if (capsLock_)
    row.Put(0, u"CAPS");
  if (currentPage_ > 0) row.Put(5, static_cast<char16_t>(u'0' + currentPage_));
  if (monitorMode_) row.Put(7, u'*');
  row.Put(8, conversationMode_ == kHalfDuplex ? u"HDX" : conversationMode_ == kBlockMode ? u"BLK" : u"FDX");
  if (transparentPrint_)
    row.Put(12, u">AUX");
  else if (pagePrinting_)
    row.Put(12, u"%AUX");
  else if (copyPrint_ && auxMode_)
    row.Put(12, u"=AUX");
  else if (copyPrint_)
    row.Put(12, u">AUX");
  else if (auxMode_)
    row.Put(12, u"<AUX");
  if (status == kStatusExtended) {
    if (protectMode_) row.Put(17, u"PROT");
    if (protectMode_ && writeProtect_ == kWriteProtectOn) row.Put(22, u"WPRT");
    if (insertMode_) row.Put(27, u"INS");
  } else if (status == kStatusStandard) {
    row.PutNumber(24, CursorLine() + 1, 3);
    row.Put(27, u'-');
    row.PutNumber(28, cursorCol_ + 1, 3);
  }
}

void WyseEx::PaintStatusLine() {
  if (status == kStatusNone) return;
  if (!StatusPlain()) BuildIndicators();
  // The row goes out whenever the terminal asks for it, also over a row
  // something else has cleared.
  statusLine_.Place(statusRow_, screenCols_);
  statusLine_.MarkDirty();
  statusLine_.Paint(screen_, GetTickCount());
  statusDirty_ = false;
}

void WyseEx::ApplyStatusAttributes() {
  if (status == kStatusNone) return;
  screen_.FillRect({statusRow_, 0}, {statusRow_, kIndicatorCells - 1}, DisplayAttribute(statusFieldAttr_ & 0x7F),
                   kWholeAttributeMask, u'\0');
  screen_.FillRect({statusRow_, kIndicatorCells}, {statusRow_, screenCols_ - 1},
                   DisplayAttribute(hostMessageAttr_ & 0x7F), kWholeAttributeMask, u'\0');
}

void WyseEx::PeriodicNotify(int32_t type, uint64_t, uint64_t) {
  if (type != kEmNotifyPeriodic || !memory_.Allocated()) return;
  const bool refreshDue = status == kStatusStandard && statusLine_.Due(GetTickCount(), kStandardRefreshMs);
  if (statusDirty_ || refreshDue) PaintStatusLine();
}

void WyseEx::OnStatusLine(const ControlParameters& parameters) {
  status = parameters.Final() == u'a' ? kStatusExtended : kStatusStandard;
  ApplyStatusAttributes();
  PlaceCursor();
  statusDirty_ = true;
}

void WyseEx::OnStatusOff() {
  if (status == kStatusNone) return;
  status = kStatusNone;
  screen_.FillRect({statusRow_, 0}, {statusRow_, screenCols_ - 1}, DisplayAttribute(0), kWholeAttributeMask,
                   Blank());
  PlaceCursor();
}

void WyseEx::OnHostMessage(const ControlParameters& parameters) {
  const int32_t start = MessageFieldStart();
  statusLine_.Blank(start, screenCols_ - 1);
  statusDirty_ = true;
  const char16_t first = CharParameter(parameters, 0);
  if (first == u'\r') return;
  statusLine_.Put(start, static_cast<char16_t>(first & 0xFF));
  const size_t room = static_cast<size_t>(screenCols_ - start - 1);
  if (room == 0) return;
  const DelimitedText::Format format{
      .capacity = room, .delimiters = u"\r", .whenFull = DelimitedText::WhenFull::kFinish};
  CollectDelimitedText<&WyseEx::hostMessage_, &WyseEx::HostMessageTaken>(Session(), format);
}

void WyseEx::HostMessageTaken(std::u16string_view text, char16_t) {
  const size_t start = static_cast<size_t>(MessageFieldStart()) + 1;
  for (size_t i = 0; i < text.size() && start + i < static_cast<size_t>(screenCols_); ++i)
    statusLine_.Put(static_cast<int32_t>(start + i), static_cast<char16_t>(text[i] & 0xFF));
  statusDirty_ = true;
}

}  // namespace ql::wyse
