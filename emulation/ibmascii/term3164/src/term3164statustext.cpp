// The host's own text on the status row: ESC = begins it (the indicators
// kept aside), text and ESC 4 / ESC I while StatusTextTable is in force,
// ESC = back to the host's table, ESC # ; shows the text again and
// ESC # : brings the indicators back. Exchanging and copying function keys.
#include <algorithm>

#include "term3164/term3164ex.h"
#include "term3164/term3164sequences.h"

namespace ql::term3164 {

// When the row already carries the host's text this returns at once, so that text is not wiped by
// a second call. HideIndicators comes before the clearing, so the row is already marked as the
// host's when it goes blank.
void Term3164::HideIndicatorsForText() {
  if (!indicatorsShown_) return;
  HideIndicators();
  screen_.ClearRows(StatusRowNumber(), StatusRowNumber(), defaultAttribute_);
}

// Text is always kept in statusText_ with its attributes, and drawn only while the indicators are
// hidden. The column stops at the last one: with 80 columns the 81st character overwrites the one
// in column 79 instead of running past the row.
void Term3164::WriteStatusText(const char16_t* text, int32_t count) {
  const int32_t last = std::max(screenColumns_ - 1, 0);
  for (int32_t i = 0; i < count; ++i) {
    const char16_t c = text[i];
    // A null takes no column and leaves the kept text as it was.
    if (c == 0) continue;
    const auto column = static_cast<size_t>(std::min(statusTextColumn_, last));
    statusText_[column] = c;
    statusTextAttrs_[column] = statusTextAttribute_;
    if (!indicatorsShown_) screen_.WriteChar(StatusRowNumber(), static_cast<int32_t>(column), c, statusTextAttribute_);
    statusTextColumn_ = std::min(statusTextColumn_ + 1, last);
  }
}

void Term3164Ex::OnBeginStatusText() {
  if (RefusedForOperator()) return;
  // Going back to column 0 is enough to forget the earlier text, because ShowHostStatusText
  // redraws only the columns before statusTextColumn_.
  statusTextColumn_ = 0;
  statusTextAttribute_ = defaultAttribute_;
  HideIndicatorsForText();
  SetRequestedTable(kStatusTextTable);
}

void Term3164Ex::OnEndStatusText() {
  // LOCAL wins over transparent mode when both are on. The row itself is not touched: the host's
  // text stays until the indicators are asked for.
  SetRequestedTable(localMode_ ? kLocalTable : transparentMode_ ? kTransparentTable : kMainTable);
}

void Term3164Ex::StatusTextAttributeFromBytes() {
  if (operatorContext_ && !EnablePrgColor) {
    ShowOperatorMessage(kInvalidKey);
    return;
  }
  const auto bytes = ParameterBytes();
  const uint8_t attribute = bytes[0] & kFaBits;
  if (bytes.size() >= 2 && EnablePrgColor) {
    // Only the low three bits of each colour byte count, and a missing third byte gives background
    // 0. Bytes 0x22 and 0x44 give foreground 2 and background 4, packed as 0x14.
    const uint8_t foreground = bytes[1] & 0x07;
    const uint8_t background = bytes.size() >= 3 ? bytes[2] & 0x07 : 0;
    statusTextAttribute_ = AttributeToCellAttr(attribute, false, static_cast<uint8_t>(foreground << 3 | background), true);
  } else {
    statusTextAttribute_ = AttributeToCellAttr(attribute, false, 0, false);
  }
}

void Term3164Ex::OnEraseStatusText() {
  // While the indicators are shown the row is theirs, so nothing is erased. Only the screen is
  // blanked, not the kept text.
  if (indicatorsShown_) return;
  screen_.FillRegion({StatusRowNumber(), statusTextColumn_}, {StatusRowNumber(), screenColumns_}, defaultAttribute_);
}

void Term3164::ShowHostStatusText() {
  HideIndicatorsForText();
  for (int32_t column = 0; column < statusTextColumn_; ++column)
    screen_.WriteChar(StatusRowNumber(), column, statusText_[static_cast<size_t>(column)],
                      statusTextAttrs_[static_cast<size_t>(column)]);
}

void Term3164::ShowIndicatorLine() {
  if (indicatorsShown_) return;
  // The host's text has to go before the indicators are painted over the same row.
  screen_.ClearRows(StatusRowNumber(), StatusRowNumber(), defaultAttribute_);
  ShowIndicators();
}

void Term3164Ex::OnShowStatusText() {
  if (!RefusedForOperator()) ShowHostStatusText();
}

void Term3164Ex::OnShowIndicators() {
  if (!RefusedForOperator()) ShowIndicatorLine();
}

// ---- exchanging and copying keys ------------------------------------------------------------

namespace {

// Two characters name function key 0 to 23 ("<" "1" is key 1, ";" "<"
// key 0 …); any other result names none.
int32_t KeyNumberOf(char16_t c1, char16_t c2) {
  // The low four bits of both characters form one byte, and bit 0x10 of the second picks the
  // offset. The result can be negative or above 23, so callers must check it.
  const int32_t value = (c1 * 16) % 256 + c2 % 16;
  return value - ((c2 & 0x10) != 0 ? 159 : 171);
}

}  // namespace

void Term3164Ex::OnExchangeKeys(const ControlParameters& parameters) {
  if (RefusedForOperator()) return;
  const std::u16string_view s = parameters.sequence;
  if (s.size() < 6) return;
  const int32_t e = KeyNumberOf(s[2], s[3]);
  const int32_t f = KeyNumberOf(s[4], s[5]);
  if (e == f || e < 0 || f < 0 || e > 23 || f > 23) return;
  const std::optional<std::u16string_view> first = KeyText(kKeyF1 + e);
  const std::optional<std::u16string_view> second = KeyText(kKeyF1 + f);
  if (!first || !second) return;
  // Both texts are copied before the first store, because the second store still needs the old
  // text of key e.
  const std::u16string a(*first);
  const std::u16string b(*second);
  session_.StoreKeyString(kKeyF1 + e, b.data(), static_cast<int32_t>(b.size()));
  session_.StoreKeyString(kKeyF1 + f, a.data(), static_cast<int32_t>(a.size()));
  // The local mark travels with the text. It is numbered from 1, while e and f count from 0.
  const bool localE = FunctionKeyLocal(e + 1);
  SetFunctionKeyLocal(e + 1, FunctionKeyLocal(f + 1));
  SetFunctionKeyLocal(f + 1, localE);
}

void Term3164Ex::OnCopyKey(const ControlParameters& parameters) {
  if (RefusedForOperator()) return;
  const std::u16string_view s = parameters.sequence;
  if (s.size() < 7) return;
  // The key numbers stand one character later than in an exchange. The first is the target, the
  // second the source; the source keeps its text.
  const int32_t e = KeyNumberOf(s[3], s[4]);
  const int32_t f = KeyNumberOf(s[5], s[6]);
  if (e < 0 || f < 0 || e > 23 || f > 23) return;
  const std::optional<std::u16string_view> source = KeyText(kKeyF1 + f);
  if (!source) return;
  const std::u16string text(*source);
  session_.StoreKeyString(kKeyF1 + e, text.data(), static_cast<int32_t>(text.size()));
  SetFunctionKeyLocal(e + 1, FunctionKeyLocal(f + 1));
}

}  // namespace ql::term3164
