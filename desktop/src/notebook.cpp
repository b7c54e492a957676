#include "desktop/notebook.h"

#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ql::desktop {
namespace {

// The docking sides of the grid's tiles.
constexpr int kSideBottom = wxAUI_DOCK_BOTTOM;
constexpr int kSideRight = wxAUI_DOCK_RIGHT;

// Where one page of the grid goes.
struct TTile {
  wxWindow* window;
  int side;
  int layer;
  int position;
  wxSize size;
};

// The smallest integer not below the square root of n.
size_t CeilSqrt(size_t n) {
  size_t k = static_cast<size_t>(std::sqrt(static_cast<double>(n)));
  while (k * k < n) ++k;
  while (k > 1 && (k - 1) * (k - 1) >= n) --k;
  return k;
}

}  // namespace

TNotebook::TNotebook(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style)
    : wxAuiNotebook(parent, id, position, size, style) {
  Bind(wxEVT_NAVIGATION_KEY, &TNotebook::OnNavigationKey, this);
}

void TNotebook::OnNavigationKey(wxNavigationKeyEvent&) {}

wxAuiPaneInfo TNotebook::PaneOfPage(size_t page) {
  wxAuiTabCtrl* strip = nullptr;
  int index = -1;
  if (page >= GetPageCount() || !FindTab(GetPage(page), &strip, &index)) return wxAuiPaneInfo();
  wxWindow* frame = GetTabFrameFromTabCtrl(strip);
  return frame ? m_mgr.GetPane(frame) : wxAuiPaneInfo();
}

void TNotebook::TilePages(bool vertical) {
  const size_t n = GetPageCount();
  if (n < 2) return;
  for (size_t page = 1; page < n; ++page) {
    wxAuiTabCtrl* strip = nullptr;
    int index = -1;
    if (!FindTab(GetPage(page), &strip, &index)) return;
  }

  const wxSize client = GetClientSize();
  const size_t k = CeilSqrt(n);
  const size_t columns = vertical ? n / k : k;
  const size_t rows = vertical ? k : n / k;
  const size_t lastColumnTiles = n - rows * (columns - 1);
  const int tileWidth = client.x / static_cast<int>(columns);
  wxLogTrace("quillon4", "pageCount=%zu, rows=%zu, cols=%zu, tiles in last col=%zu", n, rows, columns,
             lastColumnTiles);
  wxLogTrace("quillon4", "clientSize=(x=%d, y=%d)", client.x, client.y);

  std::vector<TTile> tiles;
  int layer = 0;
  int position = 0;
  for (size_t p = 1; p < n; ++p) {
    const size_t column = std::min(p / rows, columns - 1);
    const bool last = column == columns - 1;
    const size_t row = last ? p - column * rows : p % rows;
    if (column != 0 && row != 0) {
      ++position;
    } else {
      ++layer;
      position = 0;
    }
    const int side = column == 0 ? kSideBottom : kSideRight;
    const int tileHeight = client.y / static_cast<int>(last ? lastColumnTiles : rows);
    wxLogTrace("quillon4", "[%zu] row=%zu, col=%zu : dir=%d, layer=%d, row=%d, pos=%d,", p, row, column, side, layer, 0,
               position);
    wxLogTrace("quillon4", "paneSize=(x=%d, y=%d)", tileWidth, tileHeight);
    tiles.push_back({GetPage(p), side, layer, position, wxSize(tileWidth, tileHeight)});
    // A strip of its own; the pane manager's own placement is replaced
    // below, once every strip exists.
    Split(p, side == kSideBottom ? wxBOTTOM : wxRIGHT);
  }

  for (const TTile& tile : tiles) {
    wxAuiTabCtrl* strip = nullptr;
    int index = -1;
    if (!FindTab(tile.window, &strip, &index)) continue;
    wxWindow* frame = GetTabFrameFromTabCtrl(strip);
    if (!frame) continue;
    wxAuiPaneInfo& pane = m_mgr.GetPane(frame);
    pane.Direction(tile.side).Layer(tile.layer).Row(0).Position(tile.position).BestSize(tile.size).CaptionVisible(false);
  }
  m_mgr.Update();
  DoSizing();
  SetSelection(n - 1);
}

void TNotebook::MergePages() {
  const size_t n = GetPageCount();
  if (n < 2) return;
  const int selected = GetSelection();
  SetSelection(0);
  std::vector<wxWindow*> windows;
  for (size_t page = 1; page < n; ++page) windows.push_back(GetPage(page));
  for (size_t page = n - 1; page >= 1; --page) RemovePage(page);
  for (wxWindow* window : windows) AddPage(window, wxEmptyString, false);
  if (selected != wxNOT_FOUND) SetSelection(static_cast<size_t>(selected));
}

}  // namespace ql::desktop
