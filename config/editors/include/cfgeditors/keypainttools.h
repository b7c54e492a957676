// What a keyboard picture keeps per layout to draw it: the scale from
// layout units to the picture's pixels, and the colours, brushes, pen and
// fonts its keys are painted with.
#pragma once

#include <cstdint>

#include "platform/gdi.h"

namespace ql::cfg {

// v × numerator / denominator on each axis, truncating toward zero; the
// fit of a layout sets both axes to one fraction.
struct KeyScale {
  int32_t xNumerator = 1;
  int32_t xDenominator = 1;
  int32_t yNumerator = 1;
  int32_t yDenominator = 1;

  int32_t ScaleX(int32_t v) const { return Scale(v, xNumerator, xDenominator); }
  int32_t ScaleY(int32_t v) const { return Scale(v, yNumerator, yDenominator); }

 private:
  static int32_t Scale(int32_t v, int32_t numerator, int32_t denominator) {
    return denominator == 0 ? v : static_cast<int32_t>(int64_t{v} * numerator / denominator);
  }
};

// The picture's drawing tools: all zero until created; every GDI object
// held is deleted by Release, by a new Create and with the tools.
class KeyPaintTools {
 public:
  KeyPaintTools() = default;
  ~KeyPaintTools() { Release(); }
  KeyPaintTools(const KeyPaintTools&) = delete;
  KeyPaintTools& operator=(const KeyPaintTools&) = delete;

  // The colours of the desktop's theme, the fixed fills and the fonts
  // derived from the font size: the large font (4 × size / 5) for one
  // character labels, the small one (2/3 of that) for the others, both
  // "Arial" of weight 400.
  void Create(int32_t fontSize);
  void Release();

  int32_t fontSize = 0;
  int32_t borderWidth = 0;
  COLORREF faceColour = 0;
  COLORREF pressedFill = 0;
  COLORREF markedFill = 0;
  COLORREF textColour = 0;
  COLORREF pressedText = 0;
  COLORREF highlightColour = 0;
  COLORREF shadowColour = 0;
  COLORREF disabledColour = 0;
  COLORREF markedText = 0;
  HBRUSH faceBrush = nullptr;
  HBRUSH pressedBrush = nullptr;
  HBRUSH markedBrush = nullptr;
  HBRUSH highlightBrush = nullptr;
  HBRUSH shadowBrush = nullptr;
  HPEN disabledPen = nullptr;
  HFONT largeFont = nullptr;
  HFONT smallFont = nullptr;
};

}  // namespace ql::cfg
