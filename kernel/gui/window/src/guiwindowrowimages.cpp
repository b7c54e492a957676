// Rows kept in the back buffer: a host that scrolls moves rows the back
// buffer already shows, so a row whose cells look exactly as those at
// another window row is copied from there, and one that looks as its own
// window row already does is left. What a row's look depends on is reduced
// to a key; whatever else changes the look (a layout, the colours, the
// settings, anything that repaints the window) forgets every row.
#include "gui/guiwindow.h"
#include "session/session.h"

namespace ql {
namespace {

// A 64-bit hash of the values a row's look depends on, a word at a time.
class KeyMaker {
 public:
  void Add(uint64_t value) {
    hash_ = (hash_ ^ value) * 0x9E3779B97F4A7C15ULL;
    hash_ ^= hash_ >> 29;
  }
  uint64_t Key() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ULL;
};

}  // namespace

std::optional<uint64_t> TGuiWindowPainter::RowImageKey(PaintContext& context) {
  const ExtImagePtr& cells = *paint_.ImagePtr();
  const char16_t* characters = cells.Char();
  const CellAttr* attributes = cells.Attr();
  const uint8_t lineAttrs = view_.image_.GetLineAttr(context.row);
  // Whole rows of single cells in the back buffer, with nothing drawn over
  // or behind them that depends on where they are (two-tone line
  // characters reach a pixel into the row below; the overlays' lines
  // cross rows).
  const AttrMap& colours = view_.owner_.Colours();
  if (!characters || !attributes || context.memoryDc != backBuffer_.Dc() || view_.BackgroundGraphicInUse() ||
      view_.grid_.Enabled() || view_.crossHair_.Enabled() ||
      colours.Draw3DLines() || !view_.session_.Graphics().Items().empty() || (lineAttrs & kLineWideMask) ||
      context.col != view_.firstCol_ ||
      context.col + context.cellsLeft < std::min(view_.image_.Cols(), view_.firstCol_ + view_.visibleCols_))
    return std::nullopt;
  const TextCursor& cursor = view_.display_.Cursor();
  KeyMaker key;
  key.Add(lineAttrs);
  key.Add(static_cast<uint64_t>(context.col) << 32 | static_cast<uint32_t>(context.cellsLeft));
  key.Add(static_cast<uint64_t>(context.rowHeight) << 32 | static_cast<uint32_t>(context.rowStartX));
  key.Add(cursor.blinkPhase ? 1 : 0);
  if (cursorDrawn_ && context.row == cursor.Row()) {
    key.Add(static_cast<uint64_t>(cursor.Col()) + 1);
    key.Add(static_cast<uint64_t>(static_cast<uint32_t>(cursor.CaretX())) << 32 |
            static_cast<uint32_t>(cursor.CaretY()));
    key.Add(static_cast<uint64_t>(static_cast<uint32_t>(cursor.CaretWidth())) << 32 |
            static_cast<uint32_t>(cursor.CaretHeight()));
  }
  TextSelection& selection = view_.display_.Selection();
  CellAttr resolved{};
  bool box = false;
  for (int32_t i = 0; i < context.cellsLeft; ++i) {
    const CellAttr& attribute = attributes[i];
    // Box cells are outlined by their neighbours above and below.
    if (i == 0 || !(attribute == resolved)) {
      resolved = attribute;
      box = colours.GetDisplayAttr(attribute, 0).flags & kVisualBox;
    }
    if (box) return std::nullopt;
    const int32_t col = context.col + i;
    char16_t drawn = characters[i];
    uint8_t slot = 0;
    MapCharacter(drawn, slot);
    key.Add(static_cast<uint64_t>(characters[i]) << 48 | static_cast<uint64_t>(drawn) << 32 |
            static_cast<uint64_t>(slot) << 24 | static_cast<uint64_t>(attribute.colour1) << 16 |
            static_cast<uint64_t>(attribute.colour2) << 8 |
            (selection.Active() && selection.IsSelected(context.row, col) ? 1 : 0));
    key.Add(static_cast<uint64_t>(attribute.flags) << 32 | FieldAttrAt(context.row, col));
  }
  return key.Key();
}

bool TGuiWindowPainter::ReuseRowImage(PaintContext& context, int32_t windowRow) {
  if (windowRow < 0 || windowRow >= kCellTableSize) return false;
  RowImage& here = rowImages_[static_cast<size_t>(windowRow)];
  const std::optional<uint64_t> key = RowImageKey(context);
  if (!key) {
    here = RowImage{};
    return false;
  }
  const int32_t width = SumColumnWidths(view_.tables_.colWidths, 0, context.cellsLeft, view_.cellWidth_);
  paint_.WidenDirtyRect(context.x, context.y, context.x + width, context.y + context.rowHeight);
  if (here.valid && here.key == *key) return true;
  // Another window row of the same height that shows these cells.
  const int32_t rows = std::min(view_.visibleRows_, kCellTableSize);
  for (int32_t other = 0; other < rows; ++other) {
    const RowImage& there = rowImages_[static_cast<size_t>(other)];
    if (other == windowRow || !there.valid || there.key != *key ||
        view_.tables_.rowHeights[static_cast<size_t>(other)] != context.rowHeight)
      continue;
    const int32_t from = view_.textRect_.top + view_.tables_.rowTops[static_cast<size_t>(other)];
    BitBlt(context.memoryDc, context.x, context.y, width, context.rowHeight, context.memoryDc, context.x, from,
           SRCCOPY);
    here = there;
    return true;
  }
  here = RowImage{true, *key};
  return false;
}

}  // namespace ql
