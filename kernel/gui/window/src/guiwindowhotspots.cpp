// The terminal window and the hotspots of its session: the cells the
// display changed are scanned again before the next paint pass ends, and
// the actions of auto-execute hotspots found there run after it. Each
// hotspot on the screen is drawn over its cells as a small button, frame
// or label, composed off-screen and copied whole; a pressed one is drawn
// straight into the window; a clicked one runs its action.
#include <algorithm>
#include <array>
#include <string>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "gui/guiwindow.h"
#include "gui/hotspotframes.h"
#include "macros/keystringoptions.h"
#include "session/session.h"

namespace ql {
namespace {

// The tag of a hotspot's key text.
constexpr uint32_t kHotspotKeyTextTag = 9;

// Drawing styles.
constexpr int32_t kStyleLightBevel = 1;
constexpr int32_t kStyleDarkBevel = 2;
constexpr int32_t kStyleRaised = 3;
constexpr int32_t kStyleFrame = 4;
constexpr int32_t kStyleFramedRaised = 5;
constexpr int32_t kStyleFramedDoubleRaised = 6;
constexpr int32_t kStyleDoubleRaised = 7;
constexpr int32_t kStyleInvisible = 8;
constexpr int32_t kStyleInverse = 9;
constexpr int32_t kStyleFirstBlock = 10;
constexpr int32_t kStyleLastBlock = 254;
// The pressed forms: a black frame, and a silver one for style 4.
constexpr int32_t kStylePressed = 255;
constexpr int32_t kStylePressedFrame = 259;
constexpr int32_t kStyleNothing = 263;
constexpr COLORREF kSilver = 0xC0C0C0;
constexpr int32_t kBlackFrame = kHotspotScreenColour;

// The display's default attribute, whose foreground frames a style-4
// hotspot whose list leaves the colour unset.
constexpr CellAttr kDefaultAttr{0, 0, 15};

// One pixel in on every side, for a nested bevel.
RECT Inset(const RECT& rect) { return RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}; }

bool Overlaps(const CellRect& a, const CellRect& b) {
  return a.top <= b.bottom && b.top <= a.bottom && a.left <= b.right && b.left <= a.right;
}

}  // namespace

void TGuiWindow::FlushUpdates() {
  painter_.FlushUpdates();
  FinishHotspotPass();
}

void TGuiWindow::MergeHotspotCells(const CellRect& cells) { owner_.Hotspots().AddDirty(cells); }

void TGuiWindow::FinishHotspotPass() {
  if (!window_) return;
  TGuiHotspots& hotspots = owner_.Hotspots();
  hotspots.Update();
  for (const HotSpot& hotspot : hotspots.TakeAutoExecuted()) ActivateHotspot(hotspot);
}

void TGuiWindow::ActivateHotspot(const HotSpot& hotspot) {
  if (hotspot.actionType == kHotspotActionKeyString) {
    owner_.SetHotspotText(TGuiHotspots::MatchedText(hotspot));
    if (!hotspot.actionText.empty())
      session_.ProcessKeyText(hotspot.actionText, kHotspotKeyTextTag, KEYSTRING_FULL_MACRO);
  } else if (hotspot.actionType == kHotspotActionEmulation) {
    HotSpotRecord record = hotspot.ToRecord();
    session_.AskEmulation(kEmMsgHotspot, 0, &record);
  }
}

bool TGuiWindow::HotspotsActive() const {
  const TGuiHotspots& hotspots = owner_.Hotspots();
  return hotspots.Enabled() && !hotspots.IsEmpty();
}

const HotspotMatch* TGuiWindow::HotspotAt(int32_t x, int32_t y) { return owner_.Hotspots().HitTest(x, y); }

void TGuiWindow::PaintHotspots(PaintContext& context) {
  TGuiHotspots& hotspots = owner_.Hotspots();
  // Changed cells or definitions are scanned first.
  hotspots.Update();
  const CellRect painted{context.topRow, context.leftCol, context.bottomRow, context.rightCol};
  for (HotspotMatch& hotspot : hotspots.Matches())
    if (Overlaps(hotspot.cells, painted)) DrawHotspot(hotspot, context, hotspot.definition.buttonStyle);
}

std::u16string TGuiWindow::HotspotText(const HotspotMatch& hotspot, int32_t row) const {
  const HotSpot& definition = hotspot.definition;
  const int32_t columns = hotspot.cells.right - hotspot.cells.left + 1;
  if (!definition.caption.empty()) return definition.caption + std::u16string(static_cast<size_t>(image_.Cols()), u' ');
  if (definition.permanent) {
    // The screen's own characters of the row, blanks outside the screen.
    std::u16string text(static_cast<size_t>(std::max(columns, 0)), u' ');
    if (row < 0 || row >= image_.Rows()) return text;
    for (int32_t i = 0; i < columns; ++i) {
      const int32_t col = hotspot.cells.left + i;
      if (col >= 0 && col < image_.Cols()) text[static_cast<size_t>(i)] = *image_.CharAt(row, col);
    }
    return text;
  }
  const std::u16string& shown = definition.matcher.DisplayText();
  return shown.empty() ? hotspot.screenText : shown;
}

CellAttr TGuiWindow::CellUnder(int32_t row, int32_t col) const {
  if (image_.Rows() <= 0 || image_.Cols() <= 0) return kDefaultAttr;
  return *image_.AttrAt(std::clamp(row, 0, image_.Rows() - 1), std::clamp(col, 0, image_.Cols() - 1));
}

