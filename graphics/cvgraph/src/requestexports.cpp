// The request exports: each fills the current session's request block and
// hands it to the dispatcher; 0 when the dispatcher succeeded, -1
// otherwise, unless the request returns what the block holds.
#include <cstdint>

#include "api/graphicsrequests.h"
#include "handlers.h"
#include "palette.h"
#include "sessions.h"

using ql::gsc::GscRequestBlock;
using ql::gsc::PaletteColour;

namespace {

// The dispatcher's own result for the current session; -1 without one.
template <typename Fill>
int Issue(int code, Fill fill) {
  // The block belongs to the session and outlives the call. Fields that fill does not set keep
  // what earlier requests left in them, so a request has to set each field its handler depends on.
  GscRequestBlock* block = ql::gsc::CurrentRequestBlock();
  if (!block) return -1;
  fill(*block);
  return ql::gsc::Dispatch(ql::gsc::CurrentRequestWindow(), code, ql::gsc::CurrentRequestHandle());
}

// For requests without arguments: the block goes to the dispatcher just as the last request left
// it.
int Issue(int code) {
  return Issue(code, [](GscRequestBlock&) {});
}

// 0 for success, -1 otherwise.
int Succeeded(int result) { return result == 0 ? 0 : -1; }

// The four fields are also used for a position with a size or with radii; the handler of the code
// decides how x2 and y2 are read.
void Points(GscRequestBlock& block, int x1, int y1, int x2, int y2) {
  block.x1 = x1;
  block.y1 = y1;
  block.x2 = x2;
  block.y2 = y2;
}

// Dereferences without a check, so call it only after Issue has returned 0, which shows that the
// session has a block.
GscRequestBlock& Block() { return *ql::gsc::CurrentRequestBlock(); }

// Callers may pass null for a result they do not want.
template <typename T>
void Put(T* out, T value) {
  if (out) *out = value;
}

}  // namespace

using namespace ql::gsc;

// ---- sessions ----
int gscSetSession(HWND window) { return SelectRequestSession(window) ? 0 : -1; }
// Failure is 1 here, not the -1 that gscSetSession gives.
int gscCloseSession(HWND window) { return CloseRequestSession(window) ? 0 : 1; }
void RegisterNewInstance() {}

