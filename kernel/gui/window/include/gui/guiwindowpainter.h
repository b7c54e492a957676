// The painter of the terminal window: the pending region and its flushes,
// the back buffer, row segments and their runs, decorations, boxes and
// two-tone line characters, the text cursor, the rows kept in the back
// buffer and the disconnect screen. It owns what only painting uses and
// reads the window's layout, settings and session through the window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "colours/attrmap.h"
#include "display/charbytemap.h"
#include "display/updateregion.h"
#include "gui/celltables.h"
#include "gui/memorydc.h"
#include "gui/paintcontext.h"
#include "gui/ticktimeout.h"
#include "platform/guiwindows.h"

namespace ql {

class TGuiWindow;

class TGuiWindowPainter {
 public:
  // Loads the line shapes of the box-drawing characters.
  explicit TGuiWindowPainter(TGuiWindow& view);
  ~TGuiWindowPainter();
  TGuiWindowPainter(const TGuiWindowPainter&) = delete;
  TGuiWindowPainter& operator=(const TGuiWindowPainter&) = delete;

  // The cells waiting to be painted, and what the painting leaves behind
  // (the painted rectangle, the focus option).
  UpdateRegion& Updates() { return updates_; }
  PaintState& State() { return paint_; }
  // The context every paint reuses (hotspots drawn into the window borrow
  // it).
  PaintContext& Context() { return context_; }

  // ---- flushes and display events ----
  // Paints the pending cells that are in view (the session's poll, and a
  // repaint that is due), and the cursor when it waits for the flush.
  void FlushUpdates();
  // Whether a frame has passed since cells were last painted.
  bool FrameDue() { return !frame_.Running() || frame_.ExpiredAt(updates_.Now()); }
  // A block of host data starts or has ended: its changes and scrolled
  // lines read the clock once, at its start.
  void OnHostBlock(bool starting);
  // Adds cells to the pending region and paints when a repaint is due.
  void AddUpdate(int32_t top, int32_t bottom, int32_t left, int32_t right);
  // Lines moved: the jump scroll paints every few of them.
  void OnLinesChanged(int32_t top, int32_t bottom);
  // The cursor moved, so the view follows it at the next flush; or it no
  // longer needs to.
  void NoteCursorMoved() { cursorMoved_ = true; }
  void ForgetCursorMove() { cursorMoved_ = false; }

  // ---- the back buffer ----
  // One pixel rectangle of the window into the context: the disconnect
  // screen, or the background and the cells through the back buffer.
  void PaintToDC(HDC dc, const RECT& rect);
  // The back buffer made anew for the client rectangle, ready for painting.
  void RecreateBackBuffer();
  void ForgetRowImages() { rowImages_.fill(RowImage{}); }

  // ---- the text cursor ----
  // The cursor drawn or removed as its state decides.
  void OnCursorChanged();
  // The cursor's pixels in the window; `doubled` covers both halves of a
  // double-width character.
  RECT GetCursorRect(bool doubled) const;
  // A tick of the blink clock.
  void BlinkTick();

  // ---- characters, line shapes, the disconnect picture ----
  // The character drawn for a stored one, and its font slot.
  void MapCharacter(char16_t& character, uint8_t& fontSlot) const;
  // The line shapes as loaded.
  void ResetLineShapes();
  // The configured picture for the image modes, or the built-in one.
  void LoadDisconnectBitmap();

 private:
  // The context's cell rectangle into its memory context, a row segment at
  // a time, then the graphics items; the painted rectangle is what it drew.
  void PaintRows(PaintContext& context);
  // A bitmap of the paint area compatible with the context, selected into
  // the back buffer in place of the one it had.
  void EnsureBackBuffer(HDC dc);
  static void BlitRect(HDC destination, HDC source, const RECT& rect);
  // The session's text rectangles, outlined in grey.
  void DrawGraphicsItems(PaintContext& context);
  void DrawVectorLines(HDC dc, const TGrVectorLines& item);

