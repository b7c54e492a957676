// A row segment of the screen image in runs of cells that look alike: the
// characters after glyph substitution, each run's font and colours from
// the session's attribute map, one ExtTextOutW per run on the grid's
// advances, and the run drawn again inside the cursor's rectangle in the
// cursor's colours. Cells that differ only in their colours (a screen of
// coloured text) are drawn a colour at a time: the backgrounds per run of
// one colour, then the text per text colour.
#include <algorithm>

#include "gui/guiwindow.h"

namespace ql {
namespace {

constexpr char16_t kYenSign = u'\u00A5';
// A cursor drawn in one colour on itself shows its complement.
constexpr COLORREF kComplement = 0xFFFFFF;
// Field attribute bits that decide whether a field's colouring applies.
constexpr uint32_t kFieldColourAlways = 0x800;
constexpr uint32_t kFieldColourNever = 0x1000;
constexpr uint32_t kFieldAttrCell = 0x1;
// The flag bits a run compares: all but the right-half bit.
constexpr uint32_t kRunFlagBits = 0x7FFFFFFF;

bool IsLeftHalf(uint32_t flags) { return (flags & kCellRightHalf) == kCellDoubleWidth; }
bool IsRightHalf(uint32_t flags) { return (flags & kCellRightHalf) == kCellRightHalf; }
bool IsHalf(uint32_t flags) { return (flags & kCellRightHalf) != 0; }

}  // namespace

void TGuiWindowPainter::MapCharacter(char16_t& character, uint8_t& fontSlot) const {
  if (character == u'\0' || (character == u'_' && view_.settings_.DrawUnderlineChars) ||
      (view_.owner_.Colours().Draw3DLines() && lineShapes_.Get(character) != 0))
    character = u' ';
  fontSlot = view_.charFontMap_.FontIndexOf(character);
  if (view_.settings_.JapaneseFontMapping) {
    // The backslash comes from the base font; the yen sign keeps its own
    // font and is drawn as the code that font shows it at.
    if (character == u'\\') fontSlot = kBaseFontIndex;
    if (character == kYenSign) character = u'\\';
  }
}

uint32_t TGuiWindowPainter::FieldAttrAt(int32_t row, int32_t col) {
  if (outsideFields_) return *outsideFields_;
  const TextCursor& cursor = view_.display_.Cursor();
  return view_.display_.Fields().GetAttrAt(row, col, cursor.Row(), cursor.Col());
}

bool TGuiWindowPainter::IsCursorHere(int32_t row, int32_t col, uint32_t flags) const {
  if (row < 0 || !cursorDrawn_) return false;
  const TextCursor& cursor = view_.display_.Cursor();
  return row == cursor.Row() && (col == cursor.Col() || (IsRightHalf(flags) && col == cursor.Col() + 1));
}

int32_t TGuiWindowPainter::ScreenColumn(const PaintContext& context, int32_t col) const {
  return context.lineAttrs & kLineWideMask ? 2 * col : col;
}

int32_t TGuiWindowPainter::ColumnsWidth(const PaintContext& context, int32_t col, int32_t count) const {
  const int32_t span = context.lineAttrs & kLineWideMask ? 2 : 1;
  return SumColumnWidths(view_.tables_.colWidths, ScreenColumn(context, col) - view_.firstCol_, span * count,
                         view_.cellWidth_);
}

int32_t TGuiWindowPainter::TextTop(const PaintContext& context) const {
  return context.y - std::max<int32_t>(view_.cellHeight_ - context.rowHeight, 0);
}

void TGuiWindowPainter::TextSegmentOut(PaintContext& context) {
  context.cursorOnWide = false;
  runCache_.valid = false;
  const ExtImagePtr& cells = *paint_.ImagePtr();
  const char16_t* characters = cells.Char();
  const CellAttr* attributes = cells.Attr();
  if (!characters || !attributes || context.cellsLeft <= 0) return;
  context.rowAttrs = attributes - cells.Col();
  const int32_t row = context.row;
  context.lineAttrs = view_.image_.GetLineAttr(row);
  TextSelection& selection = view_.display_.Selection();
  const auto selected = [&](int32_t col) { return selection.Active() && selection.IsSelected(row, col); };

  for (int32_t i = 0; i < context.cellsLeft; ++i) {
    char16_t character = characters[i];
    MapCharacter(character, context.slotBuffer[static_cast<size_t>(i)]);
    context.textBuffer[static_cast<size_t>(i)] = character;
  }
  context.textBuffer[static_cast<size_t>(context.cellsLeft)] = u'\0';
  context.stored = characters;
  context.text = context.textBuffer.data();
  context.slots = context.slotBuffer.data();

  int32_t first = 0;
  context.cellFlags = attributes[0].flags;
  context.colours[0] = attributes[0].colour1;
  context.colours[1] = attributes[0].colour2;
  context.fieldAttr = FieldAttrAt(row, context.col);
  context.selected = selected(context.col);
  while (context.cellsLeft > 0) {
    context.runStartCol = context.col;
    context.runFontSlot = context.slots[0];
    const uint32_t flags = context.cellFlags;
    const bool wide = flags & kCellWide;
    const bool half = IsHalf(flags);
    int32_t alikeCells = 0;
    if (const int32_t span = ScanColourSpan(context, attributes + first, alikeCells); span > 0) {
      context.runLength = span;
      context.runWidth = ColumnsWidth(context, context.col, span);
      paint_.WidenDirtyRect(context.x, context.y, context.x + context.runWidth, context.y + context.rowHeight);
      DrawColourSpan(context);
      DrawOverlays(context);
      // The context's colours are the span's last text colour now.
      runCache_.valid = false;
      AdvanceSegment(context, attributes, first);
      continue;
    }
    const bool cursorHere = IsCursorHere(row, context.col, flags);
    const bool alike = runCache_.valid && !wide && (flags & kRunFlagBits) == (runCache_.flags & kRunFlagBits) &&
                       context.colours[0] == runCache_.colours[0] && context.colours[1] == runCache_.colours[1] &&
                       context.selected == runCache_.selected && context.fieldAttr == runCache_.fieldAttr &&
                       context.runFontSlot == runCache_.fontSlot && context.lineAttrs == runCache_.lineAttrs &&
                       cursorHere == runCache_.cursorHere;
    context.cursorHere = cursorHere;
    if (!alike) {
      runCache_ = RunCache{true,
                           context.selected,
                           cursorHere,
                           flags,
                           {context.colours[0], context.colours[1]},
                           context.fieldAttr,
                           context.runFontSlot,
                           context.lineAttrs};
      // The cursor on either half of a double-width character covers both.
      if (cursorHere && half) context.cursorOnWide = true;
      SelectRunAttributes(context);
    }
    if (view_.owner_.OverlineFontSlot() == context.runFontSlot) visual_.flags |= kVisualOverline;

    // The run: the cells that follow with the same attribute, field, font,
    // selection and cursor; a wide cell and a double-width half stand alone.
    context.runLength = std::max(alikeCells, 1);
    while (alikeCells == 0 && context.runLength < context.cellsLeft && !wide && !half) {
      const int32_t next = first + context.runLength;
      const int32_t col = context.col + context.runLength;
      if (!(attributes[next] == attributes[first]) || context.slots[context.runLength] != context.runFontSlot ||
          FieldAttrAt(row, col) != context.fieldAttr || selected(col) != context.selected ||
          IsCursorHere(row, col, attributes[next].flags) != cursorHere)
        break;
      ++context.runLength;
    }
    context.runWidth = ColumnsWidth(context, context.col, context.runLength);
    paint_.WidenDirtyRect(context.x, context.y, context.x + context.runWidth, context.y + context.rowHeight);
    DrawRun(context);

    if (context.cursorHere) {
      const RECT cursor = GetCursorRect(context.cursorOnWide);
      IntersectClipRect(context.memoryDc, cursor.left, cursor.top, cursor.right, cursor.bottom);
      context.drawingCursor = true;
      SelectRunAttributes(context);
      DrawRun(context);
      SelectClipRgn(context.memoryDc, textClip_);
      context.drawingCursor = false;
      context.cursorOnWide = false;
      if (!IsLeftHalf(flags)) context.cursorHere = false;
      SelectRunAttributes(context);
    }

    AdvanceSegment(context, attributes, first);
    if (half) runCache_.valid = false;
  }
}

void TGuiWindowPainter::AdvanceSegment(PaintContext& context, const CellAttr* attributes, int32_t& first) {
  context.cellsLeft -= context.runLength;
  context.text += context.runLength;
  context.stored += context.runLength;
  context.slots += context.runLength;
  first += context.runLength;
  context.col += context.runLength;
  if (context.cellsLeft <= 0) return;
  TextSelection& selection = view_.display_.Selection();
  context.selected = selection.Active() && selection.IsSelected(context.row, context.col);
  context.cellFlags = attributes[first].flags;
  context.colours[0] = attributes[first].colour1;
  context.colours[1] = attributes[first].colour2;
  context.fieldAttr = FieldAttrAt(context.row, context.col);
  context.x += context.runWidth;
}

int32_t TGuiWindowPainter::ScanColourSpan(PaintContext& context, const CellAttr* attributes, int32_t& alikeCells) {
  alikeCells = 0;
  // Whatever is drawn besides the text on its background (pictures,
  // two-tone lines, "_" lines, decorations, an underlined or struck font,
  // the cursor, double-width characters and rows) keeps the cells' runs.
  const uint32_t flags = attributes[0].flags;
  if (context.drawingCursor || (context.lineAttrs & ~kLineNoAttributes) != 0 || (flags & kCellWide) || IsHalf(flags) ||
      view_.BackgroundGraphicInUse() || view_.owner_.Colours().Draw3DLines() || view_.settings_.DrawUnderlineChars ||
      view_.owner_.OverlineFontSlot() == context.runFontSlot || !PlainFont(context))
    return 0;
  TextSelection& selection = view_.display_.Selection();
  const int32_t row = context.row;
  const uint8_t firstColours[2] = {context.colours[0], context.colours[1]};
  int32_t length = 0;
  int32_t runs = 0;
  for (; length < context.cellsLeft; ++length) {
    const CellAttr& cell = attributes[length];
    const int32_t col = context.col + length;
    if (IsCursorHere(row, col, cell.flags)) break;
    if (length > 0 && ((cell.flags & kRunFlagBits) != (flags & kRunFlagBits) || IsHalf(cell.flags) ||
                       context.slots[length] != context.runFontSlot || FieldAttrAt(row, col) != context.fieldAttr ||
                       (selection.Active() && selection.IsSelected(row, col)) != context.selected))
      break;
    if (length == 0 || cell.colour1 != attributes[length - 1].colour1 ||
        cell.colour2 != attributes[length - 1].colour2) {
      if (runs == 1) alikeCells = length;
      context.colours[0] = cell.colour1;
      context.colours[1] = cell.colour2;
      context.transparent = false;
      ResolveRunLook(context);
      if ((visual_.flags & (kVisualDecorations | kVisualBox)) || context.blinkHidden) break;
      ++runs;
    }
    spanText_[static_cast<size_t>(length)] = foreground_;
    spanBack_[static_cast<size_t>(length)] = background_;
  }
  context.colours[0] = firstColours[0];
  context.colours[1] = firstColours[1];
  // The look of the cell that ended the scan is resolved now, not the
  // first's.
  runCache_.valid = false;
  if (runs > 1) {
    alikeCells = 0;
    return length;
  }
  if (runs == 1) alikeCells = length;
  return 0;
}

void TGuiWindowPainter::DrawColourSpan(PaintContext& context) {
  HDC dc = context.memoryDc;
  SelectRunFont(context);
  const int32_t length = context.runLength;
  const RECT clip{std::max<int32_t>(context.x, view_.textRect_.left), context.y,
                  std::min<int32_t>(context.x + context.runWidth, view_.textRect_.right), context.y + context.rowHeight};
  for (int32_t i = 0; i < length; ++i)
    context.advances[static_cast<size_t>(i)] = ColumnsWidth(context, context.col + i, 1);
  // The backgrounds: a run of cells of one background colour at a time.
  int32_t left = context.x;
  for (int32_t i = 0; i < length;) {
    const COLORREF back = spanBack_[static_cast<size_t>(i)];
    int32_t width = 0;
    int32_t end = i;
    while (end < length && spanBack_[static_cast<size_t>(end)] == back)
      width += context.advances[static_cast<size_t>(end++)];
    const RECT fill{std::max<int32_t>(left, clip.left), clip.top, std::min<int32_t>(left + width, clip.right),
                    clip.bottom};
    SetBkColor(dc, back);
    ExtTextOutW(dc, left, context.y, ETO_OPAQUE | ETO_CLIPPED, &fill, nullptr, 0, nullptr);
    left += width;
    i = end;
  }
  // The text: each text colour's characters in one call, in the order of
  // the colours' first cells. A call holds only its colour's characters;
  // the cells of other colours between two of them are one blank that
  // advances over them all.
  SetBkMode(dc, TRANSPARENT);
  int32_t colourCount = 0;
  int32_t last = 0;
  for (int32_t i = 0; i < length; ++i) {
    const COLORREF colour = spanText_[static_cast<size_t>(i)];
    if (colourCount == 0 || spanColours_[static_cast<size_t>(last)].colour != colour) {
      last = 0;
      while (last < colourCount && spanColours_[static_cast<size_t>(last)].colour != colour) ++last;
      if (last == colourCount) spanColours_[static_cast<size_t>(colourCount++)] = SpanColour{colour, 0, 0};
    }
    spanColourOf_[static_cast<size_t>(i)] = static_cast<uint16_t>(last);
    if (context.text[i] != u' ') ++spanColours_[static_cast<size_t>(last)].glyphs;
  }
  // The cells with ink, grouped by colour and in column order within it.
  int32_t start = 0;
  for (int32_t c = 0; c < colourCount; ++c) {
    spanColours_[static_cast<size_t>(c)].first = start;
    start += spanColours_[static_cast<size_t>(c)].glyphs;
  }
  for (int32_t c = 0; c < colourCount; ++c) spanColours_[static_cast<size_t>(c)].glyphs = 0;
  for (int32_t i = 0; i < length; ++i) {
    if (context.text[i] == u' ') continue;
    SpanColour& colour = spanColours_[static_cast<size_t>(spanColourOf_[static_cast<size_t>(i)])];
    spanCells_[static_cast<size_t>(colour.first + colour.glyphs++)] = static_cast<uint16_t>(i);
  }
  // Each cell's left edge from the span's.
  int32_t edge = 0;
  for (int32_t i = 0; i < length; ++i) {
    spanLefts_[static_cast<size_t>(i)] = edge;
    edge += context.advances[static_cast<size_t>(i)];
  }
  for (int32_t c = 0; c < colourCount; ++c) {
    const SpanColour& colour = spanColours_[static_cast<size_t>(c)];
    if (colour.glyphs == 0) continue;
    UINT count = 0;
    int32_t previous = -1;
    for (int32_t g = colour.first; g < colour.first + colour.glyphs; ++g) {
      const int32_t cell = spanCells_[static_cast<size_t>(g)];
      if (previous >= 0 && cell != previous + 1) {
        spanChars_[count] = u' ';
        spanAdvances_[count++] = spanLefts_[static_cast<size_t>(cell)] - spanLefts_[static_cast<size_t>(previous + 1)];
      }
      spanChars_[count] = context.text[cell];
      spanAdvances_[count++] = context.advances[static_cast<size_t>(cell)];
      previous = cell;
    }
    SetTextColor(dc, colour.colour);
    const int32_t firstCell = spanCells_[static_cast<size_t>(colour.first)];
    ExtTextOutW(dc, context.x + spanLefts_[static_cast<size_t>(firstCell)], TextTop(context), ETO_CLIPPED, &clip,
                spanChars_.data(), count, spanAdvances_.data());
  }
}

HFONT TGuiWindowPainter::SelectRunFont(PaintContext& context) {
  const int32_t sizeFlags = context.cellFlags & kCellWide ? FontKey::kDoubleWidth : context.lineAttrs & kLineWideMask;
  HFONT font = view_.fonts_.FontFor(FontKey{context.runFontSlot, sizeFlags});
  // A slot without a font of its own draws with the base font.
  if (!font) font = view_.fonts_.FontFor(FontKey{kBaseFontIndex, sizeFlags});
  if (font) {
    const HGDIOBJ replaced = SelectObject(context.memoryDc, font);
    if (!context.savedFont) context.savedFont = replaced;
  }
  return font;
}

bool TGuiWindowPainter::PlainFont(PaintContext& context) {
  // A blank of an underlined or struck font draws its line.
  HFONT font = SelectRunFont(context);
  if (!font) return false;
  if (font != plainFont_.font) {
    TEXTMETRICW metrics{};
    plainFont_.font = font;
    plainFont_.plain = GetTextMetricsW(context.memoryDc, &metrics) && !metrics.tmUnderlined && !metrics.tmStruckOut;
  }
  return plainFont_.plain;
}

void TGuiWindowPainter::SelectRunAttributes(PaintContext& context) {
  context.transparent = view_.BackgroundGraphicInUse();
  SelectRunFont(context);
  ResolveRunLook(context);
  SetTextColor(context.memoryDc, foreground_);
  SetBkColor(context.memoryDc, background_);
  SetBkMode(context.memoryDc, context.transparent ? TRANSPARENT : OPAQUE);
}

void TGuiWindowPainter::ResolveRunLook(PaintContext& context) {
  const AttrMap& colours = view_.owner_.Colours();
  const CellAttr cell{context.cellFlags, context.colours[0], context.colours[1]};
  visual_ = colours.GetDisplayAttr(cell, view_.attributeMask_);
  if (visual_.explicitBackground != 0 || (visual_.flags & kVisualReverse)) context.transparent = false;
  if (colours.ColoursFields()) {
    const uint32_t field = context.fieldAttr;
    if ((field & kFieldColourAlways) || !(field & (kFieldColourNever | kFieldAttrCell)))
      visual_ = colours.ApplyFieldColour(visual_, field);
  }
  if (context.lineAttrs & kLineNoAttributes) {
    foreground_ = colours.PaletteColour(colours.GetColourNumber(view_.settings_.HistoryTextColr));
    background_ = colours.PaletteColour(colours.GetColourNumber(view_.settings_.HistoryBackColr));
    decoration_ = foreground_;
    context.transparent = false;
  } else {
    foreground_ = colours.PaletteColour(visual_.foreground);
    background_ = colours.PaletteColour(visual_.background);
    decoration_ = colours.PaletteColour(visual_.lineColour);
  }
  if (context.selected) {
    std::swap(foreground_, background_);
    context.transparent = false;
  }
  if (context.drawingCursor) {
    if (colours.CursorMode() == 1) {
      foreground_ = colours.PaletteColour(colours.GetColourNumber(colours.CursorForeground()));
      background_ = colours.PaletteColour(colours.GetColourNumber(colours.CursorBackground()));
    } else if (foreground_ == background_) {
      foreground_ = background_ = foreground_ ^ kComplement;
    } else {
      std::swap(foreground_, background_);
    }
    context.transparent = false;
  }
  const TGuiSessionProperties* guiSettings = view_.owner_.GuiProperties();
  context.blinkHidden =
      (visual_.flags & kVisualBlink) && view_.display_.Cursor().blinkPhase && guiSettings && guiSettings->BlinkEm;
}

void TGuiWindowPainter::DrawRun(PaintContext& context) {
  HDC dc = context.memoryDc;
  const UINT options = context.transparent ? ETO_CLIPPED : ETO_CLIPPED | ETO_OPAQUE;
  const int32_t length = context.runLength;
  if (context.blinkHidden) std::fill_n(context.text, length, u' ');
  const uint32_t flags = context.cellFlags;
  const bool wide = flags & kCellWide;
  const bool half = IsHalf(flags);
  const bool doubleRow = context.lineAttrs & kLineWideMask;
  const bool decorated = visual_.flags & kVisualDecorations;
  const bool lineChars = view_.owner_.Colours().Draw3DLines();
  RECT clip{std::max<int32_t>(context.x, view_.textRect_.left), context.y,
            std::min<int32_t>(context.x + context.runWidth, view_.textRect_.right), context.y + context.rowHeight};
  const RECT* pathClip = nullptr;
  if ((context.lineAttrs & ~kLineNoAttributes) == 0 && !wide && !half) {
    for (int32_t i = 0; i < length; ++i)
      context.advances[static_cast<size_t>(i)] = ColumnsWidth(context, context.col + i, 1);
    DrawBackgroundGraphic(context);
    ExtTextOutW(dc, context.x, TextTop(context), options, &clip, context.text, static_cast<UINT>(length),
                context.advances.data());
    if (decorated) DrawDecorations(context, context.y, nullptr);
    if (lineChars) DrawLineChars(context, context.stored);
  } else {
    // A wide cell shows the left column of its glyph.
    if (wide) clip.right = std::min<int32_t>(context.x + ColumnsWidth(context, context.col, 1), view_.textRect_.right);
    // The lower half of a tall glyph shows in a double-height bottom row.
    const int32_t textY = context.lineAttrs & kLineDoubleHeightBottom ? context.y - view_.cellHeight_ : context.y;
    const int32_t glyphY = context.lineAttrs & (kLineDoubleHeightTop | kLineDoubleHeightBottom) ? textY : TextTop(context);
    DrawBackgroundGraphic(context);
    int32_t x = context.x;
    int32_t col = context.col;
    if (IsRightHalf(flags) && !wide) {
      // From the left half's position, so that the glyph shows whole.
      --col;
      x = view_.CellToPoint(context.row, ScreenColumn(context, col)).x;
    }
    // A double-width character or a wide cell is one glyph over two
    // columns (a run of its own); a double-width row has a glyph per cell.
    const int32_t span = (wide || half) && !doubleRow ? 2 : 1;
    for (int32_t i = 0; i < length; ++i)
      context.advances[static_cast<size_t>(i)] = ColumnsWidth(context, col + i, span);
    ExtTextOutW(dc, x, glyphY, options, &clip, context.text, static_cast<UINT>(length), context.advances.data());
    if (decorated) DrawDecorations(context, textY, &clip);
    if (lineChars) DrawLineChars(context, context.stored);
    pathClip = &clip;
  }
  if (view_.settings_.DrawUnderlineChars) DrawUnderscores(context, context.stored, pathClip);
  DrawOverlays(context);
  if (visual_.flags & kVisualBox) DrawBoxEdges(context);
}

}  // namespace ql