// ---- modes and settings ----
int gscSetGraphicsMode(int mode) { return Issue(mode ? kGraphicsModeOn : kGraphicsModeOff); }
int gscRefreshDisplay() { return Succeeded(Issue(kRefreshDisplay)); }
int gscSetVirtualMode(int mode) {
  // The dispatcher's result goes back as it is, without being folded to 0 or -1 by Succeeded.
  return Issue(kSetVirtualMode, [&](GscRequestBlock& b) { b.value1 = mode; });
}
int gscGetSettings(void* buffer) {
  return Issue(kGetSettings, [&](GscRequestBlock& b) { b.data = buffer; });
}
int gscApplySettings(void* buffer) {
  return Succeeded(Issue(kApplySettings, [&](GscRequestBlock& b) { b.data = buffer; }));
}
int gscSetOp(int op) {
  return Succeeded(Issue(kSetOp, [&](GscRequestBlock& b) { b.value1 = op; }));
}
// The colour stays in the block after the request, and gscSetPixel paints with whatever colour is
// there. Setting the background or clearing an area replaces it as well.
int gscSetColor(int index) {
  return Succeeded(Issue(kSetColor, [&](GscRequestBlock& b) { b.colour = PaletteColour(index); }));
}
int gscSetBkColor(int index) {
  return Succeeded(Issue(kSetBkColor, [&](GscRequestBlock& b) { b.colour = PaletteColour(index); }));
}
int gscSetViewPort(int x1, int y1, int x2, int y2) {
  return Succeeded(Issue(kSetViewPort, [&](GscRequestBlock& b) { Points(b, x1, y1, x2, y2); }));
}
int gscGetArcEnds(int* x1, int* y1, int* x2, int* y2) {
  // The results come back in the same block fields that other requests use for input, so they have
  // to be copied out before the next request overwrites them.
  if (Issue(kGetArcEnds) != 0) return -1;
  Put(x1, Block().x1);
  Put(y1, Block().y1);
  Put(x2, Block().x2);
  Put(y2, Block().y2);
  return 0;
}
int gscSetClipRegion(int x1, int y1, int x2, int y2) {
  return Succeeded(Issue(kSetClipRegion, [&](GscRequestBlock& b) { Points(b, x1, y1, x2, y2); }));
}
int gscSetClipping(int on) {
  return Succeeded(Issue(kSetClipping, [&](GscRequestBlock& b) { b.value1 = on; }));
}
int gscSetTextStyle(int a, int style) {
  return Succeeded(Issue(kSetTextStyle, [&](GscRequestBlock& b) {
    b.value1 = a;
    b.value2 = style;
  }));
}
// Returns 0 on failure, where most getters give -1. value2 carries b2 in and the returned value
// out.
int gscGetBitMap(int character, int b2, void* buffer) {
  if (Issue(kGetBitMap, [&](GscRequestBlock& b) {
        b.value1 = character;
        b.value2 = b2;
        b.data = buffer;
      }) != 0)
    return 0;
  return Block().value2;
}
int gscSetCursorType(int type, int b2, int width, int height, void* data) {
  return Succeeded(Issue(kSetCursorType, [&](GscRequestBlock& b) {
    // Only the low byte of the type is passed on, so 0x101 counts as 1.
    b.value1 = type & 0xFF;
    b.value2 = b2;
    b.x1 = width;
    b.y1 = height;
    b.data = data;
  }));
}
int gscMoveCursor(int x, int y) {
  return Succeeded(Issue(kMoveCursor, [&](GscRequestBlock& b) {
    b.x1 = x;
    b.y1 = y;
  }));
}
int gscEmulateTextMode(int mode, int* width, int* height, int* c) {
  // value1 takes the mode in and is read back below as the value for c, cut to its low byte.
  if (Issue(kEmulateTextMode, [&](GscRequestBlock& b) { b.value1 = mode & 0xFF; }) != 0) return -1;
  Put(width, Block().x1);
  Put(height, Block().y1);
  Put(c, Block().value1 & 0xFF);
  return 0;
}
int gscSetTextScaleFactor(int factor) {
  return Issue(kSetTextScaleFactor, [&](GscRequestBlock& b) { b.value1 = factor & 0xFF; });
}
int gscSetFillStyle(int a, int index, int b2) {
  return Succeeded(Issue(kSetFillStyle, [&](GscRequestBlock& b) {
    b.x1 = a;
    // This also becomes the block's latest colour, which a following gscSetPixel would use.
    b.colour = PaletteColour(index);
    b.value2 = b2;
  }));
}
int gscSetFillPattern(int a, const void* pattern) {
  return Succeeded(Issue(kSetFillPattern, [&](GscRequestBlock& b) {
    b.value1 = a;
    // The cast is needed because data is one untyped, non-const pointer shared by requests that
    // read and requests that write.
    b.data = const_cast<void*>(pattern);
  }));
}
int gscSetLineStyle(int pattern, int b2) {
  return Succeeded(Issue(kSetLineStyle, [&](GscRequestBlock& b) {
    b.value1 = pattern;
    b.value2 = b2;
  }));
}
int gscSetPlaneMask(int mask) {
  // The mask travels in value2, not in value1 as the single argument of most settings does.
  return Succeeded(Issue(kSetPlaneMask, [&](GscRequestBlock& b) { b.value2 = mask & 0xFF; }));
}
int gscGetOp() {
  if (Issue(kGetOp) != 0) return -1;
  return Block().value1;
}
int gscDistortBitMap(void* data, int a, int b2, int c) {
  return Issue(kDistortBitMap, [&](GscRequestBlock& b) {
    b.data = data;
    // drawFlag is borrowed here for an ordinary argument, which is one reason the text exports set
    // it anew on each call.
    b.drawFlag = a;
    b.value1 = b2 & 0xFFFF;
    b.value2 = c & 0xFF;
  });
}
int gscGetColors(int* a, int* b2) {
  if (Issue(kGetColors) != 0) return -1;
  Put(a, Block().value1);
  Put(b2, Block().value2);
  return 0;
}
int gscSetCursorColor(int index) {
  return Issue(kSetCursorColor, [&](GscRequestBlock& b) { b.colour = PaletteColour(index); });
}
int gscGetTextCellSize(int* width, int* height) {
  if (Issue(kGetTextCellSize) != 0) return -1;
  Put(width, Block().x1);
  Put(height, Block().y1);
  return 0;
}
int gscSetTextCellSize(int width, int height) {
  return Succeeded(Issue(kSetTextCellSize, [&](GscRequestBlock& b) {
    b.x1 = width;
    b.y1 = height;
  }));
}

