// The status line on the row below the data area: the mode indicator, the
// operator messages, INSERT, the digit and shift indicators, DRAW, TRACE and
// the cursor's position, each in its field. The module's line is kept whole
// in the status row's cells; while the host's text stands on the row the
// changes are kept there and painted when the line comes back.
#include <algorithm>
#include <array>
#include <string_view>

#include "emulbase/emulsession.h"
#include "term3151/term3151.h"

namespace ql::term3151 {
namespace {

constexpr std::array<std::u16string_view, 3> kModeTexts = {u"CHAR ", u"BLOCK", u"ECHO "};
constexpr std::u16string_view kUnknownMode = u"  ?  ";

}  // namespace

void Term3151::WriteStatus(int32_t column, std::u16string_view text) {
  statusLine_.Put(column - 1, text);
  if (moduleStatusShown_ && started_) statusLine_.Paint(screen_, 0);
}

void Term3151::ClearStatusField(int32_t column) {
  // The fields by their first and last columns; a column not above 0
  // counts back from the row's last.
  struct StatusField {
    int32_t first;
    int32_t last;
  };
  const int32_t width = screenColumns_;
  const StatusField fields[] = {
      {kStatusWholeRow, width},  {kStatusMode, 7},   {kStatusTransparent, 14}, {kStatusMessage, 26},
      {kStatusInsert, 33},       {kStatusDigits, 48}, {kStatusShift, 57},       {kStatusDraw, 62},
      {kStatusTrace, width - 9}, {width - 8, width},
  };
  const auto* field = std::find_if(std::begin(fields), std::end(fields),
                                   [column](const StatusField& f) { return f.first == column; });
  if (field == std::end(fields) || field->last < field->first) return;
  statusLine_.Blank(field->first - 1, field->last - 1);
  if (moduleStatusShown_ && started_) statusLine_.Paint(screen_, 0);
}

void Term3151::ShowErrorMessage(std::u16string_view text) {
  if (!localExecution_) return;
  // Only Reset is taken until the message is cleared.
  errorShown_ = true;
  WriteStatus(kStatusMessage, text);
  session_.Beep();
}

void Term3151::ShowModeIndicator() {
  const std::u16string_view mode = OperatingMode >= 0 && OperatingMode < static_cast<int32_t>(kModeTexts.size())
                                       ? kModeTexts[static_cast<size_t>(OperatingMode)]
                                       : kUnknownMode;
  std::array<char16_t, 10> text{};
  const std::u16string_view first = personality == kPersonality3101 ? std::u16string_view(u"3101 ") : mode;
  const std::u16string_view second = personality == kPersonality3101 ? mode : std::u16string_view(u"     ");
  std::copy(first.begin(), first.end(), text.begin());
  std::copy(second.begin(), second.end(), text.begin() + 5);
  WriteStatus(kStatusMode, {text.data(), text.size()});
}

void Term3151::SetTrace(bool on) {
  trace_ = on;
  RefreshFilterPasses();
  if (on) {
    WriteStatus(kStatusTrace, u"TRACE");
    return;
  }
  ClearStatusField(kStatusTrace);
  ClosePassThroughJob();
}

bool Term3151::ShowKeysLockedAfterRead() {
  if (readKeyboardLock_) WriteStatus(kStatusMessage, u"KEYS LOCKED");
  return readKeyboardLock_;
}

void Term3151::ShowModuleStatusLine() {
  if (moduleStatusShown_) return;
  moduleStatusShown_ = true;
  statusLine_.MarkDirty();
  if (started_) statusLine_.Paint(screen_, 0);
}

void Term3151::HideModuleStatusLine() {
  moduleStatusShown_ = false;
  if (started_) screen_.ClearRows(StatusRowNumber(), StatusRowNumber(), AttributeOf(0));
}

std::u16string_view Term3151::SavedStatusText() const {
  return statusLine_.Text().substr(0, static_cast<size_t>(screenColumns_));
}

std::array<char16_t, 9> Term3151::FormatCursorIndicator(int32_t row, int32_t column) {
  const auto three = [](char16_t* at, int32_t value) {
    const int32_t rest = value % 100;
    at[0] = static_cast<char16_t>(u'0' + value / 100);
    at[1] = static_cast<char16_t>(u'0' + rest / 10);
    at[2] = static_cast<char16_t>(u'0' + rest % 10);
  };
  std::array<char16_t, 9> text{u'(', 0, 0, 0, u',', 0, 0, 0, u')'};
  three(&text[1], row + 1);
  three(&text[5], column + 1);
  return text;
}

}  // namespace ql::term3151
