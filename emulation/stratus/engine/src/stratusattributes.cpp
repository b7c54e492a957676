// The attribute markers: ESC G sets one at the cursor, which colours the
// cells after it up to the extent's end (the marker's own cell, its row or
// the screen) or the next marker; removing markers gives their cells the
// attribute in force before them again. Every cell keeps its dim flag,
// which marks protected text, not an attribute.
#include <algorithm>

#include "api/cellattr.h"
#include "emulbase/emulsession.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {
namespace {

constexpr const char16_t* kNoMemoryForMarkers =
    u"Not enough memory to display data. Please exit one or more other applications and restart emulation; or "
    u"choose another emulation.";

// ESC G takes codes from "0" below 0x80.
constexpr char16_t kFirstCode = u'0';
constexpr char16_t kCodeLimit = 0x80;

}  // namespace

int32_t TviStratusEx::ExtentEnd(int32_t position) const {
  if (AttrExtent == kExtentCharacter) return position;
  if (AttrExtent == kExtentLine) return position / columns_ * columns_ + columns_ - 1;
  return rows_ * columns_ - 1;
}

int32_t TviStratusEx::NextMarkerAfter(int32_t position) const {
  const MarkerList& markers = Page().markers;
  const size_t next = markers.FirstAfter(position);
  return next < markers.Size() ? markers[next].position : kMaxCells;
}

CellAttr TviStratusEx::AttributeAt(int32_t position) const {
  const MarkerList& markers = Page().markers;
  if (position < 0 || AttrExtent == kExtentCharacter) return kBlankAttr;
  if (AttrExtent == kExtentLine) {
    if (position % columns_ == 0) return kBlankAttr;
    const int32_t at = markers.Find(position);
    if (at >= 0) return AttributeOfCode(markers[static_cast<size_t>(at)].code & kMarkerCodeMask);
    CellAttr cell = kBlankAttr;
    Session().ReadCell(&cell, DisplayRow(position / columns_), position % columns_);
    cell.flags &= ~kCellDim;
    return cell;
  }
  const AttributeMarker* before = markers.LastAtOrBefore(position);
  return before ? AttributeOfCode(before->code & kMarkerCodeMask) : kBlankAttr;
}

// One fill of the attributes, the characters kept: the display's write
// rule gives each cell the attribute's flags and its own flags of `keep`.
void TviStratusEx::ApplyAttribute(int32_t first, int32_t last, const CellAttr& attribute, uint32_t keep) {
  first = std::max(first, 0);
  last = std::min(last, rows_ * columns_ - 1);
  if (first > last) return;
  const CellAttr mask = keep == 0 ? kWholeAttributeMask : CellAttr{keep, 0, 0};
  screen_.KeepOnWrite(true, false, false);
  screen_.FillRegion({DisplayRow(first / columns_), first % columns_}, {DisplayRow(last / columns_), last % columns_},
                     attribute, mask);
  screen_.KeepOnWrite(false, false, false);
}

void TviStratusEx::ReapplyExtent(int32_t position) {
  ApplyAttribute(position, std::min(NextMarkerAfter(position) - 1, ExtentEnd(position)), AttributeAt(position),
                 kCellDim);
}

// The marker's cells take the attribute before it; a marker at the start
// of a row of line extent had the normal one before it.
void TviStratusEx::RemoveMarker(size_t index) {
  MarkerList& markers = CurrentPageRecord().markers;
  if (index >= markers.Size()) return;
  const int32_t position = markers[index].position;
  const bool rowStart = AttrExtent == kExtentLine && position % columns_ == 0;
  const CellAttr before = rowStart ? kBlankAttr : AttributeAt(position - 1);
  ApplyAttribute(position, std::min(NextMarkerAfter(position) - 1, ExtentEnd(position)), before, kCellDim);
  markers.RemoveAt(index);
}

void TviStratusEx::RemoveMarkersInRange(int32_t first, int32_t last) {
  if (first > last) return;
  ApplyAttribute(first, last, RemoveMarkersLeaving(first, last), 0);
}

CellAttr TviStratusEx::RemoveMarkersLeaving(int32_t first, int32_t last) {
  MarkerList& markers = CurrentPageRecord().markers;
  if (markers.Empty() || first > last) return kBlankAttr;
  // The attribute in force before the range: the last marker before it
  // (on its row for line extent; none for character extent).
  CellAttr before = kBlankAttr;
  const AttributeMarker* marker = markers.LastAtOrBefore(first - 1);
  const bool counts = marker && AttrExtent != kExtentCharacter &&
                      (AttrExtent != kExtentLine || marker->position / columns_ == first / columns_);
  if (counts) before = AttributeOfCode(marker->code & kMarkerCodeMask);
  ApplyAttribute(last + 1, std::min(NextMarkerAfter(last) - 1, ExtentEnd(last)), before, kCellDim);
  markers.RemoveRange(first, last);
  return before;
}

void TviStratusEx::ApplyAttributeMarker(uint16_t code) {
  StratusPage& page = CurrentPageRecord();
  const int32_t position = CursorPosition();
  AttributeMarker* marker = page.markers.Insert(position);
  if (!marker) {
    ShowEmulationError(profile_.errorCaption, kNoMemoryForMarkers);
    return;
  }
  const int32_t end = std::min(ExtentEnd(position), NextMarkerAfter(position) - 1);
  // The extent of the marker before this one ends here: only that part of
  // it reaches the display.
  FlushMarkerExtent(position);
  const CellAttr attribute = AttributeOfCode(code);
  if (HideMarkers) {
    marker->code = static_cast<uint16_t>(code | kMarkerHidden);
    pendingExtent_.Set(position, end, attribute);
    return;
  }
  marker->code = static_cast<uint16_t>(code | kMarkerVisible);
  page.cellProtect[static_cast<size_t>(position)] = 0;
  screen_.WriteChar(DisplayRow(page.cursorRow), page.cursorColumn, u' ', kBlankAttr);
  pendingExtent_.Set(position + 1, end, attribute);
  MoveRight(1);
}

// Text written over the extent meanwhile commutes with it: a write keeps
// every flag but dim, the extent's attribute keeps only dim. A marker set
// among the cells that took the attribute with their text cuts the extent
// there: the new marker's own extent, of the same kind (a change of kind
// puts the extent on the display first), covers the cells after it.
void TviStratusEx::FlushMarkerExtent(int32_t cutAt) {
  const int32_t first = pendingExtent_.first;
  int32_t last = pendingExtent_.last;
  if (cutAt >= pendingExtent_.start && cutAt <= last) last = cutAt - 1;
  if (first > last) {
    pendingExtent_.Clear();
    return;
  }
  const CellAttr attribute = pendingExtent_.attribute;
  pendingExtent_.Clear();
  ApplyAttribute(first, last, attribute, kCellDim);
}

void TviStratusEx::SetAttribute(const ControlParameters& parameters) {
  const char16_t code = parameters.Character(0);
  if (code >= kFirstCode && code < kCodeLimit) ApplyAttributeMarker(code & kMarkerCodeMask);
  CurrentPageRecord().mode.overwriteAfterMove = false;
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::SetHideMarkers(const ControlParameters& parameters) { HideMarkers = parameters.Final() == u'1'; }

void TviStratusEx::SetEnhancementMode(const ControlParameters& parameters) { EnhMode = parameters.Final() == u'!'; }

}  // namespace ql::stratus