// ---- positions, lines and shapes ----
int gscMoveRel(int dx, int dy) {
  // The offset is in the caller's units; MoveRel converts it to pixels before adding it to the
  // current position, which is kept in pixels.
  return Succeeded(Issue(kMoveRel, [&](GscRequestBlock& b) {
    b.x1 = dx;
    b.y1 = dy;
  }));
}
int gscMoveTo(int x, int y) {
  return Succeeded(Issue(kMoveTo, [&](GscRequestBlock& b) {
    b.x1 = x;
    b.y1 = y;
  }));
}
int gscGetCP(int* x, int* y) {
  // GetCP converts the pixel position back to units, so the values match what gscMoveTo takes.
  if (Issue(kGetCP) != 0) return -1;
  Put(x, Block().x1);
  Put(y, Block().y1);
  return 0;
}
int gscDrawArcR(int x1, int y1, int x2, int y2, int start, int end) {
  return Succeeded(Issue(kDrawArc, [&](GscRequestBlock& b) {
    Points(b, x1, y1, x2, y2);
    // The start goes in value2 and the end in value1, the reverse of the argument order.
    b.value2 = start;
    b.value1 = end;
  }));
}
int gscDrawArcC(int cx, int cy, int r, int start, int end) {
  // The arc is given by the box around its circle: centre (100, 50) with r 20 becomes (80, 30) to
  // (120, 70).
  return gscDrawArcR(cx - r, cy - r, cx + r, cy + r, start, end);
}
int gscDrawEllipse(int cx, int cy, int rx, int ry, int fill) {
  return Succeeded(Issue(kDrawEllipse, [&](GscRequestBlock& b) {
    // x1 and y1 hold the centre, x2 and y2 the two radii, not a second corner.
    Points(b, cx, cy, rx, ry);
    b.value1 = fill;
  }));
}
int gscDrawCircle(int cx, int cy, int r, int fill) { return gscDrawEllipse(cx, cy, r, r, fill); }
int gscDrawLine(int x1, int y1, int x2, int y2) {
  return Succeeded(Issue(kDrawLine, [&](GscRequestBlock& b) { Points(b, x1, y1, x2, y2); }));
}
int gscDrawPoly(const int* points, int n, int mode) {
  // points holds n pairs, x then y, so 2 * n ints; x1 carries n, not a coordinate. A null pointer
  // or an n of 0 or less draws nothing and still succeeds. Mode 2 fills with the pattern brush if
  // there is one; otherwise the points are joined by an open line.
  return Succeeded(Issue(kDrawPoly, [&](GscRequestBlock& b) {
    b.data = const_cast<int*>(points);
    b.x1 = n;
    b.value1 = mode;
  }));
}
int gscDrawRect(int x1, int y1, int x2, int y2, int fill) {
  return Succeeded(Issue(kDrawRect, [&](GscRequestBlock& b) {
    Points(b, x1, y1, x2, y2);
    b.value1 = fill;
  }));
}
// The far corner is the near one plus size: size 10 at (5, 5) gives corners (5, 5) and (15, 15).
int gscDrawSquare(int x, int y, int size, int fill) { return gscDrawRect(x, y, x + size, y + size, fill); }
int gscFloodFill(int x, int y, int c) {
  // The drawing table routes this code to NoEffect, so success does not mean that anything was
  // painted.
  return Succeeded(Issue(kFloodFill, [&](GscRequestBlock& b) {
    b.x1 = x;
    b.y1 = y;
    b.value1 = c;
  }));
}
int gscLineRel(int dx, int dy) {
  return Succeeded(Issue(kLineRel, [&](GscRequestBlock& b) {
    b.x1 = dx;
    b.y1 = dy;
  }));
}
int gscLineTo(int x, int y) {
  return Succeeded(Issue(kLineTo, [&](GscRequestBlock& b) {
    b.x1 = x;
    b.y1 = y;
  }));
}

