// The session notebook's arrangements on plain pages: the grid TilePages
// makes, read back from the notebook's pane manager, tiling again, a single
// page, merging, and the navigation keys it swallows.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>

#include <vector>

#include "desktop/notebook.h"
#include "testing/gui/guitest.h"
#include "testing/gui/wxtestapp.h"

namespace ql::desktop::test {
namespace {

using ql::testing::RunPending;
using ql::testing::RunUntil;

// Opens a real TNotebook in a frame, rearranges its pages and checks the result through
// PaneOfPage, GetPage and FindTab. Open leaves the frame and notebook in the fixture's two
// pointers, and TearDown destroys the frame only while its pointer is set. Changes to the notebook
// reach the screen through the event loop, so tests run pending events before reading the layout
// back. Expected tile sizes are fractions of the client size, which has to be settled before a
// test reads it.
class NotebookTest : public ql::testing::GuiTest {
 protected:
  void TearDown() override {
    KeepScreenOfFailure();
    if (frame_) frame_->Destroy();
    // Destroy only queues the frame for deletion; the event loop has to run before it leaves
    // wxTopLevelWindows, so that no window outlasts the test.
    RunUntil([] { return wxTopLevelWindows.empty(); });
    GuiTest::TearDown();
  }
  // A shown notebook of n plain pages filling a frame.
  TNotebook& Open(size_t pages) {
    frame_ = new wxFrame(nullptr, wxID_ANY, "notebook", wxPoint(0, 0), wxSize(900, 700));
    notebook_ = new TNotebook(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_NB_DEFAULT_STYLE);
    // Passing true selects each page as it is added, so every test starts with the last page
    // selected.
    for (size_t i = 0; i < pages; ++i) notebook_->AddPage(new wxPanel(notebook_), wxString::Format("%zu", i), true);
    frame_->Show();
    // Until the first layout the notebook is tiny, and sizes divided out of its client area would
    // mean nothing.
    RunUntil([&] { return notebook_->IsShownOnScreen() && notebook_->GetClientSize().y > 300; });
    RunPending();
    return *notebook_;
  }

