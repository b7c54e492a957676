// The layout of the store and the display for a screen format and a page
// count.
#include <algorithm>

#include "blockstore/results.h"
#include "emulbase/emulsession.h"
#include "tandem653/tandem653.h"

namespace ql::tandem {
namespace {

struct ScreenSize {
  int32_t rows;
  int32_t columns;
};

ScreenSize SizeOf(int32_t format) {
  switch (format) {
    case Tandem653Properties::kFormat25x40:
      return {25, 40};
    case Tandem653Properties::kFormat28x132:
      return {28, 132};
    case Tandem653Properties::kFormat28x66:
      return {28, 66};
    default:
      return {25, 80};
  }
}

}  // namespace

void Tandem653Em::SetScreenFormat(int32_t format, int32_t pages) {
  pages = std::clamp(pages, kFewestPages, kMostPages);
  const auto [rows, columns] = SizeOf(format);
  const int32_t pageRows = rows - 1;
  if (format != currentFormat) {
    // The windows are made once, after the store was configured; every
    // later format resizes what they show.
    const bool laidOut = store.Window(displayWindow) != nullptr;
    if (!(laidOut ? Relayout(pageRows, columns, pages) : LayOutFirst(pageRows, columns, pages))) return;
    store.SetTextMode(rows, columns);
    SetStatusGeometry(rows, columns);
    ShowFirstPage();
    store.EraseScreen(rows, columns);
    RedrawStatusLine();
    if (InBlockMode() && protectSubmode) RelayoutPages();
  } else if (pages != currentPages) {
    if (!Relayout(pageRows, columns, pages)) return;
    ShowFirstPage();
    if (InBlockMode() && protectSubmode) RelayoutPages();
  }
  if (pages != currentPages) pagePositions.assign(static_cast<size_t>(pages) + 1, block::CellPosition{});
  currentFormat = requestedFormat = format;
  currentPages = NoOfPages = pages;
}

bool Tandem653Em::LayOutFirst(int32_t pageRows, int32_t columns, int32_t pages) {
  if (store.SetMemorySize(pages * pageRows, columns) != block::kStoreOk) {
    Session().Beep();
    return false;
  }
  displayWindow = store.CreateWindow(0, 0, pageRows - 1, columns - 1);
  spareWindow = store.CreateWindow(0, 0, pageRows - 1, columns - 1);
  store.SelectWindow(displayWindow);
  store.HideWindow(spareWindow);
  store.ClearWriteAtCursor(spareWindow);
  store.SetWriteAtCursor(displayWindow);
  displaySelected = true;
  return true;
}

bool Tandem653Em::Relayout(int32_t pageRows, int32_t columns, int32_t pages) {
  if (store.ResizeMemory(pages * pageRows, columns, false) != block::kStoreOk) {
    Session().Beep();
    return false;
  }
  store.SetWindowSize(displayWindow, pageRows, columns);
  store.SetWindowSize(spareWindow, pageRows, columns);
  return true;
}

}  // namespace ql::tandem