// ---- pixels and areas ----
// The pixel takes the colour the block holds, that of the latest request
// that carried one; c is stored but not used.
int gscSetPixel(int x, int y, int c) {
  return Succeeded(Issue(kSetPixel, [&](GscRequestBlock& b) {
    b.x1 = x;
    b.y1 = y;
    b.value1 = c;
  }));
}
int gscGetPixel(int x, int y) {
  // -1 means that the request failed; otherwise the handler's answer is read from value1.
  if (Issue(kGetPixel, [&](GscRequestBlock& b) {
        b.x1 = x;
        b.y1 = y;
      }) != 0)
    return -1;
  return Block().value1;
}
int gscClearViewPort() { return Succeeded(Issue(kClearViewPort)); }
int gscClearDisplay(int index) {
  return Succeeded(Issue(kClearDisplay, [&](GscRequestBlock& b) { b.colour = PaletteColour(index); }));
}
int gscClearArea(int x, int y, int width, int height, int index) {
  return Succeeded(Issue(kClearArea, [&](GscRequestBlock& b) {
    // x2 and y2 carry the width and height, not the opposite corner.
    Points(b, x, y, width, height);
    // The index is cut to a byte before the lookup, so 256 clears in colour 0; values from 16 to
    // 255 give black.
    b.colour = PaletteColour(index & 0xFF);
  }));
}
// Clears a run of text-like rows: from startX to the right edge in the first, the full width in
// those between, and from left to endX in the last. With left 10, width 600, startX 50, top 0,
// endX 99, bottom 47 and rowHeight 16 there are 3 rows, cleared as (10, 16) 600 wide, (50, 0) 560
// wide and (10, 32) 90 wide.
int gscClearBlock(int left, int width, int startX, int top, int endX, int bottom, int rowHeight, int index) {
  // endX and bottom are inclusive, hence the + 1 here and below. A rowHeight of 0 is caught before
  // the division and gives 0 rows.
  const int rows = rowHeight != 0 ? (bottom - top + 1) / rowHeight : 0;
  if (rows <= 0) return rows;
  // With a single row both ends lie in it, so one area from startX to endX is enough.
  if (rows == 1) return gscClearArea(startX, top, endX + 1 - startX, rowHeight, index);
  if (rows > 2) gscClearArea(left, top + rowHeight, width, rowHeight * (rows - 2), index);
  gscClearArea(startX, top, left + width - startX, rowHeight, index);
  // The caller sees the result of this last clear only.
  return gscClearArea(left, bottom - rowHeight + 1, endX + 1 - left, rowHeight, index);
}

// ---- text ----
int gscOutChar(int x, int y, int c, int character) {
  return Succeeded(Issue(kDrawChar, [&](GscRequestBlock& b) {
    b.x1 = x;
    b.y1 = y;
    b.value1 = c;
    // The cast keeps a character passed as a negative char in the range 0 to 255: -23 becomes 233.
    b.character = static_cast<uint8_t>(character);
    // With the flag at 0 the drawing table's Char returns without drawing. It must be set here
    // because an earlier gscDrawChar leaves 1 in the block.
    b.drawFlag = 0;
  }));
}
int gscDrawChar(int x, int y, int character, int italic, int angle, int width, int height, int inverse, int* advance,
                int* cellHeight) {
  if (Issue(kDrawChar, [&](GscRequestBlock& b) {
        Points(b, x, y, width, height);
        b.character = static_cast<uint8_t>(character);
        b.value1 = italic;
        b.value2 = angle;
        b.value3 = inverse;
        b.drawFlag = 1;
      }) != 0)
    return -1;
  // The advance and cell height are read from x2 and y2, the fields that took the width and height
  // in.
  Put(advance, Block().x2);
  Put(cellHeight, Block().y2);
  return 0;
}
int gscOutText(int x, int y, int width, int height, const char* text, int style) {
  return Succeeded(Issue(kDrawText, [&](GscRequestBlock& b) {
    Points(b, x, y, width, height);
    b.data = const_cast<char*>(text);
    b.value1 = style;
    b.drawFlag = 0;
  }));
}
int gscDrawText(int* x, int* y, const char* text, int length, int italic, int angle, int width, int height,
                int inverse) {
  if (Issue(kDrawText, [&](GscRequestBlock& b) {
        // A null x or y starts the text at 0 on that axis.
        Points(b, x ? *x : 0, y ? *y : 0, width, height);
        b.data = const_cast<char*>(text);
        b.count = length;
        b.value1 = italic;
        b.value2 = angle;
        b.value3 = inverse;
        b.drawFlag = 1;
      }) != 0)
    return -1;
  // Moves the caller's x on by x2, so that a next call can continue the line: 40 with an x2 of 24
  // becomes 64. y is left as it was.
  if (x) *x += Block().x2;
  return 0;
}
int gscOutSymbol(int x1, int y1, int x2, int y2, void* data, int, int, int) {
  return Succeeded(Issue(kOutSymbol, [&](GscRequestBlock& b) {
    Points(b, x1, y1, x2, y2);
    b.data = data;
  }));
}