void TGuiWindow::DrawHotspot(HotspotMatch& hotspot, PaintContext& context, int32_t style) {
  const CellRect& cells = hotspot.cells;
  const RECT pixels = CellRectToPixels(cells.top, cells.left, cells.bottom, cells.right);
  hotspot.pixelLeft = pixels.left;
  hotspot.pixelTop = pixels.top;
  hotspot.pixelRight = pixels.right;
  hotspot.pixelBottom = pixels.bottom;
  if (style == kStyleInvisible || style == kStyleNothing) return;
  const int32_t width = pixels.right - pixels.left;
  const int32_t height = pixels.bottom - pixels.top;
  if (width <= 0 || height <= 0 || !context.memoryDc) return;

  const HotSpot& definition = hotspot.definition;
  const TGuiHotspots& list = owner_.Hotspots();
  const int32_t foreground = definition.colourOverride ? definition.foreground : list.Foreground();
  const int32_t background = definition.colourOverride ? definition.background : list.Background();
  const AttrMap& colours = owner_.Colours();
  const DisplayAttr defaults = colours.GetDisplayAttr(kDefaultAttr, attributeMask_);
  // An unset background is that of the screen cell under the hotspot's
  // top-left corner, as an unset foreground is the text colour of its cells.
  const COLORREF backColour =
      background == kHotspotScreenColour
          ? colours.PaletteColour(colours.GetDisplayAttr(CellUnder(cells.top, cells.left), attributeMask_).background)
          : static_cast<COLORREF>(background);
  const int32_t frameColour = foreground == kHotspotScreenColour
                                  ? static_cast<int32_t>(colours.PaletteColour(defaults.foreground))
                                  : foreground;

  painter_.State().WidenDirtyRect(pixels.left, pixels.top, pixels.right, pixels.bottom);
  HDC target = context.targetDc ? context.targetDc : context.memoryDc;
  HDC dc = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
  if (!dc || !bitmap) {
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    return;
  }
  const HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(backColour);
  const RECT whole{0, 0, width, height};
  FillRect(dc, &whole, brush);
  DeleteObject(brush);

  if (style < kStyleFirstBlock || style > kStyleLastBlock) {
    // One row of text per cell row, on the columns' own advances.
    const int32_t columns = std::min(cells.right - cells.left + 1, PaintContext::kMaxSegment);
    std::array<INT, PaintContext::kMaxSegment> advances{};
    for (int32_t i = 0; i < columns; ++i) {
      const int32_t index = cells.left + i - firstCol_;
      advances[static_cast<size_t>(i)] =
          index >= 0 && index < kCellTableSize ? tables_.colWidths[static_cast<size_t>(index)] : cellWidth_;
    }
    HFONT font = fonts_.FontFor(FontKey{kBaseFontIndex, 0});
    std::u16string text = HotspotText(hotspot, cells.top);
    for (int32_t row = cells.top; row <= cells.bottom; ++row) {
      if (definition.permanent && definition.caption.empty()) text = HotspotText(hotspot, row);
      text.resize(std::max(text.size(), static_cast<size_t>(columns)), u' ');
      const CellAttr cell = CellUnder(row, cells.left);
      const int32_t y = (row - cells.top) * cellHeight_;
      const auto textOut = style == kStyleInverse ? HotspotTextOutInverse : HotspotTextOut;
      textOut(colours, dc, backColour, text.data(), columns, cell, attributeMask_, font, 0, y, foreground,
              advances.data());
    }
  }

  RECT frame = whole;
  switch (style) {
    case kStyleLightBevel:
      DrawBevelLight(dc, frame);
      DrawBevelCorners(dc, frame);
      break;
    case kStyleDarkBevel:
      DrawBevelDark(dc, frame);
      DrawBevelCorners(dc, frame);
      break;
    case kStyleRaised:
      DrawBevelRaised(dc, frame);
      break;
    case kStyleFrame:
      DrawFrameRect(dc, frame, frameColour);
      break;
    case kStyleFramedRaised:
      DrawFrameRect(dc, frame, kBlackFrame);
      frame = Inset(frame);
      DrawBevelRaised(dc, frame);
      break;
    case kStyleFramedDoubleRaised:
      DrawFrameRect(dc, frame, kBlackFrame);
      frame = Inset(frame);
      DrawBevelRaised(dc, frame);
      frame = Inset(frame);
      DrawBevelRaised(dc, frame);
      break;
    case kStyleDoubleRaised:
      DrawBevelRaised(dc, frame);
      frame = Inset(frame);
      DrawBevelRaised(dc, frame);
      break;
    case kStylePressedFrame:
      DrawFrameRect(dc, frame, static_cast<int32_t>(kSilver));
      break;
    default:
      // The pressed form and every code above it: a black frame.
      if (style >= kStylePressed) DrawFrameRect(dc, frame, kBlackFrame);
      break;
  }

  BitBlt(context.memoryDc, pixels.left, pixels.top, width, height, dc, 0, 0, SRCCOPY);
  SelectObject(dc, previousBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

void TGuiWindow::DrawHotspotDirect(HotspotMatch& hotspot, int32_t style) {
  if (!window_) return;
  HDC dc = GetDC(window_);
  if (!dc) return;
  PaintContext& context = painter_.Context();
  const HDC memory = context.memoryDc;
  const HDC target = context.targetDc;
  context.memoryDc = dc;
  context.targetDc = dc;
  DrawHotspot(hotspot, context, style);
  context.memoryDc = memory;
  context.targetDc = target;
  ReleaseDC(window_, dc);
}

void TGuiWindow::DrawHotspotPressed(HotspotMatch& hotspot) {
  const int32_t style = hotspot.definition.buttonStyle;
  if (style == kStyleInvisible) return;
  DrawHotspotDirect(hotspot, style == kStyleFrame ? kStylePressedFrame : kStylePressed);
}

void TGuiWindow::DrawHotspotNow(HotspotMatch& hotspot) { DrawHotspotDirect(hotspot, hotspot.definition.buttonStyle); }

}  // namespace ql
