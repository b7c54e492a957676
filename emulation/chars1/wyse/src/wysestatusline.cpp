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
constexpr uint32_t kStandardRefreshMs = 59999;

void Put(std::u16string& text, size_t at, std::u16string_view what) {
  std::copy(what.begin(), what.end(), text.begin() + static_cast<std::ptrdiff_t>(at));
}

// A number 1-999 in three cells, right-aligned.
void PutNumber(std::u16string& text, size_t at, int32_t number) {
  const int32_t hundreds = number / 100 % 10;
  const int32_t tens = number / 10 % 10;
  text[at] = hundreds == 0 ? u' ' : static_cast<char16_t>(u'0' + hundreds);
  text[at + 1] = hundreds == 0 && tens == 0 ? u' ' : static_cast<char16_t>(u'0' + tens);
  text[at + 2] = static_cast<char16_t>(u'0' + number % 10);
}

}  // namespace

bool WyseEx::StatusPlain() const { return StatusPosition == kStatusTopPlain || StatusPosition == kStatusBottomPlain; }

int32_t WyseEx::MessageFieldStart() const { return StatusPlain() ? 0 : kIndicatorCells; }

void WyseEx::BuildIndicators() {
  std::fill_n(statusText_.begin(), kIndicatorCells, Blank());
  if (keyboardLocked_)
    Put(statusText_, 0, u"LOCK");
  else if (capsLock_)
    Put(statusText_, 0, u"CAPS");
  if (currentPage_ > 0) statusText_[5] = static_cast<char16_t>(u'0' + currentPage_);
  if (monitorMode_) statusText_[7] = u'*';
  Put(statusText_, 8, conversationMode_ == kHalfDuplex ? u"HDX" : conversationMode_ == kBlockMode ? u"BLK" : u"FDX");
  if (transparentPrint_)
    Put(statusText_, 12, u">AUX");
  else if (pagePrinting_)
    Put(statusText_, 12, u"%AUX");
  else if (copyPrint_ && auxMode_)
    Put(statusText_, 12, u"=AUX");
  else if (copyPrint_)
    Put(statusText_, 12, u">AUX");
  else if (auxMode_)
    Put(statusText_, 12, u"<AUX");
  if (status == kStatusExtended) {
    if (protectMode_) Put(statusText_, 17, u"PROT");
    if (protectMode_ && writeProtect_ == kWriteProtectOn) Put(statusText_, 22, u"WPRT");
    if (insertMode_) Put(statusText_, 27, u"INS");
  } else if (status == kStatusStandard) {
    PutNumber(statusText_, 24, CursorLine() + 1);
    statusText_[27] = u'-';
    PutNumber(statusText_, 28, cursorCol_ + 1);
  }
}

void WyseEx::PaintStatusLine() {
  if (status == kStatusNone) return;
  if (!StatusPlain()) BuildIndicators();
  screen_.KeepOnWrite(false, true, false);
  screen_.WriteRun(statusRow_, 0, statusText_.data(), screenCols_, DisplayAttribute(0));
  screen_.KeepOnWrite(false, false, false);
  lastPaint_ = GetTickCount();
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
  // Wrap-safe: the difference of two 32-bit tick counts.
  const bool refreshDue = status == kStatusStandard && GetTickCount() - lastPaint_ > kStandardRefreshMs;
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
  std::fill(statusText_.begin() + start, statusText_.begin() + screenCols_, u' ');
  statusDirty_ = true;
  const char16_t first = CharParameter(parameters, 0);
  if (first == u'\r') return;
  statusText_[static_cast<size_t>(start)] = static_cast<char16_t>(first & 0xFF);
  const size_t room = static_cast<size_t>(screenCols_ - start - 1);
  if (room == 0) return;
  const DelimitedText::Format format{
      .capacity = room, .delimiters = u"\r", .whenFull = DelimitedText::WhenFull::kFinish};
  CollectDelimitedText<&WyseEx::hostMessage_, &WyseEx::HostMessageTaken>(Session(), format);
}

void WyseEx::HostMessageTaken(std::u16string_view text, char16_t) {
  const size_t start = static_cast<size_t>(MessageFieldStart()) + 1;
  for (size_t i = 0; i < text.size() && start + i < static_cast<size_t>(screenCols_); ++i)
    statusText_[start + i] = static_cast<char16_t>(text[i] & 0xFF);
  statusDirty_ = true;
}

}  // namespace ql::wyse
