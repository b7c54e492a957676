// The status line on the row below the separator: the operating mode, the
// transparent-mode mark, the operator messages, the field check, the shift
// keys, TRACE and the cursor's position, each at its columns. The line is
// painted whole whenever it changes while it is shown; while the host's
// text stands on the row instead, the changes are kept for its return.
#include <array>
#include <string_view>

#include "emulbase/emulsession.h"
#include "term3164/term3164.h"

namespace ql::term3164 {
namespace {

constexpr std::array<std::u16string_view, kOperatorMessageCount> kOperatorMessages = {
    u"INVALID KEY   ", u"WRONG PLACE   ", u"HOST PRG WRONG", u"KEYS LOCKED   ",
    u"SENDING       ", u"PRINTING      ", u"HOLD SCREEN   ", u"HOST BUSY     ",
};

constexpr std::array<std::u16string_view, 3> kModeTexts = {u"CHAR ", u"BLOCK", u"ECHO "};

}  // namespace

void Term3164::WriteStatus(int32_t column, std::u16string_view text) {
  PutCursorIndicator();
  statusLine_.Put(column, text);
  PaintStatusRow();
}

void Term3164::ClearStatus(int32_t first, int32_t last) {
  PutCursorIndicator();
  statusLine_.Blank(first, last);
  PaintStatusRow();
}

void Term3164::ShowOperatorMessage(int32_t message) {
  if (message < 0 || message >= kOperatorMessageCount) return;
  WriteStatus(kMessageColumn, kOperatorMessages[static_cast<size_t>(message)]);
  if ((message == kInvalidKey || message == kWrongPlace) && operatorContext_) {
    // Only Reset is taken until the message is cleared.
    errorShown_ = true;
    session_.Beep();
  }
}

void Term3164::ShowModeIndicator() {
  if (OperatingMode < 0 || OperatingMode >= static_cast<int32_t>(kModeTexts.size())) return;
  WriteStatus(kModeColumn, kModeTexts[static_cast<size_t>(OperatingMode)]);
}

void Term3164::SetTrace(bool on) {
  traceMode_ = on;
  if (on)
    WriteStatus(kTraceColumn, u"TRACE");
  else
    ClearStatus(kTraceColumn, kTraceLastColumn);
  RefreshFilterPasses();
}

void Term3164::ShowFieldCheck() {
  const uint8_t flags = context_.fieldFlags;
  numericField_ = (flags & kFieldProtected) == 0 && (flags & kFieldNumeric) != 0;
  if (flags & kFieldProtected)
    ClearStatus(kFieldCheckColumn, kFieldCheckLastColumn);
  else if (flags & kFieldNumeric)
    WriteStatus(kFieldCheckColumn, u"NUMERIC   ");
  else if (flags & kFieldMustEnter)
    WriteStatus(kFieldCheckColumn, u"MUST ENTER");
  else if ((flags & kFieldExitRule) == kExitMustFill)
    WriteStatus(kFieldCheckColumn, u"MUST FILL ");
  else
    ClearStatus(kFieldCheckColumn, kFieldCheckLastColumn);
}

std::u16string_view Term3164::StatusText() {
  PutCursorIndicator();
  return statusLine_.Text().substr(0, static_cast<size_t>(statusLine_.Columns()));
}

void Term3164::HideIndicators() { indicatorsShown_ = false; }

void Term3164::ShowIndicators() {
  indicatorsShown_ = true;
  PutCursorIndicator();
  statusLine_.MarkDirty();
  statusLine_.Paint(screen_, 0);
}

void Term3164::UpdateCursorIndicator() {
  if (batching_) {
    cursorPending_ = true;
    return;
  }
  if (!operatorContext_ && !HostPageViewed()) return;
  // Within host data the position is noted and put on the row once, at
  // its end or before the row's next change: a repaint moves the cursor
  // for every run of text.
  const PagePosition cursor = CurrentRecord().cursor;
  indicator_ = {true, context_.page, WorkPartition().pageCount, cursor};
  if (!session_.InHostData()) PaintStatusRow();
}

void Term3164::PutCursorIndicator() {
  if (!indicator_.pending) return;
  indicator_.pending = false;
  std::array<char16_t, 14> text{};
  const auto digit = [](int32_t value) { return static_cast<char16_t>(u'0' + value % 10); };
  const auto three = [&](char16_t* at, int32_t value) {
    at[0] = digit(value / 100);
    at[1] = digit(value / 10);
    at[2] = digit(value);
  };
  text[0] = u'p';
  text[1] = indicator_.page < 0 ? u'1' : digit(indicator_.page + 1);
  text[2] = u'/';
  text[3] = digit(indicator_.pageCount);
  text[4] = u' ';
  text[5] = u'(';
  three(&text[6], indicator_.cursor.row + 1);
  text[9] = u',';
  three(&text[10], indicator_.cursor.column + 1);
  text[13] = u')';
  statusLine_.Put(kCursorIndicatorColumn, {text.data(), text.size()});
}

void Term3164::PaintStatusRow() {
  PutCursorIndicator();
  if (indicatorsShown_) statusLine_.Paint(screen_, 0);
}

}  // namespace ql::term3164
