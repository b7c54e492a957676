// The session notebook: an AUI notebook whose pages are the session
// panels, with two whole-notebook arrangements: every page in a tab strip
// of its own laid out as a grid (TilePages), or every page back in one tab
// strip (MergePages). The notebook's own keyboard page switching is off:
// the main frame switches sessions.
#pragma once

#include <wx/aui/auibook.h>

namespace ql::desktop {

class TNotebook : public wxAuiNotebook {
 public:
  TNotebook(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style);

  // Tiles every page: horizontal (false) fills columns first with one row
  // each, vertical (true) rows first; page 0 stays in its strip, the centre
  // of the grid. Fewer than two pages: nothing changes.
  void TilePages(bool vertical);
  // Puts every page back into page 0's tab strip, in page order, keeping
  // the selected page. The captions are empty until the frame sets them.
  void MergePages();

  // Where the page's tab strip is docked in the notebook's pane manager; an
  // invalid pane when the page is not found.
  wxAuiPaneInfo PaneOfPage(size_t page);

 private:
  // Navigation keys end here: the AUI notebook's page switching never runs.
  void OnNavigationKey(wxNavigationKeyEvent& event);
};

}  // namespace ql::desktop