  // ---- text segments and runs ----
  // The context's row segment as runs of alike cells, each drawn with one
  // ExtTextOutW, and the cursor over its cell.
  void TextSegmentOut(PaintContext& context);
  // The run's font, colours and background mode into the memory context.
  void SelectRunAttributes(PaintContext& context);
  // The run's font (the base font for a slot without one) into the memory
  // context; null when there is none.
  HFONT SelectRunFont(PaintContext& context);
  // Whether the run's font, selected, draws nothing for a blank (it is
  // neither underlined nor struck through).
  bool PlainFont(PaintContext& context);
  // The run's resolved attribute, its text, background and decoration
  // colours, whether it is transparent and whether its text blinks hidden.
  void ResolveRunLook(PaintContext& context);
  // The run's characters and what is drawn over them.
  void DrawRun(PaintContext& context);
  // ---- cells that differ only in colours ----
  // From the context's cell on (the first of the segment's cells left,
  // whose attribute `attributes` points at): the cells that differ from it
  // in their colours only and show nothing but their text on their
  // background, when they make more than one run of colours; each one's
  // text and background colour are kept for DrawColourSpan. Otherwise 0,
  // with `alikeCells` the length of the run of the first cell's attribute
  // when the scan found it (0 when it did not).
  int32_t ScanColourSpan(PaintContext& context, const CellAttr* attributes, int32_t& alikeCells);
  // The context's run of such cells: the backgrounds with one call per
  // run of equal colour, then the text with one call per text colour.
  void DrawColourSpan(PaintContext& context);
  // The run done: the context at the segment's next cell, the one at
  // `first` of its attributes after the run.
  void AdvanceSegment(PaintContext& context, const CellAttr* attributes, int32_t& first);
  // The cells of a segment: its field attribute, whether it is selected,
  // whether the drawn cursor is on it.
  uint32_t FieldAttrAt(int32_t row, int32_t col);
  bool IsCursorHere(int32_t row, int32_t col, uint32_t flags) const;
  // Screen columns: a column of a double-width row covers two.
  int32_t ScreenColumn(const PaintContext& context, int32_t col) const;
  int32_t ColumnsWidth(const PaintContext& context, int32_t col, int32_t count) const;
  // Where a row's text is drawn from: a row shorter than the cell the
  // fonts fill (a smoothly scaled grid takes a pixel off some rows) has its
  // text raised by the difference, so that the bottom of the face's cell,
  // where the underscore and the descenders are, stays inside the row; what
  // the row leaves out is the top of the cell, the face's leading.
  int32_t TextTop(const PaintContext& context) const;

  // ---- decorations ----
  // Underline, overline and strike-through of the run at text row y, then
  // its cell frame and separator segments.
  void DrawDecorations(PaintContext& context, int32_t y, const RECT* clip);
  void DrawSeparators(const PaintContext& context, int32_t x, int32_t y, int32_t cells);
  void DrawCellFrame(const PaintContext& context, int32_t x, int32_t y);
  // "_" cells as a line along their bottom pixel row.
  void DrawUnderscores(PaintContext& context, const char16_t* stored, const RECT* clip);
  // The scheme's picture behind the run, fixed to the screen image.
  void DrawBackgroundGraphic(PaintContext& context);
  // The grid over the run while the view does not start below the
  // screen's top, the cross-hair while no history is in view.
  void DrawOverlays(PaintContext& context);

  // ---- the text cursor ----
  // Sets the drawn mark and repaints the cursor cell (nothing while the
  // cursor waits for a flush); HideCursor clears it and repaints.
  void ShowCursor();
  void HideCursor();
  void RepaintCursorCell();
  // Visible, in the blink's on phase or not blinking, not waiting for a
  // flush, not hidden by the view, and with the focus when it must have it.
  bool CursorShouldShow() const;
  // The visible rows between the first and the last blinking cell, to the
  // pending region.
  void RefreshBlinkingCells();

  // ---- boxes and two-tone line characters ----
  // Whether the cell's resolved attribute (without suppression, with its
  // field's colouring) has the box flag.
  bool IsBoxCell(const CellAttr& attribute, int32_t row, int32_t col);
  // The outline of the box cells around the run just drawn.
  void DrawBoxEdges(PaintContext& context);
  // Side 0 top and 2 bottom: a line at y = b from x = a to x = c; 1 left
  // and 3 right: at x = a from y = b to y = c; both ends drawn.
  void DrawBoxEdge(HDC dc, int32_t a, int32_t b, int32_t c, int32_t side);
  void DrawBoxCorner(HDC dc, int32_t x, int32_t y, int32_t corner);
  // The run's box-drawing characters as highlight and shadow strokes.
  void DrawLineChars(PaintContext& context, const char16_t* stored);
  // One of the four colours of three-dimensional lines (ThreeDColour).
  COLORREF BoxColour(int32_t colour) const;

