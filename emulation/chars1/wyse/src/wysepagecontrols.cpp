// The control functions of pages, the split screen's windows, auto page and
// the screen's width and height.
#include <algorithm>

#include "wyse/wyseex.h"

namespace ql::wyse {

void WyseEx::OnPageAddress(const ControlParameters& parameters) {
  const std::u16string_view sequence = parameters.sequence;
  if (sequence.size() < 3) return;
  // The page is selected before the cursor moves, because SelectPage restores that page's own
  // saved cursor and would undo the move.
  SelectPage(sequence[sequence.size() - 3] - u'0');
  MoveCursorTo(CharParameter(parameters, 0) - 0x20, CharParameter(parameters, 1) - 0x20);
}

// Characters other than 'B' and 'C' are page numbers counted from '0'. PageIndex wraps them to the
// pages present, so '3' with two separate pages selects page 1.
void WyseEx::OnSelectPage(const ControlParameters& parameters) {
  const char16_t c = CharParameter(parameters, 0);
  if (c == u'B')
    PageBack();
  else if (c == u'C')
    PageForward();
  else
    SelectPage(c - u'0');
}

void WyseEx::OnPageBackForward(const ControlParameters& parameters) {
  // With the screen split, both directions simply switch to the other window.
  if (splitScreen_)
    SelectWindow(1 - activeWindow_);
  else if (parameters.Final() == u'J')
    PageBack();
  else
    PageForward();
}

void WyseEx::OnSelectWindow0() {
  if (splitScreen_) SelectWindow(0);
}

void WyseEx::OnSelectWindow1() {
  if (splitScreen_) SelectWindow(1);
}

void WyseEx::OnScrollWindowUp() {
  if (!splitScreen_ || topRow_ + windowRows_ >= pageLines_) return;
  ++topRow_;
  RefreshWindow(topRow_);
}

void WyseEx::OnScrollWindowDown() {
  if (!splitScreen_ || topRow_ <= 0) return;
  --topRow_;
  RefreshWindow(topRow_);
}

void WyseEx::OnPageLayout(const ControlParameters& parameters) {
  switch (parameters.Final()) {
    case u'G':
      ResetPages(1);
      break;
    case u'H':
      ResetPages(2);
      break;
    default:
      ResetPages(4);
      break;
  }
}

void WyseEx::OnPageLayout0() {
  if (memory_.PageCount() == kMaxPages) ResetPages(0);
}

void WyseEx::OnAutoPage(const ControlParameters& parameters) { autoPage_ = parameters.Final() == u'+'; }

void WyseEx::OnSplitOff(const ControlParameters& parameters) {
  splitScreen_ = false;
  if (parameters.Final() == u'0') ResetPages(pageLayout_);
  // The live state is saved first because the load below reads it back from the page's record.
  // Window 0 must have its full size before that load, which limits the top line by windowRows_.
  SwapPageState(currentPage_, true);
  activeWindow_ = 0;
  windows_[0] = {dataTop_, dataBottom_ - dataTop_ + 1, currentPage_};
  windowTop_ = windows_[0].top;
  windowRows_ = windows_[0].rows;
  SwapPageState(currentPage_, false);
  statusDirty_ = true;
}

void WyseEx::SplitAt(char16_t row, bool secondPageNext, bool resetMemory) {
  if (resetMemory) ResetPages(pageLayout_);
  // One row less than the data area, so that the lower window keeps at least one row. With 24 data
  // rows most is 23, and '*' (0x2A) asks for 10 upper rows, which leaves 23 - 10 + 1 = 14 below.
  const int32_t most = dataBottom_ - dataTop_;
  int32_t upper = row - 0x20;
  upper = upper > 0 ? std::min(upper, most) : 1;
  if (most < 1) return;
  SwapPageState(currentPage_, true);
  windows_[0] = {dataTop_, upper, currentPage_};
  windows_[1] = {dataTop_ + upper, most - upper + 1, secondPageNext ? PageIndex(currentPage_ + 1) : currentPage_};
  splitScreen_ = true;
  // Selecting each window in turn loads and draws both; the upper one comes last and so ends up
  // active.
  SelectWindow(1);
  SelectWindow(0);
  statusDirty_ = true;
}

void WyseEx::OnSplitOn(const ControlParameters& parameters) {
  SplitAt(CharParameter(parameters, 0), parameters.sequence.size() > 2 && parameters.sequence[2] == u'3', true);
}

void WyseEx::OnSplitOnKeep(const ControlParameters& parameters) {
  SplitAt(CharParameter(parameters, 0), parameters.sequence.size() > 2 && parameters.sequence[2] == u'C', false);
}

void WyseEx::OnSplitDown() {
  // The upper window stops growing when the lower one is down to a single row.
  if (!splitScreen_ || windows_[0].rows >= dataBottom_ - dataTop_) return;
  SwapPageState(currentPage_, true);
  ++windows_[0].rows;
  ++windows_[1].top;
  --windows_[1].rows;
  // Both windows are reselected to take up their new sizes, the active one last so that it stays
  // active.
  const int32_t active = activeWindow_;
  SelectWindow(1 - active);
  SelectWindow(active);
}

void WyseEx::OnSplitUp() {
  if (!splitScreen_ || windows_[0].rows < 2) return;
  SwapPageState(currentPage_, true);
  --windows_[0].rows;
  --windows_[1].top;
  ++windows_[1].rows;
  const int32_t active = activeWindow_;
  SelectWindow(1 - active);
  SelectWindow(active);
}

void WyseEx::OnWidth(const ControlParameters& parameters) {
  const int32_t columns = parameters.Final() == u':' ? 80 : 132;
  // A request for the current width changes nothing, whereas OnWidth80 runs the change regardless.
  if (columns == ScreenWidth) return;
  SetScreenSize(screenRows_, columns);
  ChangeWidth(columns);
}

void WyseEx::OnWidth80() {
  if (!Wyse60Or350()) return;
  SetScreenSize(screenRows_, kStandardColumns);
  ChangeWidth(kStandardColumns);
}

void WyseEx::OnHeight(const ControlParameters& parameters) {
  if (!Wyse60Or350()) return;
  // Finals not listed below select the standard height; the width is kept.
  int32_t rows = kStandardRows;
  switch (parameters.Final()) {
    case u')':
      rows = 25;
      break;
    case u'*':
      rows = 42;
      break;
    case u'+':
      rows = 43;
      break;
    default:
      break;
  }
  SetScreenSize(rows, screenCols_);
  ChangeHeight(rows);
}

void WyseEx::OnWidthChangeClear(const ControlParameters& parameters) {
  if (Wyse60Or350()) WidthChangeClear = parameters.Final() == u'/';
}

}  // namespace ql::wyse
