// The display pages: switching between them through the page memory, the
// page size, automatic paging and the scrolling region.
#include <algorithm>

#include "api/cellattr.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {

void TviStratusEx::SelectPage(int32_t page) {
  if (page == currentPage_ || page < 0 || page >= memory_.Pages()) return;
  FlushMarkerExtent();
  SavePageRows();
  currentPage_ = page;
  for (int32_t row = 0; row < rows_; ++row) RestoreRow(row);
  ShowCursor();
  if (!pageCleared_[static_cast<size_t>(page)]) {
    ClearRows(0, rows_ - 1, u' ', false, false);
    MoveCursor(LogicalEffectiveTop(), 0, false);
    SkipIfProtected();
    pageCleared_[static_cast<size_t>(page)] = true;
  }
  UpdateStatusLine(kRefreshBoth);
}

void TviStratusEx::SavePageRows() {
  const int32_t origin = memory_.Origin(currentPage_);
  for (int32_t row = 0; row < rows_; ++row) SaveRow(row, origin + row);
}

void TviStratusEx::SetPageSize(const ControlParameters& parameters) {
  if (EnhMode && profile_.behaviour.enhancedPageSize) {
    // The page size stays; the character after the sequence is dropped.
    Session().SetNextCharHook([](EmulSession& session, uint8_t) {
      if (auto* terminal = static_cast<TviStratusEx*>(session.Emulation())) terminal->UpdateStatusLine(kRefreshNothing);
    });
    return;
  }
  const char16_t size = parameters.Character(0);
  SetPageLayout(size == u'2' ? 48 : size == u'3' ? 96 : 24, true);
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::NextPreviousPage(const ControlParameters& parameters) {
  if (!multiPage_) return;
  const int32_t pages = memory_.Pages();
  if (parameters.Final() == u'K')
    SelectPage((currentPage_ + 1) % pages);
  else
    SelectPage(currentPage_ > 0 ? currentPage_ - 1 : pages - 1);
}

void TviStratusEx::SelectPageByNumber(const ControlParameters& parameters) {
  if (multiPage_ && parameters.Number(0) == 1) SelectPage(parameters.Number(1));
}

void TviStratusEx::AutoPageOn() {
  AutoPage = true;
  UpdateEndOfScreenMode();
}

void TviStratusEx::AutoPageOff() {
  AutoPage = false;
  UpdateEndOfScreenMode();
}

// Without parameters the whole screen; else rows P1 to P2 when P1 is
// above P2, rows past the screen taken as its last.
void TviStratusEx::SetScrollRegion(const ControlParameters& parameters) {
  if (parameters.count == 0) {
    SetScrollRegionRows(0, rows_ - 1);
    return;
  }
  const int32_t p1 = parameters.Number(0);
  const int32_t p2 = parameters.Number(1);
  if (p1 >= p2) return;
  SetScrollRegionRows(std::min(std::max(p1 - 1, 0), rows_ - 1), std::min(p2 - 1, rows_ - 1));
}

}  // namespace ql::stratus
