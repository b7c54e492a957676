#include "keyboardpainting.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "platform/dialogs.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

// A symbol's outline in a 20 x 20 box around its middle, x to the right
// and y upwards; the signs mirror it.
struct Glyph {
  std::string_view name;
  std::span<const POINT> points;
  int xSign;
  int ySign;
  bool filled;
};

constexpr POINT kShiftPoints[] = {{0, 10}, {8, 2}, {4, 2}, {4, -10}, {-4, -10}, {-4, 2}, {-8, 2}};
constexpr POINT kUpPoints[] = {{0, 6}, {6, 0}, {0, 0}, {0, -8}, {0, 0}, {-6, 0}, {0, 6}};
constexpr POINT kRightPoints[] = {{6, 0}, {0, 6}, {0, 0}, {-8, 0}, {0, 0}, {0, -6}, {6, 0}};
constexpr POINT kTabPoints[] = {{6, 6}, {6, 0}, {0, 6}, {0, 0}, {-8, 0}, {0, 0}, {0, -6}, {6, 0}, {6, -6}};
constexpr POINT kReturnPoints[] = {{4, 0}, {0, 4}, {0, 0}, {-8, 0}, {-8, 4}, {-8, 0}, {0, 0}, {0, -4}, {4, 0}};

constexpr Glyph kGlyphs[] = {
    {"<sh>", kShiftPoints, 1, 1, false},  {"<up>", kUpPoints, 1, 1, true},
    {"<down>", kUpPoints, 1, -1, true},   {"<right>", kRightPoints, 1, 1, true},
    {"<left>", kRightPoints, -1, 1, true}, {"<tab>", kTabPoints, 1, 1, true},
    {"<ret>", kReturnPoints, -1, 1, true},
};
constexpr size_t kMostGlyphPoints = std::size(kTabPoints);

RECT Shrunk(const RECT& rect, int by) { return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by}; }

const Glyph* FindGlyph(std::string_view label) {
  for (const Glyph& glyph : kGlyphs)
    if (EqualsNoCaseA(glyph.name, label)) return &glyph;
  return nullptr;
}

// Every key in the picture: the keys' extent with its left and top margins
// repeated right and below, scaled by the one fraction of the two axes
// that fits, or 1/1 when the extent is empty.
void Fit(GKbLayout& layout, const RECT& client) {
  int64_t minX = std::numeric_limits<int32_t>::max();
  int64_t minY = std::numeric_limits<int32_t>::max();
  int64_t maxRight = 0;
  int64_t maxBottom = 0;
  for (size_t i = 0; i < layout.KeyCount(); ++i) {
    const GKbKey& key = layout.Key(i);
    minX = std::min<int64_t>(minX, key.x);
    minY = std::min<int64_t>(minY, key.y);
    maxRight = std::max<int64_t>(maxRight, int64_t{key.x} + key.width);
    maxBottom = std::max<int64_t>(maxBottom, int64_t{key.y} + key.height);
  }
  const int64_t width = maxRight + minX;
  const int64_t height = maxBottom + minY;
  const int64_t clientWidth = client.right - client.left;
  const int64_t clientHeight = client.bottom - client.top;
  KeyScale scale;
  if (layout.KeyCount() > 0 && width != 0 && height != 0) {
    const bool byWidth = clientWidth * 100 / width < clientHeight * 100 / height;
    const int32_t numerator = static_cast<int32_t>(byWidth ? clientWidth : clientHeight);
    const int32_t denominator = static_cast<int32_t>(byWidth ? width : height);
    scale = {numerator, denominator, numerator, denominator};
  }
  layout.scale = scale;
  for (size_t i = 0; i < layout.KeyCount(); ++i) {
    GKbKey& key = layout.Key(i);
    key.rect = {scale.ScaleX(key.x), scale.ScaleY(key.y), scale.ScaleX(key.x + key.width),
                scale.ScaleY(key.y + key.height)};
  }
}

void FillStrip(HDC dc, LONG left, LONG top, LONG right, LONG bottom, HBRUSH brush) {
  const RECT strip{left, top, right, bottom};
  FillRect(dc, &strip, brush);
}

