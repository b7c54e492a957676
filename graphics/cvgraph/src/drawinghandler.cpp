// The drawing group: every request runs in a drawing frame; the codes that
// are accepted without effect are listed with NoEffect, and a code missing
// from the table is refused.
#include "handlers.h"
#include "primitives.h"

namespace ql::gsc {
namespace {

using DrawingAction = int (*)(DrawingFrame&);

int NoEffect(DrawingFrame&) { return 0; }

// The drawing forms of the text codes carry the draw flag; the others draw
// nothing.
int Char(DrawingFrame& frame) { return frame.Block().drawFlag ? DrawChar(frame) : 0; }
int Text(DrawingFrame& frame) { return frame.Block().drawFlag ? DrawText(frame) : 0; }

const Route<DrawingAction> kDrawingRequests[] = {
    {kMoveRel, MoveRel},
    {kMoveTo, MoveTo},
    {kGetPixel, GetPixelRequest},
    {kGetCP, GetCP},
    {kDrawArc, DrawArc},
    {kDrawEllipse, DrawEllipse},
    {kDrawLine, DrawLine},
    {kDrawPoly, DrawPoly},
    {kDrawRect, DrawRect},
    {kFloodFill, NoEffect},
    {kLineRel, LineRel},
    {kLineTo, LineTo},
    {kSetPixel, SetPixelRequest},
    {kClearViewPort, NoEffect},
    {kDrawChar, Char},
    {kDrawText, Text},
    {kOutSymbol, NoEffect},
    {kClearDisplay, ClearDisplay},
    {kShiftImage, NoEffect},
    {kScroll, NoEffect},
    {kMoveImage, NoEffect},
    {kClearArea, ClearArea},
    {kMaskArea, NoEffect},
    {kZoomArea, NoEffect},
    {kPanVirtual, NoEffect},
    {kSaveRegion, NoEffect},
    {kRestoreRegion, NoEffect},
    {kDrawVector, NoEffect},
    {kPutPixel, NoEffect},
    {kFloodSpill, NoEffect},
};

}  // namespace

int DrawingRequest(GscWindowState& state, GscRequestBlock& block, int code) {
  DrawingAction action = Find(kDrawingRequests, code);
  if (!action) return -1;
  DrawingFrame frame(state, block);
  return action(frame);
}

}  // namespace ql::gsc
