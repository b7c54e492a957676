// The graphics drawing library (cvgraph.so) as a graphics-terminal module
// calls it: the request codes its dispatcher routes, the request block that
// carries a request's arguments and results, the record a window's owner
// passes with WM_PAINT, and the library's exports.
//
// A caller owns the window: it forwards the window's messages to
// MessageHandler and, for each request, selects the window's session with
// gscSetSession and calls one gsc* export. Requests and messages run on the
// thread that owns the window. Coordinates are units of an 800 x 480
// drawing space.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "platform/guiwindows.h"

namespace ql::gsc {

// The request codes; requests sharing a code differ by the block's fields.
enum RequestCode : int {
  kGraphicsModeOn = 9217,
  kGraphicsModeOff = 9218,
  kRefreshDisplay = 9221,
  kSetVirtualMode = 9222,
  kGetSettings = 9345,
  kApplySettings = 9346,
  kMoveRel = 9347,
  kMoveTo = 9348,
  kSetOp = 9349,
  kSetColor = 9350,
  kSetBkColor = 9351,
  kSetViewPort = 9352,
  kGetArcEnds = 9353,
  kGetPixel = 9354,
  kGetCP = 9355,
  kSetClipRegion = 9356,
  kSetClipping = 9357,
  kSetTextStyle = 9358,
  kGetBitMap = 9359,
  kSetCursorType = 9360,
  kMoveCursor = 9361,
  kEmulateTextMode = 9363,
  kSetTextScaleFactor = 9364,
  kSetFillStyle = 9365,
  kSetFillPattern = 9366,
  kSetLineStyle = 9367,
  kSetPlaneMask = 9368,
  kGetOp = 9371,
  kDistortBitMap = 9372,
  kGetColors = 9373,
  kSetCursorColor = 9374,
  kGetTextCellSize = 9375,
  kSetTextCellSize = 9376,
  kDrawArc = 9473,
  kDrawEllipse = 9475,
  kDrawLine = 9476,
  kDrawPoly = 9477,
  kDrawRect = 9478,
  kFloodFill = 9480,
  kLineRel = 9481,
  kLineTo = 9482,
  kSetPixel = 9483,
  kClearViewPort = 9484,
  kDrawChar = 9485,
  kDrawText = 9486,
  kOutSymbol = 9487,
  kClearDisplay = 9488,
  kShiftImage = 9489,
  kScroll = 9490,
  kMoveImage = 9491,
  kClearArea = 9492,
  kMaskArea = 9493,
  kZoomArea = 9494,
  kPanVirtual = 9495,
  kSaveRegion = 9496,
  kRestoreRegion = 9497,
  kDrawVector = 9498,
  kPutPixel = 9499,
  kFloodSpill = 9500,
  kStartMouse = 9729,
  kStopMouse = 9730,
  kDisplayMouse = 9731,
  kSetMousePos = 9732,
  kGetMousePos = 9733,
  kGetMouseClicks = 9734,
  kMouseReserved = 9735,
};

// The groups the dispatcher routes by (the code's bits 7 to 9).
inline constexpr int kRouteMask = 0x380;
inline constexpr int kRouteSettings = 0x80;
inline constexpr int kRouteMouse = 0x200;

// The menu commands MessageHandler answers (WM_COMMAND's wParam).
enum MenuCommand : WPARAM {
  kCommandSelectMode = 21,
  kCommandEndSelectMode = 61,
  kCommandPaste = 63,
  kCommandCopy = 100,
  kCommandRefresh = 32,
  kCommandClearSelectionAndRefresh = 68,
  kCommandClearWindow = 36,
  kCommandForgetAndClear = 67,
  kCommandForgetAndClearToo = 101,
  kCommandDrawWhileMinimised = 43,
};

// The request block, 64 bytes, zero-filled when a session is created; it
// keeps what the latest request left in it.
struct GscRequestBlock {
  uint8_t reserved[8];
  void* data;
  COLORREF colour;
  int32_t x1;
  int32_t y1;
  int32_t x2;
  int32_t y2;
  int32_t value1;
  int32_t value2;
  int32_t value3;
  int32_t count;
  uint8_t character;
  uint8_t padding[3];
  int32_t drawFlag;
  uint8_t reservedEnd[4];
};
static_assert(sizeof(GscRequestBlock) == 64);

// What the owner passes as lParam with WM_PAINT: the context to paint on,
// the paint (its update rectangle), the brush for the parts outside the
// drawing area.
struct PaintRequest {
  HDC dc;
  const PAINTSTRUCT* paint;
  HBRUSH background;
};

}  // namespace ql::gsc

