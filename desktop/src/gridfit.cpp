#include "desktop/gridfit.h"

#include <algorithm>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "desktop/quillonctrl.h"
#include "mainframekernel.h"
#include "platform/guiwindows.h"
#include "platform/messages.h"

namespace ql::desktop {
namespace {

// The scroll-bar mode "Auto hide": the bar shows only while the grid is
// larger than the window.
constexpr int32_t kBarAutoHide = 2;

}  // namespace

wxSize GrowthToShowGrid(const TGridRoom& room) {
  const int width = std::max(room.grid.x - room.client.x, 0);
  int height = room.client.y;
  if (room.hBarHeight > 0 && room.hBarAuto) height += room.hBarHeight;
  return wxSize(width, std::max(room.grid.y - height, 0));
}

std::optional<TGridRoom> FixedGridRoom(const wxQuillonAppCtrl& control) {
  const KernelApiTable& kernel = control.Kernel;
  if (!kernel.CustomMessage || !kernel.DispGetImageInfo) return std::nullopt;
  if (BooleanProperty(control, u"AutoScale") || BooleanProperty(control, u"DynamicDisplaySize")) return std::nullopt;
  DispImageInfoRecord image{};
  image.Size = sizeof image;
  if (kernel.DispGetImageInfo(control.Session, &image) != 0 || image.rows <= 0 || image.columns <= 0)
    return std::nullopt;
  CellInfoRecord cell{};
  cell.row = 0;
  cell.column = 0;
  if (kernel.CustomMessage(control.Session, kKernelMsgCellInfo, 0, reinterpret_cast<uint64_t>(&cell)) != 0 ||
      cell.cellHeight <= 0 || cell.cellWidth <= 0)
    return std::nullopt;
  TGridRoom room;
  room.grid = wxSize(image.columns * cell.cellWidth, image.rows * cell.cellHeight);
  room.client = control.GetClientSize();
  if (GetWindowLongPtrW(control.Handle(), GWL_STYLE) & WS_HSCROLL) room.hBarHeight = GetSystemMetrics(SM_CYHSCROLL);
  room.hBarAuto = IntegerProperty(control, u"HScrollMode") == kBarAutoHide;
  return room;
}

}  // namespace ql::desktop
