// Protection: protect mode, in which the cursor and the text skip the
// protected cells; write-protect mode, in which what is written or erased
// becomes protected; and the rows the host protects, which the cursor's
// rows and the scrolling region leave out.
#include "stratus/tvistratusex.h"

namespace ql::stratus {

void TviStratusEx::ProtectModeOn() {
  protectMode_ = true;
  PageMode = false;
  UpdateEndOfScreenMode();
  SkipIfProtected();
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::ProtectModeOff() {
  protectMode_ = false;
  UpdateEndOfScreenMode();
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::WriteProtectOn() {
  writeProtect_ = true;
  if (graphicsMode_) {
    graphicsMode_ = false;
    ComposeHostMap(HostMapMode::kText);
    RefreshFilterPasses();
  }
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::WriteProtectOff() {
  writeProtect_ = false;
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::ProtectCursorRow() {
  StratusPage& page = CurrentPageRecord();
  page.rowProtect[static_cast<size_t>(page.cursorRow)] = 1;
  page.rowsProtected = true;
  RecomputeRegion();
  SkipToUnprotected(page.lastUnprotectedRow < page.cursorRow ? -1 : 1, kSkipRows | kSkipCells);
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::UnprotectAllRows() {
  ClearRowProtection();
  UpdateStatusLine(kRefreshPosition);
}

}  // namespace ql::stratus
