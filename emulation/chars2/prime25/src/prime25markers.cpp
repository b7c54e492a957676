// The attribute markers: a list sorted by position, one marker a cell at
// most, each governing the cells after it up to the next one; and the
// repaints that show what they govern.
#include <algorithm>
#include <new>

#include "kernelbinding/kernelinterface.h"
#include "prime25/prime25.h"

namespace ql::prime25 {
namespace {

constexpr const char16_t* kGrowthText =
    u"Not enough memory to display data. Please exit one or more other applications and restart emulation; or "
    u"choose another emulation.";
constexpr const char16_t* kGrowthCaption = u"Prime PRIME25 Emulation Error";
constexpr uint32_t kMessageBoxStyle = 513;

bool ByPosition(const AttributeMarker& marker, int32_t position) { return marker.position < position; }

}  // namespace

int32_t Prime25::SearchMarkers(int32_t position) const {
  // Halving without a branch on the comparison, whose outcome a repaint's
  // scattered positions leave unpredictable: the steps are the same for
  // every position.
  const AttributeMarker* base = markers_.data();
  for (int32_t length = markerCount_; length > 1;) {
    const int32_t half = length / 2;
    base = base[half].position < position ? base + half : base;
    length -= half;
  }
  return static_cast<int32_t>(base - markers_.data()) + (base->position < position ? 1 : 0);
}

uint32_t Prime25::AttributeAt(int32_t position) const {
  const int32_t after = FirstMarkerFrom(position + 1);
  return after == 0 ? AttributeFlags(0) : AttributeFlags(markers_[static_cast<size_t>(after - 1)].code);
}

int32_t Prime25::MarkerAt(int32_t position) const {
  const int32_t found = FirstMarkerFrom(position);
  return found < markerCount_ && markers_[static_cast<size_t>(found)].position == position ? found : -1;
}

bool Prime25::GrowMarkers() {
  try {
    markers_.resize(markers_.size() + kMarkerGrowth, AttributeMarker{});
    return true;
  } catch (const std::bad_alloc&) {
    Session().QueryUser(kGrowthText, kGrowthCaption, kMessageBoxStyle);
    return false;
  }
}

// The marker cell is protected and shows a blank; the cells it governs
// show its code. The span of the last marker, without protected cells,
// is painted when the display needs it.
void Prime25::SetAttribute(int32_t code) {
  const int32_t position = cursorPosition_;
  int32_t index = FirstMarkerFrom(position);
  if (index == markerCount_ || markers_[static_cast<size_t>(index)].position != position) {
    if (markerCount_ == MarkerCapacity() && !GrowMarkers()) return;
    std::copy_backward(markers_.begin() + index, markers_.begin() + markerCount_, markers_.begin() + markerCount_ + 1);
    ++markerCount_;
  }
  markers_[static_cast<size_t>(index)] = {position, static_cast<uint16_t>(code & 31)};
  const bool last = index + 1 == markerCount_;
  const bool deferred = last && !AnyProtected(position + 1, Cells() - 1);
  if (deferred && pendingFrom_ >= 0 && pendingFrom_ <= position) {
    // The new span takes over the pending one's cells after the marker;
    // the marker's own cell is written whole below.
    RepaintAttributes(pendingFrom_, position - 1, pendingFlags_, false);
    pendingFrom_ = -1;
  }
  FlushRepaint();
  SetProtected(position, true);
  screen_.WriteChar(cursorRow_, cursorColumn_, ScreenOperations::kBlank, Normal());
  if (deferred) {
    if (position + 1 < Cells()) {
      pendingFrom_ = position + 1;
      pendingFlags_ = AttributeFlags(code);
    }
  } else {
    const int32_t end = last ? Cells() - 1 : markers_[static_cast<size_t>(index + 1)].position - 1;
    if (position + 1 <= end) RepaintAttributes(position + 1, end, AttributeFlags(code), true);
  }
  CursorRight(1, WrapMode(), lineMode_);
}

void Prime25::FlushRepaint() {
  if (pendingFrom_ < 0) return;
  const int32_t from = pendingFrom_;
  pendingFrom_ = -1;
  RepaintAttributes(from, Cells() - 1, pendingFlags_, false);
}

void Prime25::DropMarker(int32_t index) {
  // The last marker's pending repaint goes with it: its caller repaints
  // the span, to the end of the screen, with the attribute before it.
  if (index + 1 == markerCount_) pendingFrom_ = -1;
  std::copy(markers_.begin() + index + 1, markers_.begin() + markerCount_, markers_.begin() + index);
  --markerCount_;
  markers_[static_cast<size_t>(markerCount_)] = AttributeMarker{};
}

void Prime25::RemoveMarker(int32_t index, bool cellRewritten) {
  const int32_t position = markers_[static_cast<size_t>(index)].position;
  DropMarker(index);
  const int32_t end = index < markerCount_ ? markers_[static_cast<size_t>(index)].position - 1 : Cells() - 1;
  RepaintAttributes(cellRewritten ? position + 1 : position, end, AttributeAt(position - 1), true);
}

// The range takes the attribute in force before it, and so does the tail
// its markers governed; then its markers go.
void Prime25::EraseMarkers(int32_t first, int32_t last) {
  if (markerCount_ == 0) {
    RepaintAttributes(first, last, AttributeFlags(0), false);
    return;
  }
  const uint32_t before = AttributeAt(first - 1);
  RepaintAttributes(first, last, before, false);
  const auto markers = Markers();
  const auto from = std::lower_bound(markers.begin(), markers.end(), first, ByPosition);
  const auto to = std::lower_bound(markers.begin(), markers.end(), last + 1, ByPosition);
  if (from == to) return;
  const int32_t tailEnd = to != markers.end() ? to->position - 1 : Cells() - 1;
  if (last + 1 <= tailEnd) RepaintAttributes(last + 1, tailEnd, before, true);
  const auto removed = static_cast<int32_t>(to - from);
  const auto start = static_cast<int32_t>(from - markers.begin());
  std::copy(markers_.begin() + start + removed, markers_.begin() + markerCount_, markers_.begin() + start);
  std::fill(markers_.begin() + markerCount_ - removed, markers_.begin() + markerCount_, AttributeMarker{});
  markerCount_ -= removed;
}

// Plain, the range takes the flags; keeping, a protected cell keeps the
// bits of the protected attribute it shows. Characters stay either way.
void Prime25::RepaintAttributes(int32_t first, int32_t last, uint32_t flags, bool keeping) {
  first = std::max(first, 0);
  last = std::min(last, Cells() - 1);
  if (first > last) return;
  const ScreenPosition from = At(first);
  const ScreenPosition to = At(last);
  // Without a protected cell in the range keeping keeps nothing.
  if (keeping && !AnyProtected(first, last)) keeping = false;
  if (!keeping) {
    screen_.KeepOnWrite(true, false, false);
    screen_.FillRegion(from, to, Attr(flags), kWholeAttributeMask, 0);
    screen_.KeepOnWrite(false, false, false);
    return;
  }
  const auto count = static_cast<uint64_t>(last - first + 1);
  if (kernel_.Call(kernel_.ExpScrReadTRegion, 0, from.row, from.column, to.row, to.column, charBuffer_.data(), count,
                   cellBuffer_.data(), count) != 0)
    return;
  for (int32_t cell = first; cell <= last; ++cell) {
    CellAttr& attribute = cellBuffer_[static_cast<size_t>(cell - first)];
    const uint32_t kept = IsProtected(cell) ? attribute.flags & protectedAttr_.flags : 0;
    attribute.flags = flags | kept;
  }
  screen_.KeepOnWrite(true, false, false);
  screen_.WriteCells(from, to, charBuffer_.data(), cellBuffer_.data());
  screen_.KeepOnWrite(false, false, false);
}

void Prime25::ShiftMarkers(int32_t first, int32_t last, int32_t cells) {
  int32_t kept = 0;
  for (int32_t i = 0; i < markerCount_; ++i) {
    AttributeMarker marker = markers_[static_cast<size_t>(i)];
    if (marker.position >= first && marker.position <= last) marker.position += cells;
    if (marker.position < 0 || marker.position >= Cells()) continue;
    markers_[static_cast<size_t>(kept++)] = marker;
  }
  std::fill(markers_.begin() + kept, markers_.begin() + markerCount_, AttributeMarker{});
  markerCount_ = kept;
}

}  // namespace ql::prime25
