// Host text onto the screen: each character through the session's host map
// written at the cursor, which moves on; in insert mode pushing the line's
// rest right, in protect mode past the protected cells, and in
// write-protect and graphics mode protecting what it writes.
#include <algorithm>

#include "api/cellattr.h"
#include "emulbase/emulsession.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {
namespace {

// ESC ESC writes this host code as graphics text.
constexpr char16_t kEscapeGraphic = 0xB2;
// NAK c takes c from 33 to 126.
constexpr char16_t kFirstMultinational = 33;
constexpr char16_t kLastMultinational = 126;

}  // namespace

int32_t TviStratusEx::WritePlainRun(const char16_t* text, int32_t count) {
  const StratusPage& page = Page();
  if (InsertMode || protectMode_ || HideMarkers || page.RowProtected(page.cursorRow)) return 0;
  const int32_t cursor = CursorPosition();
  int32_t cells = std::min(count, columns_ - page.cursorColumn);
  const size_t next = page.markers.FirstFrom(cursor);
  if (next < page.markers.Size()) cells = std::min(cells, page.markers[next].position - cursor);
  const EmulSession& session = Session();
  // Printable ASCII that the host map shows as itself goes as it came; the
  // session tells when the whole run the parser handed over is such text.
  int32_t taken = 0;
  if (session.DisplayMapKeepsAscii()) {
    if (session.IsPrintableAsciiRun(text, count))
      taken = cells;
    else
      while (taken < cells && static_cast<char16_t>(text[taken] - u' ') <= u'~' - u' ') ++taken;
  }
  const char16_t* run = text;
  char16_t shown[kMaxColumns];
  if (taken < cells) {
    // The rest through the map: a code it shows as nothing ends the run.
    std::copy_n(text, taken, shown);
    while (taken < cells && (shown[taken] = session.TranslateChar(text[taken])) != 0) ++taken;
    run = shown;
  }
  if (taken == 0) return 0;
  CellAttr attribute = DimFlagOnly(DimRule());
  const CellAttr* mask = &kKeepAllButDim;
  if (pendingExtent_.first == cursor && cursor <= pendingExtent_.last) {
    // A run that begins the pending extent of the marker before it: its
    // cells end with the extent's attribute and the run's dim flag
    // whatever they held, so they are written so at once, and the extent
    // begins after them.
    taken = std::min(taken, pendingExtent_.last - cursor + 1);
    const CellAttr& extent = pendingExtent_.attribute;
    attribute = CellAttr{(extent.flags & ~kCellDim) | attribute.flags, extent.colour1, extent.colour2};
    mask = &kWholeAttributeMask;
    pendingExtent_.first = cursor + taken;
  }
  SetCellProtect(cursor, cursor + taken - 1, writeProtect_ || graphicsMode_);
  screen_.WriteRun(DisplayRow(page.cursorRow), page.cursorColumn, run, taken, attribute, *mask);
  // The cursor moves on from the run's last cell as from a character's.
  CurrentPageRecord().cursorColumn += taken - 1;
  MoveRight(1);
  return taken;
}

void TviStratusEx::DisplayCharacter(char16_t c) {
  FlushMarkerExtent();
  const StratusPage& page = Page();
  const bool cellProtected = protectMode_ && page.CellProtected(CursorPosition());
  if (!InsertMode) {
    if (protectMode_)
      ProtectedWrite(c);
    else
      PlainWrite(c);
    return;
  }
  if (cellProtected || page.RowProtected(page.cursorRow)) {
    ProtectedWrite(c);
    return;
  }
  InsertCharAt(c);
  MoveRight(1);
}

// Written and erased text is dim while write-protect mode is on, bright
// otherwise; dim swap turns both round. Graphics mode writes as normal
// text.
bool TviStratusEx::DimRule() const { return writeProtect_ && !graphicsMode_ ? !dimSwap_ : dimSwap_; }

bool TviStratusEx::OnVisibleMarker() const {
  const MarkerList& markers = Page().markers;
  const int32_t at = markers.Find(CursorPosition());
  return at >= 0 && (markers[static_cast<size_t>(at)].code & kMarkerVisible);
}

void TviStratusEx::WriteAtCursor(char16_t c) {
  StratusPage& page = CurrentPageRecord();
  const bool protect = writeProtect_ || graphicsMode_;
  page.cellsProtected |= protect;
  page.cellProtect[static_cast<size_t>(CursorPosition())] = protect ? 1 : 0;
  screen_.WriteChar(DisplayRow(page.cursorRow), page.cursorColumn, c, DimFlagOnly(DimRule()), kKeepAllButDim);
  MoveRight(1);
  if (HideMarkers) CurrentPageRecord().mode.overwriteAfterMove = true;
}

// A marker under the cursor goes when the text may overwrite it: a visible
// one always, a hidden one once the writes moved on from where the cursor
// was put.
void TviStratusEx::PlainWrite(char16_t c) {
  const StratusPage& page = Page();
  const int32_t at = page.markers.Find(CursorPosition());
  if (at >= 0) {
    const bool visible = page.markers[static_cast<size_t>(at)].code & kMarkerVisible;
    if (HideMarkers ? page.mode.overwriteAfterMove : visible) RemoveMarker(static_cast<size_t>(at));
  }
  WriteAtCursor(c);
}

// Past protected cells and visible markers; a character with nowhere to
// go rings, one that went round to where it started is dropped quietly.
void TviStratusEx::ProtectedWrite(char16_t c) {
  if (Page().CellProtected(CursorPosition())) SkipToUnprotected(1, kSkipCells);
  const int32_t start = CursorPosition();
  while (OnVisibleMarker()) {
    const int32_t before = CursorPosition();
    MoveRight(1);
    if (CursorPosition() == start || CursorPosition() == before) return;
  }
  if (Page().CellProtected(CursorPosition())) {
    Session().Beep();
    return;
  }
  WriteAtCursor(c);
}

void TviStratusEx::WriteEscapeCharacter() {
  if (graphicsMode_) return;
  const char16_t shown = Session().TranslateChar(kEscapeGraphic);
  graphicsMode_ = true;
  if (protectMode_)
    ProtectedWrite(shown);
  else
    PlainWrite(shown);
  graphicsMode_ = false;
}

void TviStratusEx::WriteMultinational(const ControlParameters& parameters) {
  const char16_t code = parameters.Character(0);
  DisplayCharacter(code >= kFirstMultinational && code <= kLastMultinational ? MultinationalCharacter(code) : u' ');
}

void TviStratusEx::GraphicsModeOn() {
  graphicsMode_ = true;
  ComposeHostMap(HostMapMode::kGraphics);
  RefreshFilterPasses();
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::GraphicsModeOff() {
  graphicsMode_ = false;
  ComposeHostMap(HostMapMode::kText);
  RefreshFilterPasses();
  UpdateStatusLine(kRefreshModes);
}

}  // namespace ql::stratus