// A symbol in the middle of the area on its background; an unknown one
// (null) leaves the background only.
void DrawGlyph(HDC dc, const KeyPaintTools& tools, const RECT& area, const Glyph* glyph, COLORREF foreground,
               COLORREF background) {
  RECT box = Shrunk(area, 2);
  const LONG width = box.right - box.left;
  const LONG height = box.bottom - box.top;
  if (width > height) {
    box.left += (width - height) / 2;
    box.right -= (width - height) / 2;
  } else {
    box.top += (height - width) / 2;
    box.bottom -= (height - width) / 2;
  }
  HPEN pen = CreatePen(PS_SOLID, tools.borderWidth, foreground);
  HBRUSH brush = CreateSolidBrush(foreground);
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  SetBkColor(dc, background);
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &box, "", 0, nullptr);
  if (glyph) {
    if (!glyph->filled) SelectObject(dc, GetStockObject(NULL_BRUSH));
    std::array<POINT, kMostGlyphPoints> points{};
    for (size_t i = 0; i < glyph->points.size(); ++i) {
      const POINT& point = glyph->points[i];
      points[i] = {box.left + MulDiv(glyph->xSign * point.x + 10, box.right - box.left, 20),
                   box.top + MulDiv(glyph->ySign * point.y - 10, box.top - box.bottom, 20)};
    }
    Polygon(dc, points.data(), static_cast<int>(glyph->points.size()));
  }
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  DeleteObject(brush);
}

void PaintKey(HDC dc, const KeyPaintTools& tools, const GKbKey& key, int32_t state) {
  const KbKeyShift& entry = key.Entry(state);
  const bool marked = key.IsMarked(state);
  const bool disabled = entry.disabled;
  const bool pressed = key.pressed;
  const int border = tools.borderWidth;
  const RECT& frame = key.rect;

  SelectObject(dc, GetStockObject(NULL_BRUSH));
  SelectObject(dc, disabled ? static_cast<HGDIOBJ>(tools.disabledPen) : GetStockObject(BLACK_PEN));
  Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
  SelectObject(dc, GetStockObject(BLACK_PEN));

  const RECT inner = Shrunk(frame, 1 + border);
  FillRect(dc, &inner, pressed ? tools.pressedBrush : marked ? tools.markedBrush : tools.faceBrush);

  if (!disabled) {
    const RECT bevel = Shrunk(frame, 1);
    HBRUSH lit = pressed ? tools.shadowBrush : tools.highlightBrush;
    FillStrip(dc, bevel.left, bevel.top, bevel.right, bevel.top + border, lit);
    FillStrip(dc, bevel.left, bevel.top, bevel.left + border, bevel.bottom, lit);
    if (!pressed) {
      FillStrip(dc, bevel.left + border, bevel.bottom - border, bevel.right, bevel.bottom, tools.shadowBrush);
      FillStrip(dc, bevel.right - border, bevel.top + border, bevel.right, bevel.bottom, tools.shadowBrush);
    }
  }

  const COLORREF background = pressed ? tools.pressedFill : marked ? tools.markedFill : tools.faceColour;
  const COLORREF foreground = pressed  ? tools.pressedText
                              : marked ? tools.markedText
                              : disabled ? tools.disabledColour
                                         : tools.textColour;
  RECT text = Shrunk(frame, 1 + border);
  if (IsSymbolLabel(entry.label)) {
    DrawGlyph(dc, tools, text, FindGlyph(entry.label), foreground, background);
    return;
  }
  SelectObject(dc, entry.label.size() == 1 ? tools.largeFont : tools.smallFont);
  SetBkColor(dc, background);
  SetTextColor(dc, foreground);
  DrawTextA(dc, entry.label.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

bool IsSymbolLabel(std::string_view label) {
  return label.size() > 2 && label.front() == '<' && label.back() == '>';
}

void PaintLayout(HDC dc, GKbLayout& layout, const RECT& client) {
  if (!layout.laidOut) {
    layout.laidOut = true;
    Fit(layout, client);
    layout.paintTools.Create(layout.scale.ScaleX(layout.labelSize));
  }
  const HGDIOBJ font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  for (size_t i = 0; i < layout.KeyCount(); ++i) PaintKey(dc, layout.paintTools, layout.Key(i), layout.shiftState);
  if (font) SelectObject(dc, font);
}

}  // namespace ql::cfg