// ---- requests accepted without effect ----
int gscShiftImage(int, int) { return Succeeded(Issue(kShiftImage)); }
int gscScroll(int x1, int y1, int x2, int y2, int, int) {
  return Succeeded(Issue(kScroll, [&](GscRequestBlock& b) { Points(b, x1, y1, x2, y2); }));
}
int gscSmoothScroll(int x1, int y1, int x2, int y2, int a, int steps) {
  // Each step issues a whole scroll request; with steps of 0 or less none is issued. The result is
  // 0 whatever the single requests return.
  for (int step = 0; step < steps; ++step) gscScroll(x1, y1, x2, y2, a, 1);
  return 0;
}
int gscMoveImage(int x1, int y1, int x2, int y2, int, int) {
  return Succeeded(Issue(kMoveImage, [&](GscRequestBlock& b) { Points(b, x1, y1, x2, y2); }));
}
void gscShiftBlock(int a, int b2, int c, int d, int, int, int, int, int) { gscMoveImage(a, b2, c, d, 0, 0); }
int gscMaskArea(int x1, int y1, int x2, int y2, int) {
  return Succeeded(Issue(kMaskArea, [&](GscRequestBlock& b) { Points(b, x1, y1, x2, y2); }));
}
int gscMaskPlane(int x1, int y1, int x2, int y2, int, int) {
  // Shares the code of gscMaskArea; the last two arguments are not passed on.
  return Succeeded(Issue(kMaskArea, [&](GscRequestBlock& b) { Points(b, x1, y1, x2, y2); }));
}
int gscZoomArea(int x1, int y1, int x2, int y2, int) {
  return Succeeded(Issue(kZoomArea, [&](GscRequestBlock& b) { Points(b, x1, y1, x2, y2); }));
}
int gscPanVirtual(int, int) { return Succeeded(Issue(kPanVirtual)); }
int gscSaveRegion(int, int, int, int, int) {
  if (Issue(kSaveRegion) != 0) return -1;
  return Block().value1;
}
int gscRestoreRegion(int) { return Succeeded(Issue(kRestoreRegion)); }
int gscDrawVector(int x1, int y1, int x2, int y2, int, int, int) {
  return Succeeded(Issue(kDrawVector, [&](GscRequestBlock& b) { Points(b, x1, y1, x2, y2); }));
}
int gscPutPixel(int, int, int, int) { return Succeeded(Issue(kPutPixel)); }
int gscFloodSpill(int, int) { return Succeeded(Issue(kFloodSpill)); }

// ---- the mouse ----
int gscStartMouse(int, int, int, int) { return Succeeded(Issue(kStartMouse)); }
// Stopping resets the press and release counts, just as starting does.
int gscStopMouse() { return Succeeded(Issue(kStopMouse)); }
int gscDisplayMouse(int show) {
  // ShowCursor keeps a display counter rather than a switch, so two calls that hide the pointer
  // need two that show it.
  return Succeeded(Issue(kDisplayMouse, [&](GscRequestBlock& b) { b.value1 = show; }));
}
int gscSetMousePos(int x, int y) {
  return Succeeded(Issue(kSetMousePos, [&](GscRequestBlock& b) {
    b.x1 = x;
    b.y1 = y;
  }));
}
int gscGetMousePos(int* x, int* y) {
  if (Issue(kGetMousePos) != 0) return -1;
  Put(x, Block().x1);
  Put(y, Block().y1);
  return 0;
}
int gscGetMouseClicks(int which, int b2, int* count, int* x, int* y) {
  // A nonzero which asks for presses, 0 for releases. Reading sets that count back to 0, so each
  // click is reported once.
  if (Issue(kGetMouseClicks, [&](GscRequestBlock& b) {
        b.value1 = which;
        b.value2 = b2;
      }) != 0)
    return -1;
  Put(count, Block().value3);
  // Without clicks the caller's x and y stay untouched, although the handler has put the pointer
  // position in the block.
  if (Block().value3 != 0) {
    Put(x, Block().x1);
    Put(y, Block().y1);
  }
  return 0;
}
