// The function-key label row: an unshifted and a shifted line of host
// labels (8 at 80 columns, 16 otherwise, with separator cells between
// groups) or a whole line of host text, the shifted line shown while Shift
// is held.
#include <algorithm>
#include <array>
#include <span>

#include "emulbase/emulsession.h"
#include "wyse/wyseex.h"

namespace ql::wyse {
namespace {

// Eight 9-cell fields and eight separator cells fill the 80 columns exactly. Field 3 takes cells
// 30 to 38, then 39 and 40 are both separators, so field 4 starts at 41.
constexpr std::array<int32_t, 8> kNarrowStarts = {0, 10, 20, 30, 41, 51, 61, 71};
constexpr std::array<int32_t, 8> kNarrowSeparators = {9, 19, 29, 39, 40, 50, 60, 70};
constexpr int32_t kNarrowWidth = 9;
// Sixteen 7-cell fields plus twenty separators make 132 cells, with a separator at each edge and a
// double one after every fourth field.
constexpr std::array<int32_t, 16> kWideStarts = {1, 9, 17, 25, 34, 42, 50, 58, 67, 75, 83, 91, 100, 108, 116, 124};
constexpr std::array<int32_t, 20> kWideSeparators = {0,  8,  16, 24, 32, 33,  41,  49,  57,  65,
                                                     66, 74, 82, 90, 98, 99, 107, 115, 123, 131};
constexpr int32_t kWideWidth = 7;
// ESC f shows its line in this attribute.
constexpr uint32_t kHostLineAttribute = 4;

}  // namespace

void WyseEx::OnFunctionLabel(const ControlParameters& parameters) {
  if (!labelLineShown_ || parameters.sequence.size() < 4) return;
  const char16_t code = parameters.sequence[2];
  const bool shifted = code >= u'P';
  // Set even when the label turns out empty: from now on Shift switches the row to the shifted
  // line.
  if (shifted) shiftedLabelsDefined_ = true;
  labelTextMode_ = false;
  const bool narrow = screenCols_ == kStandardColumns;
  // The key code gives the field, counted from 'P' for shifted labels and from '0' otherwise. 'R'
  // is number 2, which starts at cell 20 at 80 columns and at cell 17 in the wide layout.
  const int32_t number = (code - (shifted ? u'P' : u'0')) % (narrow ? 8 : 16);
  const int32_t start = narrow ? kNarrowStarts[number] : kWideStarts[number];
  const int32_t width = narrow ? kNarrowWidth : kWideWidth;
  std::u16string& line = shifted ? shiftedLabelLine_ : labelLine_;
  // The whole field is blanked first, so a shorter new label leaves no tail of the old one.
  std::fill_n(line.begin() + start, width, u' ');
  BeginLabelText(line, start, width, parameters.sequence[3]);
}

void WyseEx::OnLabelLine(const ControlParameters& parameters) {
  if (!labelLineShown_ || parameters.sequence.size() < 3) return;
  const bool hostLine = parameters.sequence[1] == u'f';
  const bool shifted = !hostLine && parameters.sequence[2] == u')';
  if (hostLine) labelAttrs_ = {kHostLineAttribute, kHostLineAttribute};
  if (shifted) shiftedLabelsDefined_ = true;
  labelTextMode_ = true;
  std::u16string& line = shifted ? shiftedLabelLine_ : labelLine_;
  std::fill(line.begin(), line.end(), u' ');
  // The text's first character is the last one of the sequence, so back() finds it whatever the
  // sequence's length.
  BeginLabelText(line, 0, screenCols_, parameters.sequence.back());
}

// The first character has already arrived with the control sequence, so it is stored here and only
// the rest is collected. A 9-cell label puts one character at start and up to 8 from start + 1. A
// carriage return in first place means an empty label, painted at once as blanks.
void WyseEx::BeginLabelText(std::u16string& line, int32_t start, int32_t width, char16_t first) {
  if (first == u'\r') {
    PaintLabelLine();
    return;
  }
  line[static_cast<size_t>(start)] = first == 0 ? u' ' : static_cast<char16_t>(first & 0xFF);
  if (width <= 1) {
    PaintLabelLine();
    return;
  }
  labelTarget_ = &line;
  labelNext_ = start + 1;
  const DelimitedText::Format format{.capacity = static_cast<size_t>(width - 1),
                                     .delimiters = u"\r",
                                     .whenFull = DelimitedText::WhenFull::kFinish};
  CollectDelimitedText<&WyseEx::labelText_, &WyseEx::LabelTextTaken>(Session(), format);
}

void WyseEx::LabelTextTaken(std::u16string_view text, char16_t) {
  // Reset clears the target, so text that arrives after it is dropped.
  if (labelTarget_ == nullptr) return;
  for (size_t i = 0; i < text.size(); ++i)
    (*labelTarget_)[static_cast<size_t>(labelNext_) + i] = text[i] == 0 ? u' ' : static_cast<char16_t>(text[i] & 0xFF);
  labelTarget_ = nullptr;
  PaintLabelLine();
}

void WyseEx::PaintLabelLine() {
  if (!labelLineShown_) return;
  const bool shifted = shiftDown_ && shiftedLabelsDefined_;
  const std::u16string& line = shifted ? shiftedLabelLine_ : labelLine_;
  const uint32_t attribute = labelAttrs_[shifted ? 1 : 0];
  const int32_t count = std::min<int32_t>(ScreenWidth == kStandardColumns ? 80 : 132, screenCols_);
  screen_.WriteRun(labelRow_, 0, line.data(), count, DisplayAttribute(attribute & 0x7F));
  // A whole line of host text owns the separator cells too, so they are left alone.
  if (labelTextMode_) return;
  const bool narrow = screenCols_ == kStandardColumns;
  const std::span<const int32_t> separators =
      narrow ? std::span<const int32_t>(kNarrowSeparators) : std::span<const int32_t>(kWideSeparators);
  for (int32_t cell : separators) {
    screen_.WriteChar(labelRow_, cell, u' ', DisplayAttribute(0));
    labelLine_[static_cast<size_t>(cell)] = shiftedLabelLine_[static_cast<size_t>(cell)] = u' ';
  }
}

void WyseEx::Reset(uint64_t value1, uint64_t value2, uint64_t value3) {
  Wyse::Reset(value1, value2, value3);
  // This flag is cleared so that Shift shows the unshifted line until a shifted label is loaded
  // again.
  shiftedLabelsDefined_ = false;
  // A line still being loaded ends here.
  if (labelTextMode_) labelText_.Cancel(Session());
  labelTarget_ = nullptr;
  labelTextMode_ = false;
}

}  // namespace ql::wyse
