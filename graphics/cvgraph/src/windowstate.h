// The drawing state of one window, kept in a movable global block that the
// window-side session table owns: zero-filled when made, so every field is
// plain data and zero means "not yet".
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "platform/guiwindows.h"

namespace ql::gsc {

struct GscWindowState {
  HWND window;
  HDC dc;
  // The memory context of the request being drawn, for LineProc.
  HDC memoryDc;
  LPARAM mousePosition;
  int cursorX, cursorY;
  int textColumn, textRow;
  int selectLeft, selectTop, selectRight, selectBottom;
  int slot;
  int width, height;
  int columns, rows;
  int cellWidth, cellHeight;
  int pressCount, releaseCount;
  int lineStep;
  bool graphicsMode, focusLost;
  uint32_t settings;
  bool minimised, drawWhileMinimised;
  bool selectMode, pasteMode, caret, selecting, firstMove, selectionShown;
  // The clipboard bitmap's size for a pending paste, and where its outline
  // is shown.
  int clipWidth, clipHeight;
  bool outlineShown;
  int outlineX, outlineY;
  int cursorType, cursorSecond;
  int textAdvance;
  int currentX, currentY;
  int arcX1, arcY1, arcX2, arcY2;
  int widths[256];
  void (*lineProc)(int, int, LPARAM);
  const uint8_t* fontResource;
  HFONT textFont;
  HFONT stockFont;
  HPEN pen;
  HPEN whitePen;
  HBRUSH backgroundBrush;
  HBRUSH patternBrush;
  HBRUSH nullBrush;
  HBITMAP backing;
  COLORREF foreground, background;
  uint16_t lineStyle;
  bool fontFilled;
  LOGFONTW font;
};

}  // namespace ql::gsc
