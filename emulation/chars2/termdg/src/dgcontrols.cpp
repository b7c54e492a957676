// The DG-mode control functions.
#include "termdg/dgemex.h"

namespace ql::termdg {

void DGEmEx::OnCarriageReturn() {
  if (Class400()) {
    SetCursorColumn(LeftMargin());
    SkipProtectedForward(Row(), Column());
  } else {
    SetCursor(Row(), 0);
  }
  PlaceCursor(Row(), Column());
}

void DGEmEx::OnNewLine() {
  if (Class400()) {
    SetCursorColumn(LeftMargin());
  } else {
    SetCursor(Row(), 0);
  }
  LineDown(1, RollMode());
}

}  // namespace ql::termdg