  // ---- the disconnect screen ----
  void PaintDisconnectScreen(HDC dc);

  // ---- rows kept in the back buffer ----
  // A whole row whose cells look as those the back buffer shows at its
  // window row, or at another, is left or copied instead of drawn; false
  // when it is to be drawn (its window row's image then records it).
  bool ReuseRowImage(PaintContext& context, int32_t windowRow);
  // What the row's look depends on, or nothing when the row cannot be kept
  // (part of a row, double lines, box cells, pictures over or behind it).
  std::optional<uint64_t> RowImageKey(PaintContext& context);

  TGuiWindow& view_;

  UpdateRegion updates_;
  int32_t linesChanged_ = 0;
  // Started by each painting of cells (FrameDue).
  static constexpr int32_t kFrameMs = 33;
  TickTimeout frame_;
  MemoryDC backBuffer_;
  bool backBufferReady_ = false;
  // The option is whether the window has the keyboard focus.
  PaintState paint_;

  PaintContext context_;
  // The text rectangle's clip region while rows are painted.
  HRGN textClip_ = nullptr;
  // The attribute resolved for the run being drawn, and its text,
  // background and decoration colours.
  DisplayAttr visual_{};
  COLORREF foreground_ = 0;
  COLORREF background_ = 0;
  COLORREF decoration_ = 0;
  // The attributes last resolved within a segment, reused by runs alike.
  struct RunCache {
    bool valid = false;
    bool selected = false;
    bool cursorHere = false;
    uint32_t flags = 0;
    uint8_t colours[2] = {};
    uint32_t fieldAttr = 0;
    uint8_t fontSlot = 0;
    uint8_t lineAttrs = 0;
  } runCache_;
  // The text and background colour of each cell of a colour span.
  std::array<COLORREF, PaintContext::kMaxSegment> spanText_{};
  std::array<COLORREF, PaintContext::kMaxSegment> spanBack_{};
  // A span's text colours in the order of their first cells: each one's
  // cells with ink are `glyphs` entries of spanCells_ from `first`.
  struct SpanColour {
    COLORREF colour = 0;
    int32_t first = 0;
    int32_t glyphs = 0;
  };
  std::array<SpanColour, PaintContext::kMaxSegment> spanColours_{};
  std::array<uint16_t, PaintContext::kMaxSegment> spanColourOf_{};
  std::array<uint16_t, PaintContext::kMaxSegment> spanCells_{};
  // Each cell's left edge from the span's, and one text colour's call: its
  // characters and blanks over the cells of other colours, and their
  // advances.
  std::array<int32_t, PaintContext::kMaxSegment> spanLefts_{};
  std::array<char16_t, PaintContext::kMaxSegment> spanChars_{};
  std::array<INT, PaintContext::kMaxSegment> spanAdvances_{};
  // While rows are painted on a screen without fields: what every cell's
  // field attribute is (FieldAttrAt), asked once.
  std::optional<uint32_t> outsideFields_;
  // The font PlainFont last looked at within this paint, and its answer.
  struct PlainFontCheck {
    HFONT font = nullptr;
    bool plain = false;
  } plainFont_;
  // The cursor is drawn in the back buffer; ticks of its blink phase.
  bool cursorDrawn_ = false;
  // The cursor moved since the view last followed it.
  bool cursorMoved_ = false;
  int32_t blinkCounter_ = 0;
  // The line shape of each box-drawing character.
  CharByteMap lineShapes_;
  HBITMAP disconBitmap_ = nullptr;
  // What the back buffer shows at each window row, when it is a whole row
  // whose look is known.
  struct RowImage {
    bool valid = false;
    uint64_t key = 0;
  };
  std::array<RowImage, kCellTableSize> rowImages_{};
};

}  // namespace ql
