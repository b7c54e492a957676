// The box-drawing characters the terminal window draws as two-tone lines:
// the shape of each (light, heavy, dashed, double and arc forms alike), and
// the lines of a pen the strokes are drawn with.
#pragma once

#include <cstdint>
#include <span>

#include "display/charbytemap.h"
#include "platform/gdi.h"

namespace ql {

enum LineShape : uint8_t {
  kLineShapeNone = 0,
  kLineShapeVertical = 1,
  kLineShapeHorizontal = 2,
  kLineShapeDownRight = 3,
  kLineShapeDownLeft = 4,
  kLineShapeUpRight = 5,
  kLineShapeUpLeft = 6,
  kLineShapeVerticalLeft = 7,
  kLineShapeVerticalRight = 8,
  kLineShapeUpHorizontal = 9,
  kLineShapeDownHorizontal = 10,
  kLineShapeCross = 11,
};

// The four colours of three-dimensional lines, in the order of the session
// settings Colour3DFace, Colour3DHgh, Colour3DShadow and Colour3DDark.
enum ThreeDColour : int32_t {
  k3DFace = 0,
  k3DHighlight = 1,
  k3DShadow = 2,
  k3DDark = 3,
};

// The 113 characters U+2500 to U+2570 with their shapes, ended by an entry
// of shape 0.
std::span<const CharByteEntry> LineShapeTable();

// A line of the pen, the end point left out: at x from top to bottom, at y
// from left to right.
void DrawVLine(HDC dc, int32_t x, int32_t top, int32_t bottom, HPEN pen);
void DrawHLine(HDC dc, int32_t y, int32_t left, int32_t right, HPEN pen);

}  // namespace ql
