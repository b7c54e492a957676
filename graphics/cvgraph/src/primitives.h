// The drawing requests, each run inside a DrawingFrame: positions and
// lines, shapes, pixels and areas, text.
#pragma once

#include "drawingframe.h"

namespace ql::gsc {

// ---- positions and lines ----
int MoveTo(DrawingFrame& frame);
int MoveRel(DrawingFrame& frame);
int GetCP(DrawingFrame& frame);
int LineTo(DrawingFrame& frame);
int LineRel(DrawingFrame& frame);
int DrawLine(DrawingFrame& frame);
int DrawPoly(DrawingFrame& frame);

// ---- shapes ----
int DrawRect(DrawingFrame& frame);
int DrawEllipse(DrawingFrame& frame);
int DrawArc(DrawingFrame& frame);

// ---- pixels and areas ----
int SetPixelRequest(DrawingFrame& frame);
int GetPixelRequest(DrawingFrame& frame);
int ClearDisplay(DrawingFrame& frame);
int ClearArea(DrawingFrame& frame);

// ---- text ----
int DrawChar(DrawingFrame& frame);
int DrawText(DrawingFrame& frame);

}  // namespace ql::gsc
