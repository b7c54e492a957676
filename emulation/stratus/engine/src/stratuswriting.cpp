// Host text onto the screen: each character through the session's host map
// written at the cursor, which moves on.
#include "api/cellattr.h"
#include "emulbase/emulsession.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {

void TviStratusEx::WriteText(const char16_t* text, int32_t count) {
  if (!ready_) return;
  const EmulSession& session = Session();
  for (int32_t i = 0; i < count; ++i) {
    const char16_t shown = session.TranslateChar(text[i]);
    if (shown != 0) DisplayCharacter(shown);
  }
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::DisplayCharacter(char16_t c) { PlainWrite(c); }

// Written and erased text is dim while write-protect mode is on, bright
// otherwise; dim swap turns both round. Graphics mode writes as normal
// text.
bool TviStratusEx::DimRule() const { return writeProtect_ && !graphicsMode_ ? !dimSwap_ : dimSwap_; }

void TviStratusEx::PlainWrite(char16_t c) {
  StratusPage& page = CurrentPageRecord();
  const int32_t position = CursorPosition();
  page.cellProtect[static_cast<size_t>(position)] = writeProtect_ || graphicsMode_ ? 1 : 0;
  // The cell keeps its attribute but for the dim flag.
  constexpr CellAttr kKeepAllButDim{~kCellDim, 0xFF, 0xFF};
  screen_.WriteChar(DisplayRow(page.cursorRow), page.cursorColumn, c, CellAttr{DimRule() ? kCellDim : 0, 0, 0},
                    kKeepAllButDim);
  MoveRight(1);
}

}  // namespace ql::stratus
