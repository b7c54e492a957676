// Text in a scalable font: the font is made again only when its height,
// width, escapement or italic changes, with its table of 256 character
// widths; the text is drawn opaque, top left at the point.
#include "primitives.h"
#include "units.h"

namespace ql::gsc {
namespace {

HFONT StockFontOf(GscWindowState& state) {
  if (!state.stockFont) state.stockFont = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
  return state.stockFont;
}

void FillWidths(GscWindowState& state, HDC dc, HFONT font) {
  Selected selected(dc, font);
  INT widths[256] = {};
  if (GetCharWidth32A(dc, 0, 255, widths))
    for (int code = 0; code < 256; ++code) state.widths[code] = widths[code];
}

// The logical font starts as the stock fixed font.
void FillFromStock(GscWindowState& state, HDC dc) {
  Selected selected(dc, StockFontOf(state));
  TEXTMETRICW metrics{};
  if (GetTextMetricsW(dc, &metrics)) {
    state.font.lfHeight = metrics.tmHeight;
    state.font.lfWidth = metrics.tmAveCharWidth;
    state.font.lfItalic = metrics.tmItalic;
  }
  state.fontFilled = true;
  FillWidths(state, dc, StockFontOf(state));
}

// Makes the font the request asks for when it differs from the current one.
void UpdateFont(DrawingFrame& frame) {
  GscWindowState& state = frame.State();
  const GscRequestBlock& block = frame.Block();
  if (!frame.Memory()) return;
  if (!state.fontFilled) FillFromStock(state, frame.Memory());
  const LONG sx = 8 * state.width / kUnitsWide;
  const LONG sy = 8 * state.height / kUnitsHigh;
  const LONG height = block.y2 * sy;
  const LONG width = block.x2 * sx;
  const LONG escapement = block.value2 * 10;
  const BYTE italic = block.value1 != 0;
  LOGFONTW& font = state.font;
  if (font.lfHeight == height && font.lfWidth == width && font.lfEscapement == escapement && font.lfItalic == italic)
    return;
  font = LOGFONTW{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfEscapement = escapement;
  font.lfItalic = italic;
  font.lfCharSet = DEFAULT_CHARSET;
  if (state.textFont) DeleteObject(state.textFont);
  state.textFont = CreateFontIndirectW(&font);
  FillWidths(state, frame.Memory(), state.textFont ? state.textFont : StockFontOf(state));
}

// Draws the bytes at the block's point and records their advance.
void Draw(DrawingFrame& frame, const char* text, int count) {
  GscWindowState& state = frame.State();
  const GscRequestBlock& block = frame.Block();
  const int x = PixelX(state, block.x1);
  const int y = PixelY(state, block.y1);
  const bool inverse = block.value3 != 0;
  frame.OnEachSurface([&](HDC dc) {
    Selected font(dc, state.textFont ? state.textFont : StockFontOf(state));
    const COLORREF oldText = SetTextColor(dc, inverse ? state.background : state.foreground);
    const COLORREF oldBack = SetBkColor(dc, inverse ? state.foreground : state.background);
    const int oldMode = SetBkMode(dc, OPAQUE);
    TextOutA(dc, x, y, text, count);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    SetBkMode(dc, oldMode);
  });
  int advance = 0;
  for (int i = 0; i < count; ++i) advance += state.widths[static_cast<unsigned char>(text[i])];
  state.textAdvance = advance;
}

// The results: the advance and the font's height in units.
void Report(DrawingFrame& frame) {
  GscWindowState& state = frame.State();
  frame.Block().x2 = UnitX(state, state.textAdvance);
  frame.Block().y2 = UnitY(state, state.font.lfHeight);
}

}  // namespace

int DrawChar(DrawingFrame& frame) {
  GscWindowState& state = frame.State();
  UpdateFont(frame);
  if (!state.textFont && !StockFontOf(state)) return -1;
  const char character = static_cast<char>(frame.Block().character);
  Draw(frame, &character, 1);
  Report(frame);
  return 0;
}

int DrawText(DrawingFrame& frame) {
  const GscRequestBlock& block = frame.Block();
  UpdateFont(frame);
  if (block.data && block.count > 0) Draw(frame, static_cast<const char*>(block.data), block.count);
  else frame.State().textAdvance = 0;
  Report(frame);
  return 0;
}

}  // namespace ql::gsc
