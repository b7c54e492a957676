// The status line (the display's last row) with its two attribute areas,
// the clock and the cursor position, the host's user message in it, and
// the label row above it.
#include <algorithm>
#include <cstdio>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "platform/ticks.h"
#include "termvpa/adds.h"

namespace ql::termvpa {
namespace {

constexpr uint32_t kClockRedrawMs = 60000;

// Status-line columns.
constexpr int32_t kLockColumn = 1;
constexpr int32_t kMonitorColumn = 8;
constexpr int32_t kDuplexColumn = 9;
constexpr int32_t kAuxColumn = 13;
constexpr int32_t kClockColumn = 18;
constexpr int32_t kPositionColumn = 25;
constexpr int32_t kLeftAreaLast = 32;

}  // namespace

void ADDS::DrawStatusLeft() {
  if (!EnableStatusLine) return;
  screen_.KeepOnWrite(true, false, false);
  screen_.FillRect({rows_ + 1, 1}, {rows_ + 1, kLeftAreaLast}, AttributeOf(statusLeft_));
  screen_.KeepOnWrite(false, false, false);
}

void ADDS::DrawStatusRight() {
  if (!EnableStatusLine) return;
  screen_.KeepOnWrite(true, false, false);
  screen_.FillRect({rows_ + 1, kUserMessageColumn}, {rows_ + 1, columns_ - 2}, AttributeOf(statusRight_));
  screen_.KeepOnWrite(false, false, false);
}

void ADDS::ClearStatusRow() { screen_.ClearRows(rows_ + 1, rows_ + 1, AttributeOf(defaultAttribute_)); }

void ADDS::SetStatusLine(bool on) {
  if (on) {
    EnableStatusLine = true;
    DrawStatusLeft();
    DrawStatusRight();
    statusDirty_ = true;
  } else if (EnableStatusLine) {
    EnableStatusLine = false;
    ClearStatusRow();
  }
}

void ADDS::SetStatusAttribute(int32_t area, uint8_t code) {
  if (area == 2) {
    statusLeft_ = code;
    DrawStatusLeft();
  } else if (area == 3) {
    statusRight_ = code;
    DrawStatusRight();
  }
}

// The periodic notification: the status line after a change, and once a
// minute for the clock (the tick difference is wrap-safe).
void ADDS::PeriodicNotify(int32_t, uint64_t, uint64_t) {
  currentTick_ = GetTickCount();
  if (EnableStatusLine && (statusDirty_ || statusLine_.Due(currentTick_, kClockRedrawMs))) DrawStatusLine();
}

// The text keeps the attributes of the two areas.
void ADDS::DrawStatusLine() {
  statusLine_.Blank(0, kUserMessageColumn - 1);
  FormatStatus();
  statusLine_.Place(rows_ + 1, columns_);
  statusLine_.MarkDirty();
  statusLine_.Paint(screen_, currentTick_);
  statusDirty_ = false;
}

void ADDS::PutStatus(int32_t column, std::u16string_view text) { statusLine_.Put(column, text); }

void ADDS::FormatStatus() {
  if (capsLock_) PutStatus(kLockColumn, u"CAPS");
  if (keyboardLocked_) PutStatus(kLockColumn, u"LOCK");
  if (monitorMode_) PutStatus(kMonitorColumn, u"*");
  PutStatus(kDuplexColumn, std::u16string_view(duplexText_).substr(0, 3));
  if (transparentPrint_) PutStatus(kAuxColumn, u">AUX");
  UpdateClock();
  PutStatus(kClockColumn, clockText_);
  FormatPosition();
  PutStatus(kPositionColumn, positionText_);
}

// "%2d:%02d" and "a" or "p": the hours 13 to 23 less 12, so midnight is
// 0:00a and noon 12:00p.
void ADDS::UpdateClock() {
  std::tm time{};
  if (!localTime_ || !localTime_(time)) {
    clockText_.clear();
    return;
  }
  const int hour = time.tm_hour > 12 ? time.tm_hour - 12 : time.tm_hour;
  char text[16];
  std::snprintf(text, sizeof text, "%2d:%02d%c", hour % 100, time.tm_min % 100, time.tm_hour < 12 ? 'a' : 'p');
  clockText_.assign(text, text + std::char_traits<char>::length(text));
}

void ADDS::FormatPosition() {
  char text[16];
  std::snprintf(text, sizeof text, "%3d-%3d", (row_ + 1) % 1000, (column_ + 1) % 1000);
  positionText_.assign(text, text + std::char_traits<char>::length(text));
}

// ---- the user message ---------------------------------------------------------------

// The first character goes into column 33; the rest, up to CR or the last
// column but one, are collected from the host's next characters.
void ADDS::StartUserMessage(char16_t first) {
  statusLine_.Blank(kUserMessageColumn, columns_ - 2);
  statusDirty_ = true;
  if (first == kCr) return;
  statusLine_.Put(kUserMessageColumn, first);
  const int32_t room = columns_ - 1 - (kUserMessageColumn + 1);
  if (room <= 0) return;
  static constexpr char16_t kDelimiters[] = u"\r";
  CollectDelimitedText<&ADDS::userMessage_, &ADDS::UserMessageDone>(
      Session(), {.capacity = static_cast<size_t>(room),
                  .delimiters = kDelimiters,
                  .whenFull = DelimitedText::WhenFull::kFinish});
}

void ADDS::UserMessageDone(std::u16string_view text, char16_t) {
  const auto room = static_cast<size_t>(std::max(columns_ - 1 - (kUserMessageColumn + 1), 0));
  statusLine_.Put(kUserMessageColumn + 1, text.substr(0, room));
  statusDirty_ = true;
}

// ---- the label row ---------------------------------------------------------------------

void ADDS::WriteLabels(bool shifted) {
  const size_t index = (shifted ? 2 : 0) + (columns_ == kWideColumns ? 1 : 0);
  const std::u16string& text = labelTexts_[index];
  screen_.WriteRun(rows_, 0, text.data(), static_cast<int32_t>(text.size()), AttributeOf(defaultAttribute_));
}

void ADDS::WriteLabelMessage(std::u16string_view text) {
  screen_.FillRect({rows_, 1}, {rows_, columns_ - 1}, AttributeOf(defaultAttribute_));
  const auto count = static_cast<int32_t>(std::min<size_t>(text.size(), static_cast<size_t>(columns_ - 1)));
  screen_.WriteRun(rows_, 1, text.data(), count, AttributeOf(defaultAttribute_));
}

}  // namespace ql::termvpa