#define QL_GSC_EXPORT extern "C" __attribute__((visibility("default")))

// ---- sessions and the window ----
QL_GSC_EXPORT int gscSetSession(HWND window);
QL_GSC_EXPORT int gscCloseSession(HWND window);
QL_GSC_EXPORT void RegisterNewInstance();
QL_GSC_EXPORT int64_t MessageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
QL_GSC_EXPORT void LineProc(int x, int y, LPARAM slot);

// ---- requests ----
QL_GSC_EXPORT int gscSetGraphicsMode(int mode);
QL_GSC_EXPORT int gscRefreshDisplay();
QL_GSC_EXPORT int gscSetVirtualMode(int mode);
QL_GSC_EXPORT int gscGetSettings(void* buffer);
QL_GSC_EXPORT int gscApplySettings(void* buffer);
QL_GSC_EXPORT int gscMoveRel(int dx, int dy);
QL_GSC_EXPORT int gscMoveTo(int x, int y);
QL_GSC_EXPORT int gscSetOp(int op);
QL_GSC_EXPORT int gscSetColor(int index);
QL_GSC_EXPORT int gscSetBkColor(int index);
QL_GSC_EXPORT int gscSetViewPort(int x1, int y1, int x2, int y2);
QL_GSC_EXPORT int gscGetArcEnds(int* x1, int* y1, int* x2, int* y2);
QL_GSC_EXPORT int gscGetPixel(int x, int y);
QL_GSC_EXPORT int gscGetCP(int* x, int* y);
QL_GSC_EXPORT int gscSetClipRegion(int x1, int y1, int x2, int y2);
QL_GSC_EXPORT int gscSetClipping(int on);
QL_GSC_EXPORT int gscSetTextStyle(int a, int style);
QL_GSC_EXPORT int gscGetBitMap(int character, int b, void* buffer);
QL_GSC_EXPORT int gscSetCursorType(int type, int b, int width, int height, void* data);
QL_GSC_EXPORT int gscMoveCursor(int x, int y);
QL_GSC_EXPORT int gscEmulateTextMode(int mode, int* width, int* height, int* c);
QL_GSC_EXPORT int gscSetTextScaleFactor(int factor);
QL_GSC_EXPORT int gscSetFillStyle(int a, int index, int b);
QL_GSC_EXPORT int gscSetFillPattern(int a, const void* pattern);
QL_GSC_EXPORT int gscSetLineStyle(int pattern, int b);
QL_GSC_EXPORT int gscSetPlaneMask(int mask);
QL_GSC_EXPORT int gscGetOp();
QL_GSC_EXPORT int gscDistortBitMap(void* data, int a, int b, int c);
QL_GSC_EXPORT int gscGetColors(int* a, int* b);
QL_GSC_EXPORT int gscSetCursorColor(int index);
QL_GSC_EXPORT int gscGetTextCellSize(int* width, int* height);
QL_GSC_EXPORT int gscSetTextCellSize(int width, int height);
QL_GSC_EXPORT int gscDrawArcR(int x1, int y1, int x2, int y2, int start, int end);
QL_GSC_EXPORT int gscDrawArcC(int cx, int cy, int r, int start, int end);
QL_GSC_EXPORT int gscDrawEllipse(int cx, int cy, int rx, int ry, int fill);
QL_GSC_EXPORT int gscDrawCircle(int cx, int cy, int r, int fill);
QL_GSC_EXPORT int gscDrawLine(int x1, int y1, int x2, int y2);
QL_GSC_EXPORT int gscDrawPoly(const int* points, int n, int mode);
QL_GSC_EXPORT int gscDrawRect(int x1, int y1, int x2, int y2, int fill);
QL_GSC_EXPORT int gscDrawSquare(int x, int y, int size, int fill);
QL_GSC_EXPORT int gscFloodFill(int x, int y, int c);
QL_GSC_EXPORT int gscLineRel(int dx, int dy);
QL_GSC_EXPORT int gscLineTo(int x, int y);
QL_GSC_EXPORT int gscSetPixel(int x, int y, int c);
QL_GSC_EXPORT int gscClearViewPort();
QL_GSC_EXPORT int gscOutChar(int x, int y, int c, int character);
QL_GSC_EXPORT int gscDrawChar(int x, int y, int character, int italic, int angle, int width, int height, int inverse,
                              int* advance, int* cellHeight);
