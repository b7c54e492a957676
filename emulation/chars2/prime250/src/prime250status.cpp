// The status line below the screen: the module's status text laid out by
// the template's fields, drawn in one write, the keyboard state's field
// shown in the alert attribute while the keyboard is locked.
#include <algorithm>
#include <string_view>

#include "prime250/prime250.h"

namespace ql::prime250 {
namespace {

// Each run of X is a field, numbered from 0.
constexpr std::u16string_view kStatusTemplate =
    u"XXXXXXXX XXXX XXXXXX XXXXX XXXXXXXXX XXX XXXXXXXXXXX XXXXXXXXXXXXX XXXXXXXXXXXXX";
static_assert(kStatusTemplate.size() == 80);

constexpr std::u16string_view kInitialFields[] = {
    u"ONLINE  ", u"DSR ", u"CHAR  ", u"1 PG ", u"", u"G0 ", u"SYSTEM RDY ", u"", u"",
};
// The glyph of the separating columns, from the kernel's symbol font.
constexpr char16_t kSeparator = 0xE209;

}  // namespace

std::pair<int32_t, int32_t> Prime250::FieldColumns(int32_t field) {
  int32_t number = -1;
  for (size_t column = 0; column < kStatusTemplate.size(); ++column) {
    if (kStatusTemplate[column] != u'X' || (column > 0 && kStatusTemplate[column - 1] == u'X')) continue;
    if (++number != field) continue;
    const size_t end = kStatusTemplate.find(u' ', column);
    const size_t last = (end == std::u16string_view::npos ? kStatusTemplate.size() : end) - 1;
    return {static_cast<int32_t>(column), static_cast<int32_t>(last)};
  }
  return {-1, -1};
}

void Prime250::ResetStatusText() {
  statusRow_.Blank(0, kStatusColumns - 1);
  for (size_t column = 0; column < kStatusTemplate.size(); ++column)
    if (kStatusTemplate[column] == u' ') statusRow_.Put(static_cast<int32_t>(column), kSeparator);
  for (int32_t field = 0; field < static_cast<int32_t>(std::size(kInitialFields)); ++field)
    SetStatusField(field, kInitialFields[field]);
}

void Prime250::DrawStatusLine(const CellAttr& attribute) {
  if (!(attribute == lastStatusAttr_)) {
    statusRow_.SetAttribute(0, kStatusColumns - 1, attribute);
    lastStatusAttr_ = attribute;
  }
  statusRow_.Place(Rows(), Columns());
  statusRow_.MarkDirty();
  statusRow_.Paint(screen_, 0);
}

void Prime250::SetStatusField(int32_t field, std::u16string_view text) {
  const auto [first, last] = FieldColumns(field);
  if (first < 0) return;
  const int32_t width = last - first + 1;
  text = text.substr(0, static_cast<size_t>(width));
  statusRow_.Put(first, text);
  statusRow_.Blank(first + static_cast<int32_t>(text.size()), last);
}

// Only the displayed attributes change: the next redraw paints the field
// in the status attribute again.
void Prime250::HighlightStatusField(int32_t field, const CellAttr& attribute) {
  for (int32_t number = field == kAllFields ? 0 : field; number <= (field == kAllFields ? 8 : field); ++number) {
    const auto [first, last] = FieldColumns(number);
    if (first < 0) continue;
    screen_.KeepOnWrite(true, false, false);
    for (int32_t column = first; column <= last; ++column)
      screen_.WriteChar(Rows(), column, u'\0', attribute, kWholeAttributeMask);
    screen_.KeepOnWrite(false, false, false);
  }
}

void Prime250::SetKeyboardLock(bool locked, std::u16string_view text) {
  keyboardLocked_ = locked;
  SetStatusField(kKeyboardField, text);
  DrawStatusLine(statusAttr_);
  HighlightStatusField(kKeyboardField, locked ? statusAlertAttr_ : statusAttr_);
}

}  // namespace ql::prime250