  wxFrame* frame_ = nullptr;
  TNotebook* notebook_ = nullptr;
};

// The pane expected for one page. A higher layer lies further from the centre, and position orders
// the tiles within a layer.
struct Tile {
  int side;
  int layer;
  int position;
  int heightDivisor;  // the tile's height is the client height divided by this
};

// Five pages not vertical make three columns: page 0 in the centre, page 1 at full height in layer
// 1, pages 2 to 4 at a third each in layer 2. Seven vertical make two: pages 0 to 2 in thirds,
// pages 3 to 6 in quarters.
TEST_F(NotebookTest, TilingDocksEveryPageWhereTheGridPutsIt) {
  const struct {
    size_t pages;
    bool vertical;
    int columns;
    std::vector<Tile> tiles;  // pages 1 to n-1
  } cases[] = {
      {2, false, 2, {{wxAUI_DOCK_RIGHT, 1, 0, 1}}},
      {2, true, 1, {{wxAUI_DOCK_BOTTOM, 1, 0, 2}}},
      {3, false, 2, {{wxAUI_DOCK_RIGHT, 1, 0, 2}, {wxAUI_DOCK_RIGHT, 1, 1, 2}}},
      {5, false, 3, {{wxAUI_DOCK_RIGHT, 1, 0, 1}, {wxAUI_DOCK_RIGHT, 2, 0, 3}, {wxAUI_DOCK_RIGHT, 2, 1, 3},
                     {wxAUI_DOCK_RIGHT, 2, 2, 3}}},
      {5, true, 1, {{wxAUI_DOCK_BOTTOM, 1, 0, 5}, {wxAUI_DOCK_BOTTOM, 2, 0, 5}, {wxAUI_DOCK_BOTTOM, 3, 0, 5},
                    {wxAUI_DOCK_BOTTOM, 4, 0, 5}}},
      {7, true, 2, {{wxAUI_DOCK_BOTTOM, 1, 0, 3}, {wxAUI_DOCK_BOTTOM, 2, 0, 3}, {wxAUI_DOCK_RIGHT, 3, 0, 4},
                    {wxAUI_DOCK_RIGHT, 3, 1, 4}, {wxAUI_DOCK_RIGHT, 3, 2, 4}, {wxAUI_DOCK_RIGHT, 3, 3, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pages << (c.vertical ? " vertical" : " horizontal"));
    TNotebook& notebook = Open(c.pages);
    const wxSize client = notebook.GetClientSize();
    // Twice: a tiled notebook is tiled anew from the page order.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      notebook.TilePages(c.vertical);
      RunPending();
      EXPECT_EQ(notebook.PaneOfPage(0).dock_direction, wxAUI_DOCK_CENTER) << "page 0 keeps the centre";
      for (size_t page = 1; page < c.pages; ++page) {
        SCOPED_TRACE(page);
        const wxAuiPaneInfo pane = notebook.PaneOfPage(page);
        ASSERT_TRUE(pane.IsOk());
        // Page 0 has no entry in the table, so page 1 reads tiles[0].
        const Tile& tile = c.tiles[page - 1];
        EXPECT_EQ(pane.dock_direction, tile.side);
        EXPECT_EQ(pane.dock_layer, tile.layer);
        EXPECT_EQ(pane.dock_row, 0);
        EXPECT_EQ(pane.dock_pos, tile.position);
        EXPECT_EQ(pane.best_size.y, client.y / tile.heightDivisor);
        EXPECT_EQ(pane.best_size.x, client.x / c.columns);
        EXPECT_EQ(pane.window, notebook.PaneOfPage(page).window);
        // Comparing with the earlier pages alone still covers every pair by the end of the loop.
        for (size_t other = 0; other < page; ++other)
          EXPECT_NE(notebook.PaneOfPage(other).window, pane.window) << "each page has a strip of its own";
      }
      EXPECT_EQ(notebook.GetSelection(), static_cast<int>(c.pages - 1)) << "the last page is selected";
    }
    frame_->Destroy();
    // Cleared so that TearDown does not destroy this frame again; an assertion that leaves the
    // loop early keeps it set for TearDown.
    frame_ = nullptr;
    RunUntil([] { return wxTopLevelWindows.empty(); });
  }
}

TEST_F(NotebookTest, OnePageStaysAsItIs) {
  TNotebook& notebook = Open(1);
  const wxAuiPaneInfo before = notebook.PaneOfPage(0);
  notebook.TilePages(false);
  notebook.TilePages(true);
  notebook.MergePages();
  // The same window pointer shows that the page's strip was not replaced.
  EXPECT_EQ(notebook.PaneOfPage(0).window, before.window);
  EXPECT_EQ(notebook.PaneOfPage(0).dock_direction, wxAUI_DOCK_CENTER);
  EXPECT_EQ(notebook.GetPageCount(), 1u);
  EXPECT_EQ(notebook.GetSelection(), 0);
}

TEST_F(NotebookTest, MergingKeepsThePageOrderAndTheSelection) {
  TNotebook& notebook = Open(4);
  std::vector<wxWindow*> pages;
  for (size_t page = 0; page < 4; ++page) pages.push_back(notebook.GetPage(page));
  notebook.TilePages(false);
  // Page 2 is neither the first nor the last, so a selection reset to either end would show.
  notebook.SetSelection(2);
  RunPending();
  notebook.MergePages();
  RunPending();
  ASSERT_EQ(notebook.GetPageCount(), 4u);
  for (size_t page = 0; page < 4; ++page) {
    EXPECT_EQ(notebook.GetPage(page), pages[page]) << page;
    EXPECT_EQ(notebook.PaneOfPage(page).window, notebook.PaneOfPage(0).window) << "one strip: " << page;
    wxAuiTabCtrl* strip = nullptr;
    int index = -1;
    // The index counts within one strip: in the tiled layout each page would be at 0, so 0 to 3
    // needs a single strip in order.
    ASSERT_TRUE(notebook.FindTab(pages[page], &strip, &index));
    EXPECT_EQ(index, static_cast<int>(page)) << "the strip holds the pages in page order";
  }
  EXPECT_EQ(notebook.PaneOfPage(0).dock_direction, wxAUI_DOCK_CENTER);
  EXPECT_EQ(notebook.GetSelection(), 2);
  // Open captioned this page "1", and merging leaves it empty.
  EXPECT_EQ(notebook.GetPageText(1), "") << "captions are the frame's to set";
}

TEST_F(NotebookTest, NavigationKeysDoNotSwitchPages) {
  TNotebook& notebook = Open(3);
  notebook.SetSelection(0);
  wxNavigationKeyEvent event;
  // A window change is what Ctrl+Tab sends, on which a plain wxAuiNotebook would advance from page
  // 0 to page 1.
  event.SetWindowChange(true);
  event.SetDirection(true);
  event.SetEventObject(&notebook);
  notebook.GetEventHandler()->ProcessEvent(event);
  RunPending();
  EXPECT_EQ(notebook.GetSelection(), 0);
}

}  // namespace
}  // namespace ql::desktop::test