QL_GSC_EXPORT int gscOutText(int x, int y, int width, int height, const char* text, int style);
QL_GSC_EXPORT int gscDrawText(int* x, int* y, const char* text, int length, int italic, int angle, int width,
                              int height, int inverse);
QL_GSC_EXPORT int gscOutSymbol(int x1, int y1, int x2, int y2, void* data, int a, int b, int c);
QL_GSC_EXPORT int gscClearDisplay(int index);
QL_GSC_EXPORT int gscShiftImage(int dx, int dy);
QL_GSC_EXPORT int gscScroll(int x1, int y1, int x2, int y2, int a, int b);
QL_GSC_EXPORT int gscSmoothScroll(int x1, int y1, int x2, int y2, int a, int steps);
QL_GSC_EXPORT int gscMoveImage(int x1, int y1, int x2, int y2, int a, int b);
QL_GSC_EXPORT void gscShiftBlock(int a, int b, int c, int d, int e, int f, int g, int h, int i);
QL_GSC_EXPORT int gscClearArea(int x, int y, int width, int height, int index);
QL_GSC_EXPORT int gscClearBlock(int left, int width, int startX, int top, int endX, int bottom, int rowHeight,
                                int index);
QL_GSC_EXPORT int gscMaskArea(int x1, int y1, int x2, int y2, int a);
QL_GSC_EXPORT int gscMaskPlane(int x1, int y1, int x2, int y2, int a, int b);
QL_GSC_EXPORT int gscZoomArea(int x1, int y1, int x2, int y2, int a);
QL_GSC_EXPORT int gscPanVirtual(int a, int b);
QL_GSC_EXPORT int gscSaveRegion(int a, int b, int c, int d, int flag);
QL_GSC_EXPORT int gscRestoreRegion(int a);
QL_GSC_EXPORT int gscDrawVector(int x1, int y1, int x2, int y2, int index, int a, int b);
QL_GSC_EXPORT int gscPutPixel(int x, int y, int a, int b);
QL_GSC_EXPORT int gscFloodSpill(int x, int y);
QL_GSC_EXPORT int gscStartMouse(int x, int y, int a, int colour);
QL_GSC_EXPORT int gscStopMouse();
QL_GSC_EXPORT int gscDisplayMouse(int show);
QL_GSC_EXPORT int gscSetMousePos(int x, int y);
QL_GSC_EXPORT int gscGetMousePos(int* x, int* y);
QL_GSC_EXPORT int gscGetMouseClicks(int which, int b, int* count, int* x, int* y);

// ---- integer trigonometry (no session; angles in whole degrees) ----
QL_GSC_EXPORT int gscSin(int angle);
QL_GSC_EXPORT int gscCos(int angle);
QL_GSC_EXPORT int gscTan(int angle);
QL_GSC_EXPORT int gscArcCos(int value);
QL_GSC_EXPORT int gscArcTan(int value);
QL_GSC_EXPORT int gscDist(int x1, int y1, int x2, int y2);
QL_GSC_EXPORT int gscSlope(int x1, int y1, int x2, int y2, int swap);
